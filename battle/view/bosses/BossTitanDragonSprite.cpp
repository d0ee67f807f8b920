/*
 * Shows the dragon as one armature and adds breath particles, background shakes and a mark on each
 * affected hero. onActionStart picks the body's movement, while onActionPoint fires the effects
 * that belong to the same state, so an action needs both calls. The background is looked up at
 * each use, and its effects are skipped outside a scene. Entrance and death are timed sequences,
 * and the death tells the boss it is over before the sprite leaves the scene.
 */
#include "BossTitanDragonSprite.h"

#include "battle/view/BattleBackGroundLayer.h"
#include "battle/view/BattleScene.h"
#include "battle/bosses/Boss.h"
#include "battle/bosses/BossTitanDragon.h"
#include "BossEffects.h"
#include "extensions/CocoStudio/Armature/CCArmature.h"
#include "extensions/CocoStudio/Armature/utils/CCArmatureDataManager.h"
#include "ui/CCShake.h"

using namespace cocos2d;
using namespace cocos2d::extension;

namespace {
enum Sound { kDie = 166, kFlame = 167 };
const char* const kSilenceArmature = "b_boss_duotuolong_receiver_chenmo_arm";

BattleBackGroundLayer* background() {
    BattleScene* scene = BattleScene::getInstance();
    return scene ? scene->getBackGroundLayer() : nullptr;
}
}  // namespace

bool BossTitanDragonSprite::init(CCNode* layer, Boss* boss) {
    if (!CCNode::init()) return false;
    CCArmatureDataManager* data = CCArmatureDataManager::sharedArmatureDataManager();
    const char* json = "Boss/titandragon/julong.ExportJson";
    char png[64], plist[64];
    // The four picture sheets belong to one skeleton file. They are registered before the armature
    // named "julong" is asked for below.
    for (int i = 0; i < 4; ++i) {
        snprintf(png, sizeof png, "Boss/titandragon/julong%d.png", i);
        snprintf(plist, sizeof plist, "Boss/titandragon/julong%d.plist", i);
        data->addArmatureFileInfo(png, plist, json);
    }
    CCSize w = winSize();
    CCNode* body = bosseffects::armature("julong", "Boss/titandragon/julong0.png");
    bosseffects::playMovement(body, "zhengchang", 1);
    // The body waits 455 above the middle of the screen. playEnter brings it down by 450 and then
    // 50, so it comes to rest 45 below the middle.
    body->setPosition(ccp(w.width / 2, w.height / 2 + 455));
    body->setScale(0.5f);
    addChild(body, 0, kArmatureTag);
    return initWithBoss(layer, boss);
}

void BossTitanDragonSprite::play(const char* movement, int loop) {
    bosseffects::playMovement(getChildByTag(kArmatureTag), movement, loop);
}

void BossTitanDragonSprite::pause() {
    bosseffects::pauseNode(getChildByTag(kArmatureTag), true);
}

void BossTitanDragonSprite::resumeNodes() {
    bosseffects::pauseNode(getChildByTag(kArmatureTag), false);
}

float BossTitanDragonSprite::playEnter() {
    if (CCNode* body = getChildByTag(kArmatureTag)) {
        auto* down = CCSpawn::createWithTwoActions(CCMoveBy::create(1, ccp(0, -450)), CCScaleTo::create(1, 0.55f));
        auto* settle =
            CCSpawn::createWithTwoActions(CCMoveBy::create(0.3f, ccp(0, -50)), CCScaleTo::create(0.3f, 0.5f));
        body->runAction(CCSequence::create(down, settle, nullptr));
    }
    if (BattleBackGroundLayer* bg = background()) bg->playShakeDecrease(0.8f, 40, 1.25f);
    showHpBar();
    return 2.5f;
}

void BossTitanDragonSprite::playDeath() {
    playSound(kDie);
    runAction(CCShake::create(5, 10));
    // Waiting 0.5 and fading for 1.5 seconds makes the body vanish just as the two-second sequence
    // below ends.
    if (CCNode* body = getChildByTag(kArmatureTag))
        body->runAction(CCSequence::create(CCDelayTime::create(0.5f), CCFadeOut::create(1.5f), nullptr));
    // The order matters: CCRemoveSelf takes the sprite out of the scene and cleans up its actions,
    // so the boss has to be told first. The removal also ends a shake that is still running.
    runAction(CCSequence::create(CCDelayTime::create(2.0f), finishDeathAction(), CCRemoveSelf::create(), nullptr));
}

