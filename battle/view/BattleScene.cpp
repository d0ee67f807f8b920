/*
 * Holds the battle's stack of layers and drives it frame by frame. update asks m_clock what the
 * frame is for and then steps either the story or the battle data, so pauses, cast freezes and
 * speed changes go through the clock, and applyTimeScale passes the resulting scale to the
 * director's scheduler. setVisualsPaused freezes effects, hero cards and the boss view alongside
 * it. The scene is a retained singleton: onExit gives up that reference and schedules
 * BattleCachePurge, which empties the shared caches once no transition is running.
 */
#include "battle/view/BattleScene.h"

#include "BattleFTUETextLayer.h"
#include "device/sound/CGameSoundManager.h"
#include "battle/BattleRules.h"
#include "battle/BattleSetup.h"
#include "battle/DataManager.h"
#include "battle/Hero.h"
#include "battle/view/BattleBackGroundLayer.h"
#include "battle/view/BattleCommandUILayer.h"
#include "battle/view/BattleEffectLayer.h"
#include "battle/view/BattleFieldLayer.h"
#include "battle/view/BattleGameUILayer.h"
#include "battle/view/BattleStoryActions.h"
#include "battle/view/BattleTutorialSteps.h"
#include "battle/view/BattleUILayer.h"
#include "battle/bosses/Boss.h"
#include "battle/bosses/BossView.h"
#include "battle/view/FormationSave.h"
#include "battle/view/HeroSprite.h"
#include "battle/view/result/BattleResultLayer.h"
#include "map/StageStoryManager.h"
#include "pvp/BattleMessageLayer.h"
#include "pvp/PVPManager.h"

using namespace cocos2d;

namespace {
// Owns one reference, taken in getInstance and given back in purgeInstance.
BattleScene* s_scene = nullptr;
// Not null exactly while a purge is waiting for its frame.
BattleCachePurge* s_purge = nullptr;

CCScheduler* scheduler() {
    return CCDirector::sharedDirector()->getScheduler();
}

// The screen-width scale: narrow windows (below 3:2) shrink the field to fit.
float screenWidthScale() {
    CCSize w = CCDirector::sharedDirector()->getWinSize();
    if (w.height <= 0) return 1.0f;
    float ratio = w.width / w.height;
    // A 1024 by 768 window has a ratio of 1.333 and gives about 0.89; from 1.5 upwards the scale
    // stays 1.
    return ratio < 1.5f ? ratio / 1.5f : 1.0f;
}
}  // namespace

BattleScene* BattleScene::getInstance() {
    if (!s_scene) {
        s_scene = create();
        // create returns an autoreleased scene, which would be gone after the frame if nobody else
        // held it. If create fails the pointer stays null and the next call tries again.
        if (s_scene) s_scene->retain();
    }
    return s_scene;
}

void BattleScene::purgeInstance() {
    BattleScene* scene = s_scene;
    s_scene = nullptr;  // cleared first: a release that destroys the scene cannot come back here
    if (scene) scene->release();
}

bool BattleScene::init() {
    if (!CCScene::init()) return false;
    resetState();
    return true;
}

void BattleScene::resetState() {
    // The freeze and the formation identifiers outlive a restart's reset.
    m_clock.reset();
    m_storyIdle = false;
    m_preparationEnded = false;
}

BattleScene::~BattleScene() {
    // The comparison matters when a new scene has already taken the pointer: the old one must not
    // clear it.
    if (s_scene == this) s_scene = nullptr;
    DataManager::destroyInstance();
    // The story manager stays: a battle started straight from this one has loaded its story
    // already. The story's actions, the scene's user object, detach themselves.
}

