// The hub's start-up chain: when the world map is ready, the level-up overlay when due, then one
// daily popup or one tutorial step at a time; each popup calls runMapGuides again as it closes.
#include "GameMapLayer.h"
#include "MapScene.h"
#include "gamedata/StaticConstants.h"
#include "services/Services.h"
#include "home/HomeData.h"
#include "map/model/MapDungeonRegistry.h"
#include "net/CGameTrackManager.h"
#include "player/CGamePlayerInfoManager.h"
#include "player/NotifyManager.h"
#include "session/CGameSceneManager.h"
#include "session/CGameSettingDataManager.h"
#include "player/FTUEManager.h"
#include "ui/CGameNormalButton.h"

USING_NS_CC;

namespace {

// The level-up branch of onMapReady sends this event with the level reached as its text value.
constexpr int kLevelUpTrackEvent = 12;
constexpr int kWildDungeon = 18;

// Tutorial introductions of home features, each once the feature has unlocked.
struct FeatureStep {
    int feature;
    const char* step;
};
// Order matters: runMapGuides walks the rows from the top and gives the first one no callback,
// while the later ones report back to placeMenuGuidesAfterStep.
constexpr FeatureStep kFeatureSteps[] = {
    {2, "kFTUE_Intro_Produce_Training_Click"}, {3, "kFTUE_Intro_Rune"}, {5, "kFTUE_heroroad_1"},
    {4, "kFTUE_Intro_Recipe"}, {303, "kFTUE_Intro_Auction"}, {203, "kFTUE_Intro_Battle_Team_1"},
};

bool allowed(const char* step) {
    return FTUEManager::isActionAllowed(1, step);
}

}  // namespace

// Reaches showDailyPopups by one of two routes, directly or as the callback handed to the level-up
// overlay, so the popups wait for the overlay. The overlay is due when an earlier level was
// recorded and lies below the present one: last seen 4 at level 6 announces levels 5 to 6. With
// nothing recorded (below 1) it is skipped.
void MapScene::onMapReady() {
    CGamePlayerInfoManager* player = CGamePlayerInfoManager::getInstance();
    int level = player->getLevel();
    int lastSeen = getLastSeenLevel();
    if (lastSeen >= 1 && lastSeen < level) {
        CGameSceneManager::getInstance()->showLevelUp(lastSeen + 1, level, this,
                                                      callfunc_selector(MapScene::showDailyPopups));
        CGameTrackManager::getInstance()->trackEvent(kLevelUpTrackEvent,
                                                     CCString::createWithFormat("%d", level));
        GameMapLayer::setDungeonFocus(false);
    } else {
        showDailyPopups();
    }
    // Recorded on both routes without waiting for the overlay to close, so the next onMapReady
    // compares against this level and does not announce it twice.
    setLastSeenLevel(level);
    FTUEManager* ftue = FTUEManager::getInstance();
    MapDungeonArea* wild = MapDungeonRegistry::getInstance()->findDungeon(kWildDungeon);
    // The 5 is the number of step names that follow and has to change with the list. The wild
    // dungeon may be missing from the registry, hence the null test before isUnlocked.
    if (ftue->canRunAnyStep(5, "kFTUE_Go_Chapter_1_Battle_3_Click", "kFTUE_PVP_1_Click",
                            "kFTUE_Intro_Mijing_Icon_Click", "kFTUE_Trigger_PVP_1", "kFTUE_Intro_World_Boss_1") ||
        (wild && wild->isUnlocked() && ftue->canRunStep("kFTUE_Intro_Wild_Icon_Click")))
        closeMenu();
}

void MapScene::showDailyPopups() {
    CGamePlayerInfoManager* player = CGamePlayerInfoManager::getInstance();
    CGameSceneManager* scenes = CGameSceneManager::getInstance();
    CGameSettingDataManager* settings = CGameSettingDataManager::getInstance();
    FTUEManager* ftue = FTUEManager::getInstance();
    if (NotifyManager::getInstance()->getBadgeCount("notify_notice") != 0) player->setNewsPending(true);
    int level = player->getLevel();
    // While the sign-in's own tutorial step can run, the sign-in is left to runMapGuides, which
    // requests it under that step. News pending at the same time is remembered in newsAfterSignIn
    // and requested on a later pass of the guides.
    if (level > 3 && player->getDayFirstLogin() && !ftue->canRunStep("kFTUE_Tip_Task_1") && !ftue->isRunning()) {
        if (player->isNewsPending()) newsAfterSignIn = true;
        scenes->showLoading();
        settings->requestSignIn();
    } else if (level > 3 && player->isNewsPending() && player->isNewsOnce() && allowed("kFTUEMAX")) {
        scenes->showLoading();
        player->setNewsPending(false);
        settings->requestNews();
    } else {
        runMapGuides();
    }
    // Cleared whichever branch ran, so another call does not repeat the sign-in or the news unless
    // the flags are set anew.
    player->setDayFirstLogin(0);
    player->setNewsOnce(false);
}

