// The world map over the sample map 1: its strip and entrances, drags, flings and taps sent
// through the view, zooming into a dungeon and out, the panel of each dungeon type, the markers
// at the screen edges and the badges, and the tutorial chains driven by a small step tree.
#include <cmath>
#include <filesystem>

#include "support/SceneTestSupport.h"
#include "gamedata/text/TranslationDirector.h"
#include "map/model/MapDungeonLoader.h"
#include "map/model/MapDungeonRegistry.h"
#include "map/screens/BossDungeonLevelLayer.h"
#include "map/screens/DungeonLevelsLayer.h"
#include "map/screens/GameMapAmbience.h"
#include "map/screens/GameMapLayer.h"
#include "map/screens/WildeDungeonLevelLayer.h"
#include "player/CGameNotification.h"
#include "player/CGamePlayerInfoManager.h"
#include "player/FTUEManager.h"
#include "player/NotifyManager.h"
#include "support/RecordingServices.h"
#include "support/TestClock.h"
#include "ui/CGameFloatNoticeLayer.h"
#include "ui/CGameNormalButton.h"
#include "ui/SpriteGroup.h"

USING_NS_CC;
namespace fs = std::filesystem;

namespace {

class PvpPanel : public CCLayer {
public:
    CREATE_FUNC(PvpPanel);
};

// The arena's panel of the test's own in place of the client's, and none of the other
// subsystems' pages; the client's other services stay.
struct ArenaPanel : recording::MapViews {
    using MapViews::MapViews;
    CCLayer* pvpPanel(MapDungeonArea*) override { return PvpPanel::create(); }
};

struct ArenaPanelPages : recording::CallLog {
    ArenaPanelPages() : m_client(Services::installed()) {
        Services::Set set = m_client;
        recording::put(set, shopPages);
        recording::put(set, corpsPages);
        recording::put(set, mail);
        recording::put(set, gacha);
        recording::put(set, journey);
        recording::put(set, categoryPicker);
        recording::put(set, rewards);
        recording::put(set, mapViews);
        recording::put(set, notices);
        Services::install(set);
    }
    ~ArenaPanelPages() { Services::install(m_client); }

    recording::ShopPages shopPages{*this};
    recording::CorpsPages corpsPages{*this};
    recording::Mail mail{*this};
    recording::Gacha gacha{*this};
    recording::Journey journey{*this};
    recording::CategoryPicker categoryPicker{*this};
    recording::Rewards rewards{*this};
    ArenaPanel mapViews{*this};
    recording::Notices notices{*this};

private:
    Services::Set m_client;
};

class WorldMapTest : public apptest::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        // The sample resources with a step tree of the test's own.
        m_root = fs::temp_directory_path() / ("qor_world_map_" + std::to_string(::getpid()));
        fs::remove_all(m_root);
        fs::copy(QOR_SOURCE_DIR "/data/resources", m_root, fs::copy_options::recursive);
        fs::copy_file(QOR_TEST_FIXTURES "/map/ftue/ftue.ftue.json", m_root / "Editor" / "ftue.ftue.json",
                      fs::copy_options::overwrite_existing);
        CCFileUtils::sharedFileUtils()->setResourceRoot(m_root.string() + "/");
        scene = start();
        // Touches read a clock of the test's own: a fling's last move and end share a millisecond.
        testsupport::installClock([] { return 5000.0; });
        player = CGamePlayerInfoManager::getInstance();
        ftue = FTUEManager::getInstance();
        loadMapDungeons(1);
        player->buildDungeonProgress(1);
    }
    void TearDown() override {
        GameMapLayer::setDungeonFocus(false);
        testsupport::uninstallClock();
        FTUEManager::purge();
        NotifyManager::purgeInstance();
        MapDungeonRegistry::purge();
        CGamePlayerInfoManager::purge();
        SceneTest::TearDown();
        fs::remove_all(m_root);
    }
    GameMapLayer* makeMap() {
        map = GameMapLayer::create();
        scene->addChild(map, 0, 100);
        frames(1);
        return map;
    }
    void winLevels(int dungeonId) {
        for (LevelProgress& level : player->findDungeonProgress(dungeonId)->levels) level.rank = 1;
    }
    void touch(CCTouchPhase phase, float x, float y) {
        int id = 1;
        float vy = 768 - y;
        CCEGLView* view = CCEGLView::sharedOpenGLView();
        if (phase == kCCTouchPhaseBegan) view->handleTouchesBegin(1, &id, &x, &vy);
        if (phase == kCCTouchPhaseMoved) view->handleTouchesMove(1, &id, &x, &vy);
        if (phase == kCCTouchPhaseEnded) view->handleTouchesEnd(1, &id, &x, &vy);
    }
    void drag(float x1, float x2, float y) {
        touch(kCCTouchPhaseBegan, x1, y);
        touch(kCCTouchPhaseMoved, x2, y);
        touch(kCCTouchPhaseEnded, x2, y);
    }
    // An entrance's point on screen.
    CCPoint entrancePoint(int dungeonId) { return map->mapToLayer(map->getEntrance(dungeonId)->getPosition()); }
    CCPoint dungeonPoint(int dungeonId) {
        return map->mapToLayer(MapDungeonRegistry::getInstance()->findDungeon(dungeonId)->position);
    }
    void finish(const char* step) { ftue->finishStep(step, false); }

    fs::path m_root;
    CCScene* scene = nullptr;
    GameMapLayer* map = nullptr;
    CGamePlayerInfoManager* player = nullptr;
    FTUEManager* ftue = nullptr;
};

