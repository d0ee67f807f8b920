#pragma once
// The home base over a small database of its own: the items' tables, player levels, the machines'
// unlock levels (all at level 1, the auction at 3), the place prices and the speed of finishing
// early; a player at level 5 with three idle hero cards. The services are recording fakes, the
// tutorial gate asks the tutorial manager, and the HTTP manager records requests and answers none
// (the discard port) unless a test points it at a server.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <optional>
#include <string>
#include <thread>

#include <unistd.h>

#include "ItemsFixture.h"
#include "ScreenTest.h"
#include "cocos-ext.h"
#include "net/PeerSteps.h"
#include "support/FixedHttp.h"
#include "device/DeviceInfo.h"
#include "support/TestFolder.h"
#include "gamedata/CGameJsonHelper.h"
#include "gamedata/CGameSceneDataManager.h"
#include "home/HomeData.h"
#include "home/HomeScene.h"
#include "home/MachineRecipe.h"
#include "map/model/MapDungeonArea.h"
#include "map/model/MapDungeonRegistry.h"
#include "net/CGameHttpSettings.h"
#include "net/CGamePomeloManager.h"
#include "net/CGameSceneHttpManager.h"
#include "player/CGamePlayerInfoManager.h"
#include "player/FTUEManager.h"
#include "player/NotifyManager.h"
#include "player/PushService.h"
#include "ui/TutorialGate.h"

namespace hometest {

inline std::string homeSceneSql() {
    return std::string(homeItemsSql()) +
           "INSERT INTO LevelMachine VALUES (1,1),(2,1),(3,1),(4,1),(5,1),(6,1),(7,1),(8,1),(303,3);"
           "INSERT INTO StaticData VALUES ('machine_4','300',NULL),('machine_speed','60',NULL),"
           "('config_user_maxLevel','5',NULL),('energy_max','10',NULL),('energy_recover_time','300',NULL);"
           "CREATE TABLE UserLevExp(Lev INTEGER PRIMARY KEY, LevExp INTEGER, energy INTEGER);"
           "INSERT INTO UserLevExp VALUES (1,100,10),(2,250,10),(3,450,10),(4,700,10),(5,1000,10);"
           "CREATE TABLE PVPRewardData(level INTEGER, min_score INTEGER);"
           "INSERT INTO PVPRewardData VALUES (0,0);";
}

// The widgets ask the tutorial manager, as in the game.
struct TutorialManagerGate : TutorialGate {
    bool isActionAllowed() override { return FTUEManager::isActionAllowed(0); }
    void finishStep(const char* id) override { FTUEManager::getInstance()->finishStep(id, false); }
};

// The player's state and the HTTP manager over a folder of the test's own, on recording services.
class PlayerScreenTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        m_root = testsupport::testFolder("qor_home_");
        ASSERT_TRUE(testsupport::useTestFolder(m_root, databaseSql()));
        m_previousGate = TutorialGate::current();
        TutorialGate::install(&m_gate);
        player = CGamePlayerInfoManager::getInstance();
        testsupport::useDiscardPortHttp();
        DeviceInfo::getInstance()->setDeviceId("dev-1");
        http = CGameSceneHttpManager::getInstance();
        MapDungeonRegistry* registry = MapDungeonRegistry::getInstance();
        registry->registerDungeon(MapDungeonArea::create(1, 1, 1, {101, 102, 103}));
        registry->registerDungeon(MapDungeonArea::create(3, 1, 2, {}));
    }
    void TearDown() override {
        drainRequests();
        CGameSceneHttpManager::purgeInstance();
        MapDungeonRegistry::purge();
        CGamePomeloManager::purgeInstance();
        NotifyManager::purgeInstance();
        PushService::purge();
        CGamePlayerInfoManager::purge();
        TutorialGate::install(m_previousGate);
        ScreenTest::TearDown();
        CGameSceneDataManager::destroyInstance();
        DeviceInfo::purge();
        CGameHttpSettings::reset();
        cocos2d::CCUserDefault::purgeSharedUserDefault();
        cocos2d::CCFileUtils::purgeFileUtils();
        std::filesystem::remove_all(m_root);
    }
    // The static data the test's database is written from.
    virtual std::string databaseSql() = 0;
    // Every request holds its caller until its reply is handled: the refused ones are let
    // through before the managers go, so nothing outlives the test.
    void drainRequests() {
        nettest::letRequestsThrough([this] { director->mainLoop(); });
    }
    static cocos2d::CCDictionary* parse(const std::string& json) { return CGameJsonHelper::parseDictionary(json); }
    std::string lastAction() const { return std::to_string(http->getLastOptcode()); }
    std::string lastParam(const char* key) const {
        cocos2d::CCDictionary* p = http->getLastParams();
        return p ? p->valueForKey(key)->getCString() : "";
    }
    // The scene shown in place of the running one from the next frame.
    void replaceScene(cocos2d::CCScene* scene) { director->replaceScene(scene); }

    CGamePlayerInfoManager* player = nullptr;
    CGameSceneHttpManager* http = nullptr;
    std::filesystem::path m_root;

