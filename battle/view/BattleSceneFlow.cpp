// The battle scene's road from the loading screen to the result: start, opening, preparation,
// fight, the after-battle story, and the retry and leave of the result screen.
#include <algorithm>
#include <vector>

#include "BattlePreloadLayer.h"
#include "gamedata/ServerReply.h"
#include "player/CGamePlayerInfoManager.h"
#include "session/CGameSceneManager.h"
#include "player/FTUEManager.h"
#include "device/sound/CGameSoundManager.h"
#include "battle/BattleRules.h"
#include "battle/BattleSetup.h"
#include "battle/DataManager.h"
#include "battle/view/BattleBackGroundLayer.h"
#include "battle/view/BattleEffectLayer.h"
#include "battle/view/BattleFieldLayer.h"
#include "battle/view/BattleGameUILayer.h"
#include "battle/view/BattleScene.h"
#include "battle/view/BattleStoryActions.h"
#include "battle/view/FormationSave.h"
#include "battle/view/HeroSprite.h"
#include "battle/view/result/BattleResultLayer.h"
#include "battle/bosses/Boss.h"
#include "home/HomeCard.h"
#include "home/HomeData.h"
#include "map/journey/CGameHeroJourneyManager.h"
#include "map/StageStoryManager.h"
#include "net/CGameSceneHttpManager.h"
#include "net/CGameTrackManager.h"
#include "pvp/BattleMessageLayer.h"
#include "pvp/PVPManager.h"
#include "session/statusbar/CGamePlayerInfoLayer.h"
#include "services/Services.h"

using namespace cocos2d;

namespace {
std::vector<void (*)()>& viewInstallers() {
    static std::vector<void (*)()> installers;
    return installers;
}

// The opening waits for the scene's fade to settle; the "after" story waits for the cards to
// take their places once the formation is final.
const float kOpeningDelay = 1.5f;
const float kAfterPreparationDelay = 2.0f;
const float kRestartDelay = 1.0f;
const float kRebuildDelay = 0.2f;
const int kReplayKind = 12;
const int kHeroCardType = 15;
const int kNoReply = 99998;

// The layers a retry rebuilds and a leave stops. The PvP message layer is not among them: real-time
// matches are never retried, and its messages may still show while the scene goes.
const int kBattleLayerTags[] = {BattleScene::kBackGroundTag, BattleScene::kBackEffectTag,
                                BattleScene::kFieldTag,      BattleScene::kFieldStaticTag,
                                BattleScene::kEffectTag,     BattleScene::kCommandUITag,
                                BattleScene::kGameUITag,     BattleScene::kResultTag,
                                BattleScene::kFTUETextTag,   BattleScene::kUITag};

const char* const kPhaseNames[] = {"loading",      "opening", "preparation", "fighting",
                                   "after battle", "result",  "cleared"};

// The collection's first card group, or null when it has none.
Group* firstGroup() {
    CCArray* groups = HomeData::getInstance()->getGroups();
    return groups && groups->count() ? dynamic_cast<Group*>(groups->objectAtIndex(0)) : nullptr;
}
}  // namespace

void BattleScene::setPhase(int phase) {
    if (phase == m_phase) return;
    m_phase = phase;
    CCLogLevel(LogLevel::Info, "battle scene: %s", kPhaseNames[phase]);
}

void BattleScene::onEnter() {
    CCScene::onEnter();
    // The shared status bar lives with the scene manager; without one there is no bar to hide.
    if (CGameSceneManager* scenes = CGameSceneManager::existingInstance())
        if (CGamePlayerInfoLayer* bar = scenes->getPlayerInfoLayer()) bar->hideItemsImmediately();
    setPhase(kLoading);
    removeChildByTag(kPreloadTag, true);
    // With nothing to load the screen may start the battle inside this call.
    if (BattlePreloadLayer* preload = BattlePreloadLayer::create()) {
        preload->setStartCallback(this, callfunc_selector(BattleScene::startBattle));
        addChild(preload, 2300, kPreloadTag);
    }
}

void BattleScene::onEnterTransitionDidFinish() {
    // The engine's own operation is left out on purpose: forgetting the map hub is all it does.
    Services::hub().forgetHub();
}