TEST_F(WorldMapTest, MapOneBuildsItsStripAndEntrances) {
    makeMap();
    EXPECT_EQ(1, map->getMapId());
    EXPECT_EQ(18u, map->getTileStrip()->getItems()->count());
    // The strip is as high as the window: map and screen points coincide.
    EXPECT_FLOAT_EQ(1, map->getMapScale());
    EXPECT_EQ(9u, map->getHitList()->count());
    for (int id : {1, 2, 3, 4, 5, 6, 7, 18, 19}) ASSERT_NE(nullptr, map->getEntrance(id)) << id;
    EXPECT_EQ(CCPoint(220, 270), map->getEntrance(1)->getPosition());
    // Dungeon 2 waits for dungeon 1 and has its lock hint; dungeon 1 is open.
    EXPECT_EQ(nullptr, map->getEntrance(1)->getChildByTag(3));
    EXPECT_NE(nullptr, map->getEntrance(2)->getChildByTag(3));
    EXPECT_EQ(map->getEntrance(1), map->getContainer()->getChildByTag(1));
    EXPECT_EQ(1, map->getCurrentDungeon()->dungeonId);
    EXPECT_NE(nullptr, map->getCurrentLevelMarker());
}

TEST_F(WorldMapTest, TheMiddleTilesChangeAfterLevel84) {
    CCTextureCache* cache = CCTextureCache::sharedTextureCache();
    for (int cleared : {83, 84}) {
        player->setMaxClearedLevelId(cleared);
        GameMapLayer* layer = GameMapLayer::create();
        auto* tile = static_cast<CCSprite*>(layer->getTileStrip()->getItems()->objectAtIndex(9));
        EXPECT_EQ(cache->addImage(cleared == 84 ? "Map/Map1/10_2.png" : "Map/Map1/10.png"), tile->getTexture());
    }
}

TEST_F(WorldMapTest, FiftyPointsIsATapFiftyOneADrag) {
    makeMap();
    // Over the sea at the bottom, away from every entrance.
    drag(600, 650, 40);
    EXPECT_FALSE(map->isInertiaRunning());
    EXPECT_EQ(0, map->getContainer()->getPositionX());  // the strip's left end stays put
    drag(600, 549, 40);
    EXPECT_TRUE(map->isInertiaRunning());
    EXPECT_FLOAT_EQ(-51, map->getContainer()->getPositionX());
    // A fling ended in the millisecond of its last move: 3000 whatever its direction.
    EXPECT_FLOAT_EQ(3000, map->getFlingSpeed());
    EXPECT_FLOAT_EQ(3000, map->getDeceleration());
    seconds(1);
    EXPECT_FALSE(map->isInertiaRunning());
    EXPECT_LT(map->getContainer()->getPositionX(), -51);
}