BattleBackGroundLayer* BattleScene::getBackGroundLayer() {
    return dynamic_cast<BattleBackGroundLayer*>(getChildByTag(kBackGroundTag));
}
BattleBackEffectLayer* BattleScene::getBackEffectLayer() {
    return dynamic_cast<BattleBackEffectLayer*>(getChildByTag(kBackEffectTag));
}
BattleFieldLayer* BattleScene::getFieldLayer() {
    return dynamic_cast<BattleFieldLayer*>(getChildByTag(kFieldTag));
}
BattleFieldStaticLayer* BattleScene::getFieldStaticLayer() {
    return dynamic_cast<BattleFieldStaticLayer*>(getChildByTag(kFieldStaticTag));
}
BattleEffectLayer* BattleScene::getEffectLayer() {
    return dynamic_cast<BattleEffectLayer*>(getChildByTag(kEffectTag));
}

// Creates the layers that are not there yet, found by tag, so a repeated call fills gaps and
// leaves existing layers as they are. The message layer is made for realtime PVP alone.
void BattleScene::buildLayers() {
    // In this order: the tutorial text (tag 9) draws above the result (tag 10) at the same depth.
    struct Layer {
        // Lambdas without captures convert to plain function pointers, which lets the table be
        // static.
        CCNode* (*make)();
        int depth, tag;
        bool scaled;
        bool realtimeOnly;
    };
    static const Layer kLayers[] = {
        {[]() -> CCNode* { return BattleBackGroundLayer::create(); }, 0, kBackGroundTag, true, false},
        {[]() -> CCNode* { return BattleBackEffectLayer::create(); }, 50, kBackEffectTag, true, false},
        {[]() -> CCNode* { return BattleFieldLayer::create(); }, 100, kFieldTag, true, false},
        {[]() -> CCNode* { return BattleFieldStaticLayer::create(); }, 150, kFieldStaticTag, true, false},
        {[]() -> CCNode* { return BattleEffectLayer::create(); }, 200, kEffectTag, true, false},
        {[]() -> CCNode* { return BattleCommandUILayer::create(); }, 300, kCommandUITag, false, false},
        {[]() -> CCNode* { return BattleGameUILayer::create(); }, 400, kGameUITag, false, false},
        {[]() -> CCNode* { return BattleMessageLayer::create(); }, 700, kMessageTag, false, true},
        {[]() -> CCNode* { return BattleResultLayer::create(); }, 2200, kResultTag, false, false},
        {[]() -> CCNode* { return BattleFTUETextLayer::create(); }, 2200, kFTUETextTag, false, false},
        {[]() -> CCNode* { return BattleUILayer::create(); }, 2100, kUITag, false, false},
    };
    float scale = screenWidthScale();
    bool realtime = isRealtimePVPBattle();
    for (const Layer& l : kLayers) {
        if (getChildByTag(l.tag) || (l.realtimeOnly && !realtime)) continue;
        CCNode* layer = l.make();
        if (!layer) continue;
        // The background, field and effect layers shrink together on narrow windows, which keeps
        // them aligned; the interface layers keep their size.
        if (l.scaled) layer->setScale(scale);
        addChild(layer, l.depth, l.tag);
    }
    // Set on each call, also for a result layer that was already there. Through these handlers the
    // result screen can ask the scene for the snapshot, the clearing and the restart.
    if (auto* result = dynamic_cast<BattleResultLayer*>(getResultLayer()))
        result->setSceneHandlers(this, callfunc_selector(BattleScene::showBlurredSnapshot),
                                 callfunc_selector(BattleScene::clearBattle),
                                 callfunc_selector(BattleScene::restartBattle));
}

