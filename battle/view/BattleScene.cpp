#include "battle/view/BattleScene.h"

#include "app/FTUEManager.h"
#include "app/sound/CGameSoundManager.h"
#include "battle/BattleRules.h"
#include "battle/BattleSetup.h"
#include "battle/DataManager.h"
#include "battle/view/BattleBackGroundLayer.h"
#include "battle/view/BattleEffectLayer.h"
#include "battle/view/BattleFieldLayer.h"
#include "battle/view/FormationSave.h"
#include "map/StageStoryManager.h"
#include "pvp/PVPManager.h"

using namespace cocos2d;

namespace {
BattleScene* s_scene = nullptr;
BattleCachePurge* s_purge = nullptr;

CCScheduler* scheduler() {
    return CCDirector::sharedDirector()->getScheduler();
}

// The screen-width scale: narrow windows (below 3:2) shrink the field to fit.
float screenWidthScale() {
    CCSize w = CCDirector::sharedDirector()->getWinSize();
    if (w.height <= 0) return 1.0f;
    float ratio = w.width / w.height;
    return ratio < 1.5f ? ratio / 1.5f : 1.0f;
}
}  // namespace

BattleScene* BattleScene::getInstance() {
    if (!s_scene) {
        s_scene = create();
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
    if (s_scene == this) s_scene = nullptr;
    DataManager::destroyInstance();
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

void BattleScene::buildLayers() {
    float scale = screenWidthScale();
    struct Field {
        CCNode* layer;
        int depth, tag;
    };
    const Field fields[] = {
        {BattleBackGroundLayer::create(), 0, kBackGroundTag},
        {BattleBackEffectLayer::create(), 50, kBackEffectTag},
        {BattleFieldLayer::create(), 100, kFieldTag},
        {BattleFieldStaticLayer::create(), 150, kFieldStaticTag},
        {BattleEffectLayer::create(), 200, kEffectTag},
    };
    for (const Field& f : fields) {
        if (!f.layer || getChildByTag(f.tag)) continue;
        f.layer->setScale(scale);
        addChild(f.layer, f.depth, f.tag);
    }
}

void BattleScene::update(float dt) {
    // The tutorial manager starts a step only when it may run, so each starts on its first
    // possible frame.
    int ftue = battleParams().ftue_status;
    if (ftue == 2) FTUEManager::getInstance()->startStep("kFTUE_FTUE_2_1_4", nullptr, nullptr, CCPointZero);
    if (ftue == 1) FTUEManager::getInstance()->startStep("kFTUE_FTUE_1_1_2", nullptr, nullptr, CCPointZero);
    BattleSceneClock::Frame f = m_clock.update(dt);
    if (f.stepStory) {
        StageStoryManager::getInstance()->step();
        return;
    }
    if (f.gameSpeedChanged) applyTimeScale();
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
    purgeInstance();
}

void BattleScene::haltStory() {
    m_storyIdle = false;
    m_clock.setFighting(false);
}

void BattleScene::beginAfterBattleStory() {
    setSpeedFactor(1);
    setGameSpeed(1);
    m_storyIdle = true;
    setPhase(kAfterBattle);
}

void BattleScene::applyTimeScale() {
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

void BattleScene::setVisualsPaused(bool paused) {
    // Field and field static layers have nothing of their own to pause.
    if (BattleEffectLayer* e = getEffectLayer()) paused ? e->pauseEffects() : e->resumeEffects();
    if (BattleBackEffectLayer* b = getBackEffectLayer()) paused ? b->pauseEffects() : b->resumeEffects();
}

void BattleScene::pauseBattle() {
    m_clock.setPaused(true);
    setVisualsPaused(true);
}

void BattleScene::resumeBattle() {
    m_clock.setPaused(false);
    setVisualsPaused(false);
}

void BattleScene::startCastFreeze() {
    m_clock.startCastFreeze(battleParams().default_game_speed);
    applyTimeScale();
    setVisualsPaused(true);
}

void BattleScene::endCastFreeze() {
    applyGameSpeed(battleParams().default_game_speed);
    setVisualsPaused(false);
}

bool BattleScene::endPreparation() {
    if (m_preparationEnded) return false;
    m_preparationEnded = true;
    const BattleParams& p = battleParams();
    if (isRealtimePVPBattle()) {
        PVPManager* pvp = PVPManager::getInstance();
        pvp->ownReady = pvp->opponentReady = true;
    }
    if (p.battle_type != 3 && p.battle_type != 4) saveFormation(BattleSetup::shared().sides[0].hasBackRow);
    CGameSoundManager::getInstance()->playEffect(19);
    if (BattleFieldLayer* field = getFieldLayer()) field->endFormationView();
    stopAllActions();
    runAction(CCSequence::createWithTwoActions(
        CCDelayTime::create(2.0f), CCCallFunc::create(this, callfunc_selector(BattleScene::setStoryIdle))));
    return true;
}

void BattleCachePurge::schedule() {
    if (s_purge) return;
    s_purge = new BattleCachePurge();
    scheduler()->scheduleSelector(schedule_selector(BattleCachePurge::tick), s_purge, 0, false);
}

bool BattleCachePurge::isPending() {
    return s_purge != nullptr;
}

void BattleCachePurge::tick(float) {
    CCDirector* director = CCDirector::sharedDirector();
    if (dynamic_cast<CCTransitionScene*>(director->getRunningScene())) return;
    scheduler()->unscheduleSelector(schedule_selector(BattleCachePurge::tick), this);
    s_purge = nullptr;
    CCAnimationCache::purgeSharedAnimationCache();
    CCSpriteFrameCache::sharedSpriteFrameCache()->removeUnusedSpriteFrames();
    CCSpriteFrameCache::purgeSharedSpriteFrameCache();
    CCShaderCache::purgeSharedShaderCache();
    CCTextureCache::purgeSharedTextureCache();
    CCTextureCache::sharedTextureCache()->removeUnusedTextures();
    release();
}
