#pragma once
// The home base over a small database of its own: the items' tables, player levels, the machines'
// unlock levels (all at level 1, the auction at 3), the place prices and the speed of finishing
// early; a player at level 5 with three idle hero cards. The HTTP manager records requests and
// answers none.
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>

#include "ItemsFixture.h"
#include "app/ClientServices.h"
#include "support/LoginFixture.h"
#include "home/HomeData.h"
#include "home/HomeScene.h"
#include "player/CGamePlayerInfoManager.h"
#include "player/FTUEManager.h"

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

class HomeSceneTest : public apptest::LoginTest {
protected:
    void SetUp() override {
        LoginTest::SetUp();
        // Other suites of this binary install services of their own.
        installClientSeams();
        CGameSceneDataManager::destroyInstance();
        std::filesystem::remove(m_root / "res" / "qor.db");
        std::string error;
        ASSERT_TRUE(
            CGameDatabaseWriter::writeFromSql((m_root / "res" / "qor.db").string(), homeSceneSql() + extraSql(), "", &error))
            << error;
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
    // Rows a suite adds to the home tables.
    virtual std::string extraSql() { return {}; }
    void TearDown() override {
        HomeData::destroyInstance();
        director->getTouchDispatcher()->removeAllDelegates();
        if (m_ownTutorial) FTUEManager::purge();
        LoginTest::TearDown();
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
        manager->replaceScene(scene, -1);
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
};

}  // namespace hometest
