// The commanders' introduction when they walk on: each portrait flies in, grows and settles
// on its panel, which then plays its entrance.
#include "device/sound/CGameSoundManager.h"
#include "battle/BattleSetup.h"
#include "battle/DataManager.h"
#include "battle/view/BattleGameUILayer.h"
#include "battle/view/BattleScene.h"
#include "battle/view/BattleStoryActions.h"
#include "battle/view/CommanderSprite.h"

using namespace cocos2d;

namespace {
// The own portrait enters from the right below the centre; the enemy's mirrored from the left.
void flyPortrait(CCNode* hud, int side) {
    // Windows narrower than 1.6 to 1 keep a scale of 1, others use 1.11: 1024 by 768 gives 1.33
    // and so 1, 1280 by 720 gives 1.78 and so 1.11. A zero height skips the division and also ends
    // at 1.11.
    CCSize w = CCDirector::sharedDirector()->getWinSize();
    float s = w.height > 0 && w.width / w.height < 1.6f ? 1.0f : 1.11f;
    int texture = BattleSetup::shared().sides[side].commander.textureId;
    CCString* file = CCString::createWithFormat("CommanderUI/a_hero_strip_%03d.jpg", texture);
    CCSprite* portrait = CCSprite::create(file->getCString());
    // Without the strip image there is no flight, but the panel's entrance still plays because the
    // caller starts it separately.
    if (!portrait) return;
    bool own = side == 0;
    portrait->setFlipX(own);
    if (CCSprite* frame = CCSprite::create("BattleEffect/b_commander_prepare_frame.png")) {
        CCSize size = portrait->getContentSize();
        frame->setPosition(ccp(size.width / 2, size.height / 2));
        portrait->addChild(frame);
    }
    portrait->setScale(1.18f);
    float dir = own ? 1 : -1, mid = w.width / 2, centreY = w.height / 2;
    portrait->setPosition(own ? ccp(w.width + 350, centreY - 75) : ccp(-350, centreY + 75));
    // The landing point mirrors through the window's centre. At 1280 by 720 with s at 1.11 the own
    // portrait lands near (288, 38) and the enemy's near (992, 682).
    CCPoint settle = own ? ccp(mid - 317 * s, 34 * s) : ccp(mid + 317 * s, w.height - 34 * s);
    // The steps add up to 1.995 seconds: flight 0.7, drop 0.175, growth 0.245, landing 0.07, rest
    // 0.7 and fade 0.105. The removal must stay last, since it takes the portrait off the HUD.
    portrait->runAction(CCSequence::create(
        CCEaseOut::create(CCMoveTo::create(0.7f, ccp(mid - 130 * dir, centreY - 75 * dir)), 9),
        CCSpawn::createWithTwoActions(CCMoveTo::create(0.175f, ccp(mid - 130 * dir, centreY - 180 * dir)),
                                      CCScaleTo::create(0.175f, 1.8f)),
        CCScaleTo::create(0.245f, 2.0f),
        CCSpawn::createWithTwoActions(CCMoveTo::create(0.07f, settle), CCScaleTo::create(0.07f, 2 * s / 3)),
        CCDelayTime::create(0.7f),
        CCSpawn::createWithTwoActions(CCFadeTo::create(0.105f, 0), CCScaleTo::create(0.105f, 1.3f)),
        CCRemoveSelf::create(), nullptr));
    hud->addChild(portrait, 100);
}
}  // namespace

void BattleStoryActions::playCommanderIntroduction() {
    CCNode* hud = m_scene->getGameUILayer();
    CCNode* panels = m_scene->getCommandUILayer();
    DataManager* dm = DataManager::getInstance();
    if (hud) flyPortrait(hud, 0);
    CGameSoundManager::getInstance()->playEffect(15);
    if (CommanderSprite* own = CommanderSprite::find(panels, 0)) own->playPrepare();
    // A battle without an enemy commander ends here, after the own side has already played.
    if (!dm || !dm->getCommander(1)) return;
    if (hud) flyPortrait(hud, 1);
    if (CommanderSprite* enemy = CommanderSprite::find(panels, 1)) enemy->playPrepare();
}