// One frame, in a fixed order: tutorial, clock, then story or battle. The scheduler has already
// multiplied dt by its time scale, so at scale 2 a frame of 1/60 second arrives as 1/30.
void BattleScene::update(float dt) {
    // The tutorial manager starts a step only when it may run, so each starts on its first
    // possible frame.
    if (BattleStoryActions* story = BattleStoryActions::of(this))
        if (BattleTutorialSteps* tutorial = story->getTutorial()) tutorial->onFrame();
    BattleSceneClock::Frame f = m_clock.update(dt);
    // A story frame ends here, so the battle does not advance in the same frame.
    if (f.stepStory) {
        StageStoryManager::getInstance()->step();
        return;
    }
    if (f.gameSpeedChanged) applyTimeScale();
    // The freeze is lifted before the battle step below, so speed and visuals are back to normal
    // by the time the battle data moves on.
    if (f.endCastFreeze) {
        endCastFreeze();
        if (BattleFieldLayer* field = getFieldLayer()) field->endSkillDim();
    }
    if (f.stepBattle)
        if (DataManager* dm = DataManager::getInstance()) dm->update(dt);
}

void BattleScene::onExit() {
    CCScene::onExit();
    unscheduleUpdate();
    // The transition that replaces this scene still draws it: the caches go once it is over.
    BattleCachePurge::schedule();
    // Has to be the last statement: the release may drop the final reference and destroy this
    // scene.
    purgeInstance();
}

void BattleScene::haltStory() {
    m_storyIdle = false;
    m_clock.setFighting(false);
}

// Both speeds go back to 1 before the phase changes, so the story after the battle does not run at
// the battle's pace.
void BattleScene::beginAfterBattleStory() {
    setSpeedFactor(1);
    setGameSpeed(1);
    m_storyIdle = true;
    setPhase(kAfterBattle);
}

void BattleScene::applyTimeScale() {
    // The scale belongs to the director's scheduler, so it affects actions and scheduled updates
    // everywhere, not just in this scene.
    scheduler()->setTimeScale(m_clock.timeScale());
}

void BattleScene::setSpeedFactor(float f) {
    m_clock.setSpeedFactor(f);
    applyTimeScale();
}

void BattleScene::setGameSpeed(float s) {
    m_clock.setGameSpeed(s);
    applyTimeScale();
}

void BattleScene::applyGameSpeed(float s) {
    setGameSpeed(s);
}

// Pauses or resumes what is seen, without touching the clock; pauseBattle and startCastFreeze deal
// with that themselves. Layers that do not exist are skipped, and without battle data the work
// ends after the layers.
void BattleScene::setVisualsPaused(bool paused) {
    // Field and field static layers have nothing of their own to pause.
    if (BattleEffectLayer* e = getEffectLayer()) paused ? e->pauseEffects() : e->resumeEffects();
    if (BattleBackEffectLayer* b = getBackEffectLayer()) paused ? b->pauseEffects() : b->resumeEffects();
    if (auto* c = dynamic_cast<BattleCommandUILayer*>(getCommandUILayer()))
        paused ? c->pauseAll() : c->resumeAll();
    DataManager* dm = DataManager::getInstance();
    if (!dm) return;
    // A boss's own view pauses itself with the effects; otherwise the enemy cards pause too.
    bool bossBattle = battleParams().enemy_type == 2;
    // In a boss battle the loop covers side 0 alone, and the boss is handled after it.
    for (int side = 0; side < (bossBattle ? 1 : 2); ++side)
        for (int slot = 0; slot < 5; ++slot) {
            Hero* hero = dm->getHero(side, slot);
            if (auto* card = hero ? dynamic_cast<HeroSprite*>(hero->getSprite()) : nullptr)
                paused ? card->pauseVisuals() : card->resumeVisuals();
        }
    Boss* boss = bossBattle ? dm->getBoss(1) : nullptr;
    if (BossView* sprite = boss ? boss->getSprite() : nullptr) paused ? sprite->pause() : sprite->resume();
}

void BattleScene::pauseBattle() {
    m_clock.setPaused(true);
    setVisualsPaused(true);
}

void BattleScene::resumeBattle() {
    m_clock.setPaused(false);
    setVisualsPaused(false);
}

// The clock times the freeze and reports its end to update, which then calls endCastFreeze; until
// then the visuals stay paused.
void BattleScene::startCastFreeze() {
    m_clock.startCastFreeze(battleParams().default_game_speed);
    applyTimeScale();
    setVisualsPaused(true);
}