void BattleScene::addViewInstaller(void (*install)()) {
    std::vector<void (*)()>& all = viewInstallers();
    if (install && std::find(all.begin(), all.end(), install) == all.end()) all.push_back(install);
}

void BattleScene::startBattle() {
    buildLayers();
    HeroSprite::installCreator();
    for (void (*install)() : viewInstallers()) install();
    createDataManager();
    // The story's actions live on the scene from now on; they also carry the tutorial steps.
    BattleStoryActions* story = BattleStoryActions::attach(this);

    const BattleParams& p = battleParams();
    CGameSoundManager::getInstance()->fadeToMusic(p.dungeon_music_id, 0, 0, 0);
    DataManager* dm = DataManager::getInstance();
    for (int side = 0; side < 2; ++side)
        if (Boss* boss = dm->getBoss(side)) boss->replayCurrentAction();
    if (story) story->placeStartingViews();
    stopAllActions();
    scheduleOpening(kOpeningDelay);
    setPhase(kOpening);
    if (!isRealtimePVPBattle()) return;
    PVPManager* pvp = PVPManager::getInstance();
    pvp->preparationStarted = true;
    auto* messages = dynamic_cast<BattleMessageLayer*>(getMessageLayer());
    if (!messages) return;
    pvp->startCountDown();
    // What happened to the match while the battle loaded.
    if (pvp->lostConnection) messages->showLostConnection();
    if (pvp->opponentReady && !pvp->selfReady) messages->showOpponentReady();
}

void BattleScene::createDataManager() {
    double seed = isRealtimePVPBattle() ? PVPManager::getInstance()->seed : battleParams().random_seed;
    DataManager* dm = DataManager::create(seed, true, getFieldLayer());
    dm->setViewDelegate(&m_view);
}

void BattleScene::scheduleOpening(float delay) {
    runAction(CCSequence::createWithTwoActions(
        CCDelayTime::create(delay),
        CCCallFunc::create(this, callfunc_selector(BattleScene::runOpeningStep))));
}

void BattleScene::runOpeningStep() {
    scheduleUpdate();
    m_clock.clearFreeze();
    m_storyIdle = true;
}

void BattleScene::enterPreparation() {
    setPhase(kPreparation);
}

void BattleScene::beginFighting() {
    const BattleParams& p = battleParams();
    m_clock.setFighting(true);
    CGameSoundManager::getInstance()->fadeToMusic(p.dungeon_music_id, 0, 0, 0);
    if (auto* overlay = dynamic_cast<CCLayer*>(getUILayer())) {
        // The boss overlay's touches go before the cards' from now on.
        CCTouchDispatcher* touches = CCDirector::sharedDirector()->getTouchDispatcher();
        touches->removeDelegate(overlay);
        touches->addTargetedDelegate(overlay, -170, true);
    }
    DataManager* dm = DataManager::getInstance();
    bool view = dm && dm->hasView();
    if (view)
        if (BattleEffectLayer* effects = getEffectLayer()) effects->createAnchors();
    if (dm) dm->beginFighting();
    // The journey counts only what this fight posts; the rules stay clear of the map's managers,
    // so the scene discards what an earlier battle left queued as the fight begins.
    CGameHeroJourneyManager::getInstance()->clearPendingMessages();
    if (view) {
        setSpeedFactor(1);
        setGameSpeed(p.default_game_speed);
        if (BattleBackGroundLayer* bg = getBackGroundLayer()) bg->onFightStart();
    }
    setPhase(kFighting);
}

void BattleScene::showResultLayer() {
    setPhase(kResult);
    if (auto* result = dynamic_cast<BattleResultLayer*>(getResultLayer())) result->show();
}

void BattleScene::saveFormation(bool twoRows) {
    DataManager* dm = DataManager::getInstance();
    if (!FormationSave::isChanged(dm, twoRows)) return;
    m_formationIds = FormationSave::identifiers(dm, twoRows);
    Group* group = firstGroup();
    if (!group) return;
    CGameSceneHttpManager::getInstance()->requestBattleGroupSet(
        this, callfuncO_selector(BattleScene::onGroupSetReply), group->getLevel(),
        FormationSave::join(m_formationIds).c_str(), group->getFightScore());
}