TEST_F(WorldMapTest, DraggingNeverLeavesAGapAtEitherEnd) {
    makeMap();
    const float minX = 1024 - map->getTileStrip()->getContentSize().width;
    EXPECT_EQ(CCPoint(0, 0), map->clampPosition(ccp(30, 0)));
    EXPECT_EQ(CCPoint(minX, 0), map->clampPosition(ccp(minX - 200, 0)));
    for (int i = 0; i < 40; ++i) drag(1000, 100, 40);
    EXPECT_FLOAT_EQ(minX, map->getContainer()->getPositionX());
}

TEST_F(WorldMapTest, ATapZoomsIntoADungeonAndTheNextTapZoomsOut) {
    player->setExp(100);
    makeMap();
    const CCPoint before = map->getContainer()->getPosition();
    const CCPoint at = dungeonPoint(3);
    touch(kCCTouchPhaseBegan, at.x, at.y);
    touch(kCCTouchPhaseEnded, at.x, at.y);
    EXPECT_TRUE(map->isPanelOpen());
    EXPECT_TRUE(map->isTouchLocked());
    auto* panel = dynamic_cast<WildeDungeonLevelLayer*>(scene->getChildByTag(GameMapLayer::kPanelTag));
    ASSERT_NE(nullptr, panel);
    EXPECT_EQ(3, panel->getDungeon()->dungeonId);
    ASSERT_NE(nullptr, map->getDescPanel());
    ASSERT_NE(nullptr, map->getCloseUp());
    ASSERT_NE(nullptr, map->getCloseUp()->getTexture());
    const unsigned int closeUp = map->getCloseUp()->getTexture()->m_uID;
    EXPECT_FALSE(map->getCurrentLevelMarker()->isVisible());
    seconds(0.6);
    EXPECT_FALSE(map->isTouchLocked());
    // The dungeon sits in the middle of the free area left of the panel, the strip scaled by its zoom.
    EXPECT_EQ(CCPoint((1024 - 485) / 2.0f, 384), map->getContainer()->getPosition());
    EXPECT_FLOAT_EQ(1.5f, map->getContainer()->getScale());
    EXPECT_EQ(CCPoint((1024 - 485) / 2.0f, 0), map->getDescPanel()->getPosition());

    touch(kCCTouchPhaseBegan, 100, 100);
    touch(kCCTouchPhaseEnded, 100, 100);
    EXPECT_FALSE(map->isPanelOpen());
    seconds(0.6);
    EXPECT_EQ(nullptr, scene->getChildByTag(GameMapLayer::kPanelTag));
    EXPECT_EQ(nullptr, map->getDescPanel());
    EXPECT_EQ(nullptr, map->getCloseUp());
    // Its picture, larger than the screen, is no longer kept by the texture cache.
    EXPECT_NE(closeUp, CCTextureCache::sharedTextureCache()->addImage("Map/Map1/map_big_3.jpg")->m_uID);
    EXPECT_EQ(0, map->getSelectedDungeon());
    EXPECT_EQ(before, map->getContainer()->getPosition());
    EXPECT_EQ(CCPoint(0, 0), map->getContainer()->getAnchorPoint());
    EXPECT_FLOAT_EQ(1, map->getContainer()->getScale());
    EXPECT_TRUE(map->getCurrentLevelMarker()->isVisible());
    EXPECT_FALSE(map->isTouchLocked());
}

TEST_F(WorldMapTest, ALockedDungeonAnswersWithTheNoticeOnly) {
    makeMap();
    map->handleTap(dungeonPoint(2));
    EXPECT_FALSE(map->isPanelOpen());
    EXPECT_EQ(0, map->getSelectedDungeon());
    EXPECT_EQ(1u, manager->getFloatNoticeLayer()->queuedCount());
    // Outside every outline nothing happens at all.
    map->handleTap(ccp(600, 40));
    EXPECT_FALSE(map->isPanelOpen());
    EXPECT_EQ(1u, manager->getFloatNoticeLayer()->queuedCount());
}

