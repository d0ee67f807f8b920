#pragma once
// The PvP screens on a running scene of their own over a small database (the player's levels, tier
// rewards, reward heads), the player at level 5, every service a recording fake: the overlays'
// fake keeps the touch blocker and the message box up as the scene manager does, until they are
// taken down. The HTTP manager records requests and answers none, so tests hand the replies over.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "../FakePvpConnection.h"
#include "cocos-ext.h"
#include "net/PeerSteps.h"
#include "support/FixedHttp.h"
#include "cocos2d.h"
#include "device/DeviceInfo.h"
#include "external/vxtrack_sdk/Classes/VXGameEntry.h"
#include "support/TestFolder.h"
#include "gamedata/CGameJsonHelper.h"
#include "gamedata/CGameSceneDataManager.h"
#include "gamedata/text/TranslationDirector.h"
#include "home/HomeData.h"
#include "map/model/MapDungeonRegistry.h"
#include "net/CGameHttpActionTable.h"
#include "net/CGameHttpSettings.h"
#include "net/CGamePomeloManager.h"
#include "net/CGameSceneHttpManager.h"
#include "net/CGameServerEventManager.h"
#include "net/CGameTrackManager.h"
#include "player/CGamePlayerInfoManager.h"
#include "player/FTUEManager.h"
#include "player/NotifyManager.h"
#include "player/PushService.h"
#include "pvp/BattleRecordManager.h"
#include "pvp/PVPDungeonLayer.h"
#include "pvp/PVPManager.h"
#include "support/RecordingServices.h"
#include "support/RootScene.h"
#include "support/TestClock.h"
#include "support/TrackingClientEnd.h"

namespace pvptest {

// Levels follow experience (1 at 0 ... 5 at 700); unlock levels of the features; the arenas' tier
// rewards and the reward heads.
inline std::string pvpScreenSql() {
    return "CREATE TABLE UserLevExp(Lev INTEGER PRIMARY KEY, LevExp INTEGER, energy INTEGER);"
           "INSERT INTO UserLevExp VALUES (1,100,10),(2,250,10),(3,450,10),(4,700,10),(5,1000,10);"
           "CREATE TABLE StaticData(key TEXT PRIMARY KEY, value TEXT, note TEXT);"
           "INSERT INTO StaticData VALUES ('energy_max','10',NULL),('energy_recover_time','300',NULL),"
           "('config_user_maxLevel','5',NULL);"
           "CREATE TABLE Localizable(Key TEXT PRIMARY KEY, Value TEXT);"
           "CREATE TABLE LevelMachine(mid INTEGER, level INTEGER);INSERT INTO LevelMachine VALUES "
           "(1,1),(2,3),(3,1),(4,1),(5,1),(201,1),(202,1),(203,5),(204,60),(205,999),(301,1),(302,1),"
           "(303,1),(304,1),(305,1),(306,1),(401,1),(402,3),(403,1),(405,1);"
           "CREATE TABLE PVPRewardData(id INTEGER PRIMARY KEY, level INTEGER, min_score INTEGER,"
           " rewardType INTEGER, rewardId INTEGER, rewardCount INTEGER);"
           "INSERT INTO PVPRewardData VALUES (1,0,0,11,0,100),(2,100,100,11,0,1000),(3,300,300,12,0,20),"
           "(4,600,600,12,0,50),(5,1000,1000,0,0,0);"
           "CREATE TABLE Headicon(headId TEXT, type TEXT, info TEXT);"
           "INSERT INTO Headicon VALUES ('31','5','10'),('32','5','1'),('7','1','1');";
}

class PvpScreenTest : public testsupport::RootSceneTest {
protected:
    // The overlays recorded, the blocker and the message box kept up until taken down.
    class ScreenOverlays : public recording::Overlays {
    public:
        using Overlays::Overlays;
        void blockTouches() override {
            Overlays::blockTouches();
            blocker = true;
        }
        void unblockTouches() override {
            Overlays::unblockTouches();
            blocker = false;
        }
        void showMessageBox(const MessageBox& box) override {
            Overlays::showMessageBox(box);
            messageBox = true;
        }
        bool blocker = false;
        bool messageBox = false;
    };

