/*
 * Shows the battle map and shakes it by moving the whole layer, so children such as the fire field
 * move along. Each shake first puts the layer back at the origin, so an interrupted one leaves no
 * offset behind. The quake and the plain shake stop all actions of the layer, while the fading
 * shake replaces only its own kind.
 */
#include "battle/view/BattleBackGroundLayer.h"

#include <cstdio>

#include "battle/BattleSetup.h"
#include "ui/CCParticleSystemQuadExt.h"
#include "ui/CCShake.h"

using namespace cocos2d;

bool BattleBackGroundLayer::init() {
    if (!CCLayer::init()) return false;
    char path[64];
    snprintf(path, sizeof path, "town/battle_map_%d.jpg", battleParams().dungeon_res_id);
    // A missing map leaves the field bare; the battle goes on.
    if (CCSprite* map = CCSprite::create(path)) {
        CCSize visible = CCDirector::sharedDirector()->getVisibleSize();
        float h = map->getContentSize().height;
        // Scales by height alone and keeps the proportions: a map 640 high on a screen of 960 gets
        // 1.5, whatever its width. The check avoids dividing by zero.
        if (h > 0) map->setScale(visible.height / h);
        map->setPosition(ccp(visible.width / 2, visible.height / 2));
        addChild(map, 0);
    }
    return true;
}

void BattleBackGroundLayer::playQuake() {
    stopAllActions();
    setPosition(CCPointZero);
    // Nine moves of 0.01 seconds swing up and down with shrinking reach; the final 0 brings the
    // layer home.
    static const float kOffsets[] = {5, -4.5f, 4, -3.5f, 3, -2.5f, 2, -1.5f, 0};
    CCArray* steps = CCArray::create();
    for (float y : kOffsets) steps->addObject(CCMoveTo::create(0.01f, ccp(0, y)));
    runAction(CCSequence::create(steps));
}

void BattleBackGroundLayer::playShake(float duration, float strength, float delay) {
    setPosition(CCPointZero);
    stopAllActions();
    runAction(
        CCSequence::createWithTwoActions(CCDelayTime::create(delay), CCShake::create(duration, strength)));
}

void BattleBackGroundLayer::playShakeDecrease(float duration, float strength, float delay) {
    setPosition(CCPointZero);
    // Looks for the tag only, so a quake or plain shake already running is not stopped.
    stopActionByTag(kShakeDecreaseTag);
    CCAction* a = CCSequence::createWithTwoActions(CCDelayTime::create(delay),
                                                   CCShakeDecrease::create(duration, strength));
    a->setTag(kShakeDecreaseTag);
    runAction(a);
}

void BattleBackGroundLayer::shakeOnHit(float delay) {
    playShakeDecrease(0.4f, 5.0f, delay);
}

void BattleBackGroundLayer::showFireField() {
    CCParticleSystemQuadExt* fire = CCParticleSystemQuadExt::create("Boss/dragon/b_dragon_fire_field.plist");
    if (!fire) return;
    CCSize visible = CCDirector::sharedDirector()->getVisibleSize();
    fire->setPosition(ccp(visible.width / 2, visible.height / 2 - 160));
    addChild(fire, 1000);
    fire->runAction(CCSequence::createWithTwoActions(CCDelayTime::create(6.0f), CCRemoveSelf::create()));
}