private:
    TutorialManagerGate m_gate;
    TutorialGate* m_previousGate = nullptr;
};

// The journey's machine belongs to the map above the home base: a potion machine stands in for it,
// and the last one made is kept to be found on the screen.
class JourneyStandIn : public recording::Journey {
public:
    using Journey::Journey;
    MachineBase* createJourneyMachine(HomeMachine*) override {
        note("createJourneyMachine");
        made = MachineRecipePotion::create(nullptr, 7);
        return made;
    }
    MachineBase* made = nullptr;
};

class HomeSceneTest : public PlayerScreenTest {
protected:
    void SetUp() override {
        PlayerScreenTest::SetUp();
        if (HasFatalFailure()) return;
        journey.emplace(*services);
        services->use(*journey);
        CGameJsonHelper::getInstance()->loadStaticData();
        root = start();
        setLevel(5);
        player->setItemBagSize(40);
        player->setCardBagSize(30);
        HomeData* home = HomeData::getInstance();
        home->setCards(CGameJsonHelper::parseArray(
            R"([{"id":"1","cid":"11","level":"5"},{"id":"2","cid":"12","level":"7"},{"id":"3","cid":"13","level":"9"}])"));
        home->setProfession(6, 150);
    }
    std::string databaseSql() override { return homeSceneSql() + extraSql(); }
    // Rows a suite adds to the home tables.
    virtual std::string extraSql() { return {}; }
    void TearDown() override {
        HomeData::destroyInstance();
        director->getTouchDispatcher()->removeAllDelegates();
        if (m_ownTutorial) FTUEManager::purge();
        PlayerScreenTest::TearDown();
    }
    // The tutorial over a tree of these steps (each a group of its own, open at any level, kept
    // on the device and shown without a guide), read anew from this test's resources.
    void tutorialOf(std::initializer_list<const char*> steps) {
        const std::string root = cocos2d::CCFileUtils::sharedFileUtils()->getResourceRoot();
        std::filesystem::create_directories(root + "Editor");
        std::ofstream tree(root + "Editor/ftue.ftue.json");
        tree << R"([{"ftue_id": "ftue_root", "parent_id": "", "ui_type": "9", "children": [)";
        // A group is a child of a branching step: the root has another group besides.
        tree
            << R"({"ftue_id": "kFTUE_Other", "parent_id": "ftue_root", "level": "0", "ui_type": "9", "local": "1"})";
        const char* comma = ",";
        for (const char* id : steps) {
            tree << comma << R"({"ftue_id": ")" << id
                 << R"(", "parent_id": "ftue_root", "level": "0", "ui_type": "9", "local": "1"})";
            comma = ",";
        }
        tree << "]}]";
        tree.close();
        FTUEManager::purge();
        m_ownTutorial = true;
    }
    // The tutorial at one step of its own tree: that step runs.
    bool runTutorialStep(const char* step) {
        tutorialOf({step});
        return FTUEManager::getInstance()->startStep(step, nullptr, nullptr, cocos2d::CCPointZero);
    }
    bool m_ownTutorial = false;
    // Levels follow experience: 1 at 0, 2 at 100, 3 at 250, 4 at 450, 5 at 700.
    void setLevel(int level) {
        static const int kExp[] = {0, 0, 100, 250, 450, 700};
        player->setExp(kExp[level]);
    }
    // The home screen of a kind on its own running scene.
    HomeScene* open(int kind) {
        cocos2d::CCScene* scene = cocos2d::CCScene::create();
        HomeScene* screen = HomeScene::create(kind);
        scene->addChild(screen);
        replaceScene(scene);
        frames(2);
        return screen;
    }
    void touch(cocos2d::CCTouchPhase phase, float x, float y, int id = 1) {
        cocos2d::CCEGLView* view = cocos2d::CCEGLView::sharedOpenGLView();
        float vx = x, vy = 768 - y;
        switch (phase) {
            case cocos2d::kCCTouchPhaseBegan: view->handleTouchesBegin(1, &id, &vx, &vy); break;
            case cocos2d::kCCTouchPhaseMoved: view->handleTouchesMove(1, &id, &vx, &vy); break;
            case cocos2d::kCCTouchPhaseEnded: view->handleTouchesEnd(1, &id, &vx, &vy); break;
            case cocos2d::kCCTouchPhaseCancelled: view->handleTouchesCancel(1, &id, &vx, &vy); break;
        }
    }
    // A finger from (x1, y) to (x2, y) in steps, lifted there.
    void swipe(float x1, float x2, float y) {
        touch(cocos2d::kCCTouchPhaseBegan, x1, y);
        for (int i = 1; i <= 4; ++i) touch(cocos2d::kCCTouchPhaseMoved, x1 + (x2 - x1) * i / 4, y);
        touch(cocos2d::kCCTouchPhaseEnded, x2, y);
    }
    cocos2d::CCScene* root = nullptr;
    std::optional<JourneyStandIn> journey;
};

}  // namespace hometest