void BattleScene::endCastFreeze() {
    // The speed returns to the battle's default, not to whatever was set before the freeze.
    applyGameSpeed(battleParams().default_game_speed);
    setVisualsPaused(false);
}

// Turns the preparation into the fight. Only the first call after a reset does the work and
// returns true; later ones return false. The flag is set at once, so a call arriving from one of
// the steps below also returns false.
bool BattleScene::endPreparation() {
    if (m_preparationEnded) return false;
    m_preparationEnded = true;
    const BattleParams& p = battleParams();
    bool realtime = isRealtimePVPBattle();
    if (realtime) {
        PVPManager* pvp = PVPManager::getInstance();
        // Both sides count as ready from here, and the waiting messages go.
        pvp->selfReady = pvp->opponentReady = true;
        if (auto* messages = dynamic_cast<BattleMessageLayer*>(getMessageLayer()))
            messages->removeWaitMessages();
    }
    if (p.battle_type != 3 && p.battle_type != 4) saveFormation(BattleSetup::shared().sides[0].hasBackRow);
    auto* hud = dynamic_cast<BattleGameUILayer*>(getGameUILayer());
    if (hud) hud->finishPreparationControls();
    if (DataManager* dm = DataManager::getInstance())
        for (int slot = 0; slot < 5; ++slot)
            for (int side = 0; side < 2; ++side) {
                // Covers row 0 of both sides; empty slots and heroes without a HeroSprite are
                // passed over.
                Hero* hero = dm->getHeroAt(side, 0, slot);
                if (auto* card = hero ? dynamic_cast<HeroSprite*>(hero->getSprite()) : nullptr) {
                    card->disableTouch();
                    card->hideCombatPower();
                }
            }
    CGameSoundManager::getInstance()->playEffect(19);
    if (BattleFieldLayer* field = getFieldLayer()) field->endFormationView();
    // Must come before the new sequence, which would otherwise be stopped too. The two-second
    // delay follows the scheduler's time scale, so at scale 2 it lasts one second.
    stopAllActions();
    runAction(CCSequence::createWithTwoActions(
        CCDelayTime::create(2.0f), CCCallFunc::create(this, callfunc_selector(BattleScene::setStoryIdle))));
    if (hud && p.battle_type == 5 && !realtime && p.enemy_type == 1 && !p.is_replay)
        hud->createAutoBattleButtons();
    return true;
}

void BattleCachePurge::schedule() {
    if (s_purge) return;
    // Starts with one reference of its own, released at the end of tick. The s_purge test above
    // keeps a second request from scheduling another purge while one waits.
    s_purge = new BattleCachePurge();
    scheduler()->scheduleSelector(schedule_selector(BattleCachePurge::tick), s_purge, 0, false);
}

bool BattleCachePurge::isPending() {
    return s_purge != nullptr;
}

void BattleCachePurge::tick(float) {
    CCDirector* director = CCDirector::sharedDirector();
    // While a transition runs, the director's running scene is the transition itself, so the tick
    // tries again next frame.
    if (dynamic_cast<CCTransitionScene*>(director->getRunningScene())) return;
    scheduler()->unscheduleSelector(schedule_selector(BattleCachePurge::tick), this);
    // Cleared before the purge, so isPending answers false and a later scene can schedule a new
    // one.
    s_purge = nullptr;
    // Animations hold sprite frames and sprite frames hold textures, so the caches are emptied in
    // that order.
    CCAnimationCache::purgeSharedAnimationCache();
    CCSpriteFrameCache::sharedSpriteFrameCache()->removeUnusedSpriteFrames();
    CCSpriteFrameCache::purgeSharedSpriteFrameCache();
    CCShaderCache::purgeSharedShaderCache();
    CCTextureCache::purgeSharedTextureCache();
    CCTextureCache::sharedTextureCache()->removeUnusedTextures();
    // Last, because it may destroy this object.
    release();
}