TEST_F(WorldMapTest, EachDungeonTypeOpensItsPanel) {
    ArenaPanelPages pages;
    player->setExp(1000);
    winLevels(1);
    winLevels(2);
    MapDungeonRegistry::getInstance()->findDungeon(6)->unlockExp = 0;
    makeMap();
    GameMapLayer::setDungeonFocus(true);
    struct Case {
        int dungeon;
        bool (*is)(CCNode*);
    } cases[] = {
        {1, [](CCNode* n) { return dynamic_cast<DungeonLevelsLayer*>(n) != nullptr; }},
        {3, [](CCNode* n) { return dynamic_cast<WildeDungeonLevelLayer*>(n) != nullptr; }},
        {4, [](CCNode* n) {
             auto* levels = dynamic_cast<DungeonLevelsLayer*>(n);
             return levels && levels->getTab() == 0;
         }},
        {5, [](CCNode* n) { return dynamic_cast<BossDungeonLevelLayer*>(n) != nullptr; }},
        {6, [](CCNode* n) { return dynamic_cast<PvpPanel*>(n) != nullptr; }},
    };
    for (const Case& c : cases) {
        map->openDungeon(c.dungeon, 102, 1);
        ASSERT_TRUE(map->isPanelOpen()) << c.dungeon;
        CCNode* panel = scene->getChildByTag(GameMapLayer::kPanelTag);
        EXPECT_TRUE(panel && c.is(panel)) << c.dungeon;
        if (c.dungeon == 1) {
            EXPECT_EQ(1, static_cast<DungeonLevelsLayer*>(panel)->getSelectedIndex());
        }
        // Opened without animation: already in place and open to taps.
        EXPECT_FALSE(map->isTouchLocked()) << c.dungeon;
        map->closePanel();
        seconds(0.6);
    }
    map->openDungeon(0, -1, 0);
    EXPECT_FALSE(map->isPanelOpen());
    map->openDungeon(42, -1, 0);  // not a dungeon of the map
    EXPECT_FALSE(map->isPanelOpen());
}

TEST_F(WorldMapTest, OpeningWaitsForTheHubsFocusAndNoTutorial) {
    makeMap();
    map->openDungeon(1, -1, 0);
    EXPECT_FALSE(map->isPanelOpen());
    GameMapLayer::setDungeonFocus(true);
    ASSERT_TRUE(ftue->startStep("kFTUE_PVP_1_Click", nullptr, nullptr, CCPointZero));
    map->openDungeon(1, -1, 0);
    EXPECT_FALSE(map->isPanelOpen());
    // The arena step lets only dungeon 19 open: a tap on any other does nothing at all.
    map->handleTap(dungeonPoint(1));
    EXPECT_FALSE(map->isPanelOpen());
    EXPECT_EQ(nullptr, scene->getChildByTag(GameMapLayer::kPanelTag));
    EXPECT_EQ(1, map->getContainer()->getScale());
}

TEST_F(WorldMapTest, MarkersStayInsideTheWindow) {
    player->setExp(500);
    winLevels(1);
    winLevels(2);
    makeMap();
    // Every normal dungeon is completed: no current-level marker; the supply marker shows.
    EXPECT_EQ(nullptr, map->getCurrentDungeon());
    EXPECT_EQ(nullptr, map->getCurrentLevelMarker());
    CGameNormalButton* supply = map->getSupplyMarker();
    ASSERT_NE(nullptr, supply);
    EXPECT_EQ(4, supply->getTag());
    struct Case {
        float entranceX;
        float markerX;
    } cases[] = {{55, 60}, {1024 - 55, 1024 - 55}, {1024 - 45, 1024 - 60}, {500, 500}};
    for (const Case& c : cases) {
        map->getContainer()->setPositionX(c.entranceX - 940);
        map->placeMarkers();
        EXPECT_FLOAT_EQ(c.markerX, supply->getPositionX()) << c.entranceX;
        EXPECT_FLOAT_EQ(350 + 40, supply->getPositionY());
    }
}

TEST_F(WorldMapTest, TheCurrentLevelMarkerTurnsAtSixtyFromEitherEdge) {
    makeMap();
    CCNode* marker = map->getCurrentLevelMarker();
    ASSERT_NE(nullptr, marker);
    struct Case {
        float entranceX;
        float markerX;
    } cases[] = {{55, 60}, {1024 - 55, 1024 - 60}, {300, 300}};
    for (const Case& c : cases) {
        map->getContainer()->setPositionX(c.entranceX - 220);
        map->placeMarkers();
        EXPECT_FLOAT_EQ(c.markerX, marker->getPositionX()) << c.entranceX;
        EXPECT_NEAR(std::atan((c.markerX - c.entranceX) / 80) * 180 / M_PI, marker->getRotation(), 1e-4);
    }
}

