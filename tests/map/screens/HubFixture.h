#pragma once
// The map hub over a small database of its own (unlock levels of the hub's features, the
// dungeons' unlock experience) and a tutorial tree with a step to hold running, then the corps
// item's pointer step after it; the HTTP
// manager records requests and answers none.
#include <filesystem>
#include <fstream>
#include <string>

#include "support/LoginFixture.h"
#include "home/HomeData.h"
#include "map/screens/GameMapLayer.h"
#include "map/screens/MapScene.h"
#include "net/CGameHttpActionTable.h"
#include "net/CGameServerEventManager.h"
#include "net/CGameTrackManager.h"
#include "player/NotifyManager.h"
#include "session/CGameSceneManager.h"
#include "player/FTUEManager.h"
#include "services/Services.h"
#include "social/CGameFriendDataManger.h"
#include "ui/CGameFloatNoticeLayer.h"

namespace maptest {

// Unlock levels: the Produce training (2) at level 3; Social 3 at level 5, 4 at 60 (a later
// update), 5 at 999 (maintenance); the notice and event buttons at 3; the rest at 1.
inline std::string hubSql() {
    std::string sql = apptest::playerStateSql();
    sql = sql.substr(0, sql.find("CREATE TABLE LevelMachine"));
    return sql + "CREATE TABLE Localizable(Key TEXT PRIMARY KEY, Value TEXT);" +
           "CREATE TABLE LevelMachine(mid INTEGER, level INTEGER);INSERT INTO LevelMachine VALUES "
           "(1,1),(2,3),(3,1),(4,1),(5,1),(201,1),(202,1),(203,5),(204,60),(205,999),(301,1),(302,1),"
           "(303,1),(304,1),(305,1),(306,1),(401,1),(402,3),(403,1),(405,1);"
           "CREATE TABLE Dungeons(ID INTEGER PRIMARY KEY, UnlockExp INTEGER);"
           "INSERT INTO Dungeons VALUES (1,0),(2,100),(18,0);";
}

inline const char* hubTutorialTree() {
    return R"([{"ftue_id": "ftue_root", "type": "", "tag": "0", "parent_id": "", "resume": "-1", "level": "0",
  "ui_type": "9", "children": [
   {"ftue_id": "kFTUE_Hub_Hold", "parent_id": "ftue_root", "resume": "-1", "level": "0", "ui_type": "9",
    "children": [
     {"ftue_id": "kFTUE_Intro_Battle_Team_3", "parent_id": "kFTUE_Hub_Hold", "resume": "-1", "ui_type": "9"}
    ]},
   {"ftue_id": "kFTUE_Hub_Spare", "parent_id": "ftue_root", "resume": "-1", "level": "0", "ui_type": "9"}
  ]}])";
}

class HubTest : public apptest::LoginTest {
protected:
    void SetUp() override {
        LoginTest::SetUp();
        namespace fs = std::filesystem;
        CGameSceneDataManager::destroyInstance();
        fs::remove(m_root / "res" / "qor.db");
        std::string error;
        ASSERT_TRUE(
            CGameDatabaseWriter::writeFromSql((m_root / "res" / "qor.db").string(), hubSql() + extraSql(), "", &error))
            << error;
        fs::create_directories(m_root / "res" / "Editor");
        std::ofstream(m_root / "res" / "Editor" / "ftue.ftue.json") << tutorialTree();
        root = start();
        setLevel(5);
        // Today has been counted: no silent login joins the requests the tests look at.
        CGameTrackManager::getInstance()->checkActiveDay();
    }
    // Tables a test adds to the hub's database.
    virtual std::string extraSql() const { return ""; }
    // The step tree the tutorial manager reads.
    virtual std::string tutorialTree() const { return hubTutorialTree(); }
    void TearDown() override {
        // The hub leaves the stage while the managers its exit reports to are still there: left
        // to the director's teardown, its exit would make a new scene manager on the old
        // director, whose overlays the next test would then find frozen.
        if (director->getRunningScene()) {
            director->replaceScene(cocos2d::CCScene::create());
            frames(1);
        }
        GameMapLayer::setDungeonFocus(false);
        MapScene::setLastSeenLevel(0);
        FTUEManager::purge();
        NotifyManager::purgeInstance();
        CGameFriendDataManger::purgeInstance();
        HomeData::destroyInstance();
        director->getTouchDispatcher()->removeAllDelegates();
        LoginTest::TearDown();
    }
    // Levels follow experience: 1 at 0, 2 at 100, 3 at 250, 4 at 450, 5 at 700.
    void setLevel(int level) {
        static const int kExp[] = {0, 0, 100, 250, 450, 700};
        player->setExp(kExp[level]);
    }
    // A new hub on stage, entered once.
    MapScene* enterHub(HubPage page = HubPage::None, int dungeonId = -1, int levelIndex = -1) {
        MapScene* hub = MapScene::create();
        Services::hub().state().pending = {page, dungeonId, levelIndex};
        manager->replaceScene(hub, -1);
        frames(2);
        return hub;
    }
    // "module/action" of the request sent last; empty when none was.
    std::string lastRequest() const {
        const CGameHttpAction* row = CGameHttpActionTable::find(http->getLastOptcode());
        return row ? std::string(row->module) + "/" + row->action : "";
    }
    CGameFloatNoticeLayer* notices() const { return manager->getFloatNoticeLayer(); }
    cocos2d::CCScene* root = nullptr;
    cocos2d::CCScene* topScene() const {
        const auto& stack = manager->getSceneStack();
        return stack.empty() ? nullptr : stack.back();
    }
};

}  // namespace maptest