    void SetUp() override {
        RootSceneTest::SetUp();
        m_root = testsupport::testFolder("qor_pvp_");
        ASSERT_TRUE(testsupport::useTestFolder(m_root, pvpScreenSql()));
        services.use(overlays);
        player = CGamePlayerInfoManager::getInstance();
        testsupport::useDiscardPortHttp();
        DeviceInfo::getInstance()->setDeviceId("dev-1");
        http = CGameSceneHttpManager::getInstance();
        root = start();
        player->setExp(700);
        // Today has been counted: no silent login joins the requests the tests look at.
        CGameTrackManager::getInstance()->checkActiveDay();
        DeviceInfo::getInstance()->setNetworkStatus(1);
        MapDungeonRegistry* registry = MapDungeonRegistry::getInstance();
        for (int id : {PVPDungeonLayer::kNormalArena, PVPDungeonLayer::kRankedArena})
            if (!registry->findDungeon(id)) registry->registerDungeon(MapDungeonArea::create(id, 1, 3, {}));
        PVPDungeonLayer::currentRank = 0;
        PVPDungeonLayer::reopenRecords = false;
    }
    void TearDown() override {
        for (cocos2d::CCNode* p : held) {
            p->removeFromParentAndCleanup(true);
            p->release();
        }
        held.clear();
        PVPManager::destroyInstance();
        PVPDungeonLayer::currentRank = 0;
        PVPDungeonLayer::reopenRecords = false;
        drainRequests();
        director->getTouchDispatcher()->removeAllDelegates();
        RootSceneTest::TearDown();
        cocos2d::CCUserDefault::purgeSharedUserDefault();
        cocos2d::CCFileUtils::purgeFileUtils();
        std::filesystem::remove_all(m_root);
    }
    void endManagers() override {
        CGameSceneHttpManager::purgeInstance();
        CGameServerEventManager::purgeInstance();
        BattleRecordManager::purgeInstance();
        MapDungeonRegistry::purge();
        CGamePomeloManager::purgeInstance();
        CGamePomeloManager::setSender(nullptr);
        VXGamePurgeManagers();
        FTUEManager::purge();
        NotifyManager::purgeInstance();
        HomeData::destroyInstance();
        PushService::purge();
        CGamePlayerInfoManager::purge();
        testsupport::endTrackingClient();
        CGameJsonHelper::purge();
        TranslationDirector::purge();
        CGameSceneDataManager::destroyInstance();
        DeviceInfo::purge();
        CGameHttpSettings::reset();
    }
    // Every request holds its caller until its reply is handled: the refused ones are let
    // through before the managers go, so nothing outlives the test.
    void drainRequests() {
        nettest::letRequestsThrough([this] { director->mainLoop(); });
    }
    static cocos2d::CCDictionary* parse(const std::string& json) { return CGameJsonHelper::parseDictionary(json); }
    std::string lastParam(const char* key) const {
        cocos2d::CCDictionary* p = http->getLastParams();
        return p ? p->valueForKey(key)->getCString() : "";
    }
    // "module/action" of the request sent last; empty when none was.
    std::string lastRequest() const {
        const CGameHttpAction* row = CGameHttpActionTable::find(http->getLastOptcode());
        return row ? std::string(row->module) + "/" + row->action : "";
    }
    // An arena panel of its entrance on the running scene, entered.
    PVPDungeonLayer* openArena(int dungeonId) {
        PVPDungeonLayer* panel = PVPDungeonLayer::create(MapDungeonRegistry::getInstance()->findDungeon(dungeonId));
        EXPECT_NE(panel, nullptr);
        keep(panel);
        root->addChild(panel);
        return panel;
    }
    template <class Node>
    Node* keep(Node* node) {
        node->retain();
        held.push_back(node);
        return node;
    }
    // The player's PvP card list of n heroes.
    void setPvpGroup(unsigned n) {
        cocos2d::CCArray* ids = cocos2d::CCArray::create();
        for (unsigned i = 0; i < n; ++i) ids->addObject(cocos2d::CCString::createWithFormat("%u", 1001 + i % 5));
        player->setPvpGroup(n ? ids : nullptr);
    }
    static std::string idList(unsigned n) {
        std::string s = "[";
        for (unsigned i = 0; i < n; ++i) s += (i ? ",\"" : "\"") + std::to_string(1001 + i % 5) + "\"";
        return s + "]";
    }
    bool blocked() const { return overlays.blocker; }
    bool messageBoxShown() const { return overlays.messageBox; }
    // The blocker and the message box taken down, as the scene manager's calls would.
    void unblockTouches() { overlays.blocker = false; }
    void resetMessageBoxFlag() { overlays.messageBox = false; }
    template <class Fn>
    bool sends(Fn fn) {
        const int before = http->getLastOptcode();
        cocos2d::CCDictionary* params = http->getLastParams();
        if (params) params->retain();
        fn();
        const bool sent = http->getLastOptcode() != before || http->getLastParams() != params;
        if (params) params->release();
        return sent;
    }
    template <class Layer>
    Layer* findOnRunningScene() {
        cocos2d::CCScene* running = director->getRunningScene();
        if (!running) return nullptr;
        cocos2d::CCObject* child = nullptr;
        CCARRAY_FOREACH(running->getChildren(), child) {
            if (auto* layer = dynamic_cast<Layer*>(child)) return layer;
        }
        return nullptr;
    }

    RecordingServices services;
    ScreenOverlays overlays{services};
    CGamePlayerInfoManager* player = nullptr;
    CGameSceneHttpManager* http = nullptr;
    cocos2d::CCScene* root = nullptr;
    FakePvpConnection connection;
    std::vector<cocos2d::CCNode*> held;

private:
    std::filesystem::path m_root;
};

}  // namespace pvptest