TEST_F(WorldMapTest, BadgesMakeAndRemoveMarkers) {
    player->setExp(800);
    winLevels(1);
    winLevels(2);
    MapDungeonRegistry::getInstance()->addDungeon(MapDungeonArea::create(7, 1, 3, {}));
    makeMap();
    NotifyManager* notify = NotifyManager::getInstance();
    // The boss dungeon (5) is open: the first entry above 0 names the boss marker's picture.
    notify->setMapBadge(4, 2);
    ASSERT_NE(nullptr, map->getBossMarker());
    EXPECT_EQ(5, map->getBossMarker()->getTag());
    EXPECT_EQ(2u, map->getMarkers()->count());  // the boss marker and dungeon 4's badge
    // With a boss marker found, entries at 0 keep their markers.
    notify->setMapBadge(3, 1);
    notify->setMapBadge(4, 0);
    EXPECT_EQ(3u, map->getMarkers()->count());
    // All at 0: every badge marker goes; the boss marker is no badge of its own.
    notify->setMapBadge(3, 0);
    ASSERT_EQ(1u, map->getMarkers()->count());
    EXPECT_EQ(map->getBossMarker(), map->getMarkers()->objectAtIndex(0));
    // A key that is no dungeon makes nothing.
    notify->setMapBadge(77, 0);
    notify->getMapPayload()->wildBadges.clear();
    notify->setMapBadge(77, 3);
    EXPECT_EQ(1u, map->getMarkers()->count());  // only the boss marker
    // The PvP window: its marker shows inside it and hides, kept, outside.
    notify->onPvpWindowOpen();
    CCNode* pvp = map->getChildByTag(7);
    ASSERT_NE(nullptr, pvp);
    EXPECT_TRUE(pvp->isVisible());
    notify->onPvpWindowClose();
    EXPECT_EQ(pvp, map->getChildByTag(7));
    EXPECT_FALSE(pvp->isVisible());
}

TEST_F(WorldMapTest, ALevelUpOpensTheOtherEntrancesAtOnce) {
    winLevels(1);
    makeMap();
    EXPECT_NE(nullptr, map->getEntrance(3)->getChildByTag(3));
    EXPECT_NE(nullptr, map->getEntrance(2)->getChildByTag(3));
    player->setExp(300);
    CCNotificationCenter::sharedNotificationCenter()->postNotification("MSG_LEVEL_UP");
    EXPECT_EQ(nullptr, map->getEntrance(3)->getChildByTag(3));  // the wild dungeon
    EXPECT_NE(nullptr, map->getEntrance(2)->getChildByTag(3));  // a normal one waits for the next map
}

// The task list's close leads to the entrance a tutorial introduces, found by its dungeon's id:
// the sample ids have gaps, and the ranked arena (19) stands in the tenth row.
TEST_F(WorldMapTest, TheEntranceTutorialFindsItsDungeonByIdAndScrollsThere) {
    makeMap();
    ASSERT_FALSE(ftue->isLocked());
    const GameMapLayer::EntranceTutorial* next = GameMapLayer::nextEntranceTutorial();
    ASSERT_NE(nullptr, next);
    EXPECT_EQ(19, next->dungeonId);
    CCNotificationCenter::sharedNotificationCenter()->postNotification("MSG_CLOSE_TASK_LAYER");
    EXPECT_TRUE(ftue->isLocked());
    seconds(1);
    EXPECT_NEAR(512, entrancePoint(19).x, 1);
    // Once its step has run, no entrance is left to introduce.
    ftue->setLocked(false);
    ASSERT_TRUE(ftue->startStep("kFTUE_PVP_1_Click", nullptr, nullptr, CCPointZero));
    finish("kFTUE_PVP_1_Click");
    EXPECT_EQ(nullptr, GameMapLayer::nextEntranceTutorial());
}