// Made to be run repeatedly: each pass starts what is due and leaves the rest to the next. On a
// first login at level 10 with news waiting, showDailyPopups requests the sign-in; the pass after
// it gets down to the news request and clears both news flags, so the pass after that finds
// nothing left to request.
void MapScene::runMapGuides() {
    CGamePlayerInfoManager* player = CGamePlayerInfoManager::getInstance();
    CGameSceneManager* scenes = CGameSceneManager::getInstance();
    CGameSettingDataManager* settings = CGameSettingDataManager::getInstance();
    FTUEManager* ftue = FTUEManager::getInstance();
    if (isPanelOpen() && Services::hub().state().infoBarLayoutValid && mapLayer) mapLayer->closePanel();
    int level = player->getLevel();
    if (!menuOpen && !isPanelOpen() && !settings->isNoticeOpen()) {
        bool first = true;
        // Rows whose feature unlocks above the player's level are passed over. The first flag
        // falls after row one even if that row was passed over, so it marks the row and not the
        // first step started.
        for (const FeatureStep& row : kFeatureSteps) {
            if (level >= HomeData::getMachineUnlockLevel(row.feature))
                ftue->startStep(row.step, first ? nullptr : this,
                                first ? nullptr : callfuncO_selector(MapScene::placeMenuGuidesAfterStep),
                                CCPointZero);
            first = false;
        }
    }
    if (ftue->startAnyStep(mapLayer, callfuncO_selector(GameMapLayer::onStepDone), 2,
                           "kFTUE_Intro_Produce_Group_Click", "kFTUE_Intro_Trade_Gacha") &&
        ftue->isCurrentStep("kFTUE_Intro_Produce_Group_Click"))
        closeMenu();
    if (!menuOpen && !isPanelOpen()) {
        // Only the scroll is started here. The row is not handed on, so onMapFocusDone looks it up
        // again once the map has arrived and starts its step then.
        if (const GameMapLayer::EntranceTutorial* row = GameMapLayer::nextEntranceTutorial()) {
            if (mapLayer)
                mapLayer->scrollToDungeon(row->dungeonId, true, this, callfunc_selector(MapScene::onMapFocusDone));
            ftue->setLocked(true);
        }
    }
    if (level > 4) {
        for (CGameNormalButton* button : {socialButton, eventButton})
            if (button) unlockSideButton(button);
    }
    // The third second-group slot's threshold of cleared levels.
    if (allowed("kFTUEMAX") &&
        player->getMaxClearedLevelId() >= StaticConstants::intOf("second_group_index_3")) {
        // Ends the whole pass, so an open menu also holds back the sign-in and the news below.
        if (menuOpen) return;
        if (!isPanelOpen()) ftue->startStep("kFTUE_Intro_Produce_Group2_Click", nullptr, nullptr, CCPointZero);
    }
    if (menuOpen) return;
    if (!settings->isNoticeOpen() && !isPanelOpen() && ftue->canRunStep("kFTUE_Go_Chapter_1_Battle_3_Click"))
        ftue->startStep("kFTUE_Go_Chapter_1_Battle_3_Click", nullptr, nullptr, CCPointZero);
    // The sign-in that showDailyPopups held back. Setting newsAfterSignIn makes the news follow
    // even if none was pending, and the return keeps both requests from going out in one pass.
    if (ftue->canRunStep("kFTUE_Tip_Task_1") && !ftue->isRunning()) {
        newsAfterSignIn = true;
        scenes->showLoading();
        player->setDayFirstLogin(0);
        settings->requestSignIn();
        return;
    }
    if ((newsAfterSignIn || player->isNewsPending()) && allowed("kFTUEMAX")) {
        // Dropped before the level test, so at level 3 or below the reminder lapses without a
        // request.
        newsAfterSignIn = false;
        if (level > 3) {
            scenes->showLoading();
            player->setNewsPending(false);
            settings->requestNews();
        }
    }
}

void MapScene::onMapFocusDone() {
    if (const GameMapLayer::EntranceTutorial* row = GameMapLayer::nextEntranceTutorial())
        FTUEManager::getInstance()->startStep(row->step, nullptr, nullptr, CCPointZero);
}