void BattleScene::onGroupSetReply(CCObject* reply) {
    auto* dict = dynamic_cast<CCDictionary*>(reply);
    if (!ServerReply::succeeded(dict)) {
        bool network = ServerReply::errorCode(dict) == kNoReply;
        CGameTrackManager::getInstance()->trackEvent(32, CCString::create(network ? "network" : "error"));
        return;
    }
    CCArray* cards = HomeData::getInstance()->getItemList(kHeroCardType);
    HomeCard* first = cards && cards->count() ? dynamic_cast<HomeCard*>(cards->objectAtIndex(0)) : nullptr;
    if (Group* group = firstGroup()) FormationSave::reorder(group, m_formationIds, first);
    m_formationIds.clear();
}

void BattleScene::restartBattle() {
    unscheduleUpdate();
    // A story delay still running would schedule the update again in the middle of the rebuild.
    stopAllActions();
    BattlePreloadLayer::resetLoadingParticle(dynamic_cast<BattlePreloadLayer*>(getPreloadLayer()));
    CGameSceneManager::getInstance()->blockTouches();
    runAction(CCSequence::createWithTwoActions(
        CCDelayTime::create(kRestartDelay),
        CCCallFunc::create(this, callfunc_selector(BattleScene::requestRestart))));
}

void BattleScene::requestRestart() {
    if (CGamePlayerInfoManager::getInstance()->getBattleKind() == kReplayKind) {
        resetLocally();
        return;
    }
    const BattleParams& p = battleParams();
    CGameSceneManager::getInstance()->showLoading();
    CGameSceneHttpManager::getInstance()->requestDungeonPk(p.dungeon_id, p.level_id, this,
                                                           callfuncO_selector(BattleScene::onRestartReply));
}

void BattleScene::onRestartReply(CCObject* reply) {
    auto* dict = dynamic_cast<CCDictionary*>(reply);
    if (ServerReply::succeeded(dict)) {
        resetLocally();
        return;
    }
    CGameSceneManager* scenes = CGameSceneManager::getInstance();
    scenes->hideLoading();
    scenes->showErrorCode(ServerReply::errorCode(dict));
    leaveAfterFailure();
    scenes->unblockTouches();
}

void BattleScene::leaveAfterFailure() {
    if (auto* result = dynamic_cast<BattleResultLayer*>(getResultLayer()))
        result->quitAfterFailure();
    else
        clearBattle();
}

void BattleScene::removeBattleLayers() {
    for (int tag : kBattleLayerTags) removeChildByTag(tag, true);
    removeChildByTag(kSnapshotTag, true);
}

void BattleScene::resetLocally() {
    removeBattleLayers();
    unscheduleUpdate();
    StageStoryManager::getInstance()->clear();
    resetState();
    runAction(CCSequence::createWithTwoActions(
        CCDelayTime::create(kRebuildDelay),
        CCCallFunc::create(this, callfunc_selector(BattleScene::rebuildBattle))));
}

void BattleScene::rebuildBattle() {
    CGameSceneManager* scenes = CGameSceneManager::getInstance();
    scenes->hideLoading();
    BattlePreloadLayer::stopLoadingParticle(dynamic_cast<BattlePreloadLayer*>(getPreloadLayer()));
    scenes->unblockTouches();
    BattleSetup& setup = BattleSetup::shared();
    setup.sides[0].heroes.clear();
    setup.sides[1].heroes.clear();
    int potion = CGamePlayerInfoManager::getInstance()->getActivePotionId();
    setup.sides[0].potionId = potion;
    CCDictionary* description = setup.description;
    if (auto* local =
            description ? dynamic_cast<CCDictionary*>(description->objectForKey("local")) : nullptr) {
        local->removeObjectForKey("potion_id");
        local->setObject(CCString::createWithFormat("%d", potion), "potion_id");
    }
    DataManager::loadBattleInfo(description, true);
    setup.sides[1].cvOffset = setup.remoteCvOffsetMin;
    StageStoryManager::getInstance()->reload();
    startBattle();
}

void BattleScene::clearBattle() {
    unscheduleUpdate();
    for (int tag : kBattleLayerTags)
        if (CCNode* child = getChildByTag(tag)) child->unscheduleUpdate();
    StageStoryManager::getInstance()->clear();
    BattleSetup::shared().clearBattle();
    setPhase(kCleared);
}