TEST_F(WorldMapTest, LevelIntroductionsChainThenOpenTheLevels) {
    makeMap();
    map->handleTap(dungeonPoint(1));
    // The introduction can run: the map zooms in without a panel and starts it after the zoom.
    EXPECT_TRUE(map->isPanelOpen());
    EXPECT_EQ(nullptr, scene->getChildByTag(GameMapLayer::kPanelTag));
    EXPECT_FALSE(ftue->isRunning());
    seconds(0.6);
    ASSERT_TRUE(ftue->isCurrentStep("1010101"));
    finish("1010101");
    ASSERT_TRUE(ftue->isCurrentStep("1010102"));
    finish("1010102");
    EXPECT_NE(nullptr, dynamic_cast<DungeonLevelsLayer*>(scene->getChildByTag(GameMapLayer::kPanelTag)));
    seconds(0.6);
    EXPECT_EQ(CCPoint((1024 - 485) / 2.0f, 384), map->getContainer()->getPosition());
}

TEST_F(WorldMapTest, AChapterEndClosesTheMapAndTheMarkerWalksToTheNewDungeon) {
    player->setExp(300);
    winLevels(1);
    makeMap();  // entering shows the chapter's end at the previous dungeon
    EXPECT_EQ(2, map->getCurrentDungeon()->dungeonId);
    EXPECT_EQ(1, map->getPreviousDungeon()->dungeonId);
    EXPECT_EQ(1, map->getSelectedDungeon());
    ASSERT_TRUE(ftue->isCurrentStep("kFTUE_Chapter_End_1"));
    finish("kFTUE_Chapter_End_1");
    ASSERT_TRUE(ftue->isCurrentStep("kFTUE_Chapter_End_2"));
    finish("kFTUE_Chapter_End_2");
    // The chain's end zooms out; then the unlock talk and the marker's walk.
    EXPECT_FALSE(map->isPanelOpen());
    seconds(0.6);
    ASSERT_TRUE(ftue->isCurrentStep("kFTUE_Unlock_Talk_2"));
    CCNode* marker = map->getCurrentLevelMarker();
    EXPECT_EQ(entrancePoint(1) + ccp(0, 40), marker->getPosition());
    finish("kFTUE_Unlock_Talk_2");
    ASSERT_TRUE(ftue->isCurrentStep("kFTUE_Unlock_Walk_2"));
    EXPECT_TRUE(map->isMoving());
    seconds(0.9);  // the scroll to the middle of the two entrances
    EXPECT_FALSE(map->isMoving());
    seconds(1.1);
    EXPECT_EQ(entrancePoint(2) + ccp(0, 40), marker->getPosition());
    seconds(1.5);
    EXPECT_FALSE(ftue->isRunning());
    EXPECT_EQ("kFTUE_Unlock_Walk_2", ftue->getCompletedStep("kFTUE_Unlock_Walk_2"));
    EXPECT_FALSE(ftue->isLocked());
}

TEST_F(WorldMapTest, TheAmbienceKeepsItsWalkersAndItsClouds) {
    makeMap();
    auto* ambience = static_cast<GameMapAmbience*>(map->getAmbientLayer()->getChildByTag(GameMapAmbience::kTag));
    ASSERT_NE(nullptr, ambience);
    auto count = [this](int tag) {
        int n = 0;
        CCObject* o = nullptr;
        CCARRAY_FOREACH(map->getAmbientLayer()->getChildren(), o) n += static_cast<CCNode*>(o)->getTag() == tag;
        return n;
    };
    for (int i = 0; i < 8; ++i) {
        seconds(12);
        EXPECT_EQ(GameMapAmbience::kVillageWalkers, count(GameMapAmbience::kVillageWalkerTag));
        EXPECT_EQ(GameMapAmbience::kHarbourWalkers, count(GameMapAmbience::kHarbourWalkerTag));
    }
    EXPECT_GT(ambience->getRainCloudsMade(), 0);
}

TEST_F(WorldMapTest, AFestivalMakesNoRain) {
    player->setFestival(1);
    makeMap();
    auto* ambience = static_cast<GameMapAmbience*>(map->getAmbientLayer()->getChildByTag(GameMapAmbience::kTag));
    seconds(45);
    EXPECT_EQ(0, ambience->getRainCloudsMade());
    EXPECT_EQ(6, ambience->getSnowCloudsMade());
}

}  // namespace