void BossTitanDragonSprite::onActionStart(int state) {
    switch (state) {
        case BossTitanDragon::kFire:
        // Both states share one movement; onActionPoint tells them apart by particles and
        // background effect.
        case BossTitanDragon::kRoar:
            play("zhengchang_fenhuo", 0);
            break;
        case BossTitanDragon::kLeftStamp:
            play("gongji-zuojiao", 0);
            break;
        case BossTitanDragon::kRightStamp:
            play("gongji-youjiao", 0);
            break;
        default:  // idle and every recovery
            play("zhengchang", 1);
            break;
    }
}

// Emits for the given seconds, then stops and leaves two more for the particles already in the air
// before removing the node. With 2.5 seconds the node lasts 4.5. Removing it at once would make
// the whole breath vanish in one frame.
void BossTitanDragonSprite::breath(const char* plist, float turn, float seconds) {
    CCNode* body = getChildByTag(kArmatureTag);
    CCNode* p = bosseffects::particles(plist);
    if (!body || !p) return;
    p->setPosition(ccpAdd(body->getPosition(), ccp(0, 100)));
    // The particles leave to the left at first. A turn of -135 is counterclockwise, so the stream
    // sweeps from there through straight down to the lower right.
    if (auto* ps = dynamic_cast<CCParticleSystem*>(p)) ps->setAngle(-180);
    CCArray* steps = CCArray::create();
    // The cast is needed because the two branches have different types. Without a turn, a plain
    // delay takes the same time, so the steps after it keep their timing.
    steps->addObject(turn != 0 ? static_cast<CCFiniteTimeAction*>(CCRotateBy::create(seconds, turn))
                               : CCDelayTime::create(seconds));
    steps->addObject(CCCallFuncN::create(this, callfuncN_selector(BossTitanDragonSprite::stopEmitting)));
    steps->addObject(CCDelayTime::create(2));
    steps->addObject(CCRemoveSelf::create());
    p->runAction(CCSequence::create(steps));
    addChild(p, 1);
}

void BossTitanDragonSprite::stopEmitting(CCNode* particles) {
    // stopSystem only ends the emission; living particles play out, which is what the two-second
    // delay in breath waits for.
    if (auto* ps = dynamic_cast<CCParticleSystem*>(particles)) ps->stopSystem();
}

void BossTitanDragonSprite::onActionPoint(int state, int) {
    switch (state) {
        case BossTitanDragon::kFire:
            playSound(kFlame);
            if (BattleBackGroundLayer* bg = background()) bg->showFireField();
            breath("Boss/titandragon/b_boss_titandragon_fire_par.plist", -135, 2.5f);
            break;
        case BossTitanDragon::kRoar:
            if (BattleBackGroundLayer* bg = background()) bg->playShake(2.5f, 10, 0.7f);
            breath("Boss/titandragon/b_boss_titandragon_chenmo_par.plist", 0, 2.5f);
            break;
        case BossTitanDragon::kLeftStamp:
        case BossTitanDragon::kRightStamp:
            if (BattleBackGroundLayer* bg = background()) bg->onBossRoar(0, 0, 0);
            break;
        default:
            break;
    }
}

void BossTitanDragonSprite::onHeroAffected(int slot) {
    // The files are registered on each call, ahead of building the armature that uses them. The
    // second call adds another frame list under the same picture and skeleton.
    CCArmatureDataManager* data = CCArmatureDataManager::sharedArmatureDataManager();
    const char* json = "Boss/titandragon/b_boss_duotuolong_receiver_chenmo_arm.ExportJson";
    data->addArmatureFileInfo("Boss/titandragon/b_boss_duotuolong_receiver_chenmo_arm0.png",
                              "Boss/titandragon/b_boss_duotuolong_receiver_chenmo_arm0.plist", json);
    data->addArmatureFileInfo("Boss/titandragon/b_boss_duotuolong_receiver_chenmo_arm0.png",
                              "Boss/titandragon/b_boss_titandragon_chenmo02_par.plist", json);
    CCNode* layer = effectLayer();
    if (!layer) return;
    CCNode* a = bosseffects::armature(kSilenceArmature, "Boss/titandragon/b_boss_duotuolong_receiver_chenmo_arm0.png");
    // The cast and the test let a node without a playable animation through; it is then still
    // placed and removed like the others.
    if (auto* arm = dynamic_cast<CCArmature*>(a); arm && arm->getAnimation()) arm->getAnimation()->playByIndex(0, -1, -1, 0);
    a->setPosition(ccpAdd(bosseffects::cellCentre(0, slot), ccp(0, 155)));
    // The mark removes itself after one second, so nothing has to keep a pointer to it, and marks
    // for several heroes can overlap.
    a->runAction(CCSequence::create(CCDelayTime::create(1), CCRemoveSelf::create(), nullptr));
    layer->addChild(a);
}
