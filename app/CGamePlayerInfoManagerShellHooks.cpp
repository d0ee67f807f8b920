/*
 * Connects the battle, match, map and home code to the managers it must reach but does not call
 * directly. installClientSeams is the entry point and runs the installers in turn; these store
 * lambdas in shared hook tables or pass functions to static setters. The lambdas here look up
 * their singleton when they run, so no manager pointer is kept in a table. Hooks that need the
 * live battle screen or the status bar do nothing, or return null or false, while it is absent.
 */
#include <string>

#include "player/CGamePlayerInfoManager.h"
#include "app/ClientServices.h"
#include "session/CGameBattleFlow.h"
#include "session/CGameSceneManager.h"
#include "session/CGameSettingDataManager.h"
#include "player/FTUEManager.h"
#include "app/SplashScene.h"
#include "app/WelcomeScene.h"
#include "gamedata/CGamePurgeSteps.h"
#include "battle/BattleShellHooks.h"
#include "battle/DataManager.h"
#include "battle/view/BattleGameUILayer.h"
#include "battle/view/BattleScene.h"
#include "battle/view/bosses/BossSprite.h"
#include "home/HomeData.h"
#include "map/MapViewSeams.h"
#include "map/StageStoryManager.h"
#include "map/view/MapViewInstall.h"
#include "pvp/PVPDungeonLayer.h"
#include "pvp/BattleMessageLayer.h"
#include "pvp/PvpMatchSeams.h"
#include "pvp/PvpScreenHooks.h"
#include "session/statusbar/CGamePlayerInfoLayer.h"
#include "social/CGameChatDataManager.h"
#include "session/statusbar/CGamePlayerInfoLayer.h"

USING_NS_CC;

void installBattleShellHooks() {
    BattleShellHooks& hooks = battleShellHooks();
    hooks.battleEnded = [] {
        CGameBattleFlow::getInstance()->reportBattleResult(nullptr, nullptr, nullptr);
    };
    // The manager takes a C string, so the pointer from c_str is good just for the length of this
    // call.
    hooks.loadStory = [](const std::string& path) {
        StageStoryManager::getInstance()->loadStory(path.c_str());
    };
    hooks.battleKind = [] { return CGamePlayerInfoManager::getInstance()->getBattleKind(); };
}

void installLibraryHooks();

// The battle scene of a real-time match: only while its battle state has a view.
static BattleScene* pvpBattleScene() {
    // The view is tested before the scene is asked for, so without a battle view the scene's
    // getInstance is not reached. Callers get null in that case and have to test for it.
    DataManager* dm = DataManager::getInstance();
    return dm && dm->hasView() ? BattleScene::getInstance() : nullptr;
}

static void installPvpMatchHooks() {
    PvpMatchHooks& hooks = pvpMatchHooks();
    // Mode 1 starts the plain match with 7; any other value, 0 included, falls to the ranked match
    // with 19.
    hooks.startBattle = [](int mode, bool isHost, cocos2d::CCDictionary* description) {
        CGamePlayerInfoManager* player = CGamePlayerInfoManager::getInstance();
        if (mode == 1)
            CGameBattleFlow::getInstance()->startPvpBattle(7, isHost, description);
        else
            CGameBattleFlow::getInstance()->startRankedPvpBattle(19, isHost, description);
    };
    hooks.localSide = [] { return CGameBattleFlow::getInstance()->createLocalSideInfo(); };
    hooks.rankScore = [] { return CGamePlayerInfoManager::getInstance()->getRankScore(); };
    hooks.rankTier = [] { return CGamePlayerInfoManager::getInstance()->getRankTier(); };
    hooks.unblockTouches = [] { CGameSceneManager::getInstance()->unblockTouches(); };
    hooks.endPreparation = [] {
        if (BattleScene* scene = pvpBattleScene()) scene->endPreparation();
    };
    hooks.setSpeedFactor = [](float factor) {
        if (BattleScene* scene = pvpBattleScene()) scene->setSpeedFactor(factor);
    };
    // With no battle scene, or a UI layer of another type, hud is null and the press is dropped.
    hooks.pressFight = [] {
        BattleScene* scene = pvpBattleScene();
        if (auto* hud = scene ? dynamic_cast<BattleGameUILayer*>(scene->getGameUILayer()) : nullptr)
            hud->onFightPressed(nullptr);
    };
    hooks.messageLayer = []() -> BattleMessageLayer* {
        BattleScene* scene = pvpBattleScene();
        return scene ? dynamic_cast<BattleMessageLayer*>(scene->getMessageLayer()) : nullptr;
    };
}

// The arena panel, the card draft and the record screen.
static void installPvpScreenHooks() {
    PvpScreenHooks& hooks = pvpScreenHooks();
    // This helper holds no state and is copied into the hooks below, so they stay valid after this
    // function returns.
    auto player = [] { return CGamePlayerInfoManager::getInstance(); };
    hooks.pvpPassOwned = [player] { return player()->isPvpEntryPaid(); };
    hooks.setPvpPassOwned = [player](bool owned) { player()->setPvpEntryPaid(owned); };
    hooks.setRankScore = [player](int score) { player()->setRankScore(score); };
    hooks.clearFirstMapVisit = [player] { player()->setFirstMapVisit(false); };
    hooks.startReplayBattle = [player](int recordId, const char* record) { CGameBattleFlow::getInstance()->startReplayBattle(recordId, record); };
    hooks.openWebView = [](const char* url) { CGameSceneManager::getInstance()->openWebView(url, false); };
    // False tells the caller that there was no bar and that the landed callback was not handed on,
    // so nothing here will call it.
    hooks.flyReward = [](const CCPoint& from, int itemType, int cardId, int itemId, int count, CCObject* target,
                         SEL_CallFunc landed) {
        CGamePlayerInfoLayer* bar = CGameSceneManager::sharedPlayerInfoLayer();
        if (!bar) return false;
        bar->flyReward(from, itemType, cardId, itemId, count, target, landed);
        return true;
    };
}

void installClientSeams() {
    installClientServices();
    installBattleShellHooks();
    installLibraryHooks();
    CGameSceneManager::setWelcomeSceneMaker([] { return WelcomeScene::scene(); });
    // The return type is spelled out so that the lambda yields the base scene pointer instead of
    // BattleScene*.
    CGameBattleFlow::setBattleSceneSource([]() -> cocos2d::CCScene* { return BattleScene::getInstance(); });
    installPvpMatchHooks();
    installPvpScreenHooks();
    CGamePurgeSteps::setDefaultsBinder(&CGamePurgeSteps::bindDefaults);
    CGameChatDataManager::installPomeloSink();
    BattleScene::addViewInstaller(&BossSprite::installCreator);
    // Gains noted by the home data go straight into the player's counters under the same type and
    // count.
    HomeData::setPlayerGain(
        [](int type, int count) { CGamePlayerInfoManager::getInstance()->gainCounter(type, count); });
    installMapViews();
    // Assigned after installMapViews, so this assignment has the last word on the entry during
    // installation.
    mapViewSeams().pvpPanel = [](MapDungeonArea* entrance) -> cocos2d::CCLayer* {
        return PVPDungeonLayer::create(entrance);
    };
}
