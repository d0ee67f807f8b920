#pragma once
// The PvP screens on the map hub over a small database of their own (tier rewards, reward heads,
// heroes); the HTTP manager records requests and answers none, so tests hand the replies over.
#include <string>

#include "../FakePvpConnection.h"
#include "device/DeviceInfo.h"
#include "economy/VIPNavigate.h"
#include "map/screens/HubFixture.h"
#include "map/model/MapDungeonRegistry.h"
#include "pvp/BattleRecordManager.h"
#include "pvp/PVPDungeonLayer.h"
#include "pvp/PVPManager.h"

namespace pvptest {

class PvpScreenTest : public maptest::HubTest {
protected:
    std::string extraSql() const override {
        return "DROP TABLE PVPRewardData;CREATE TABLE PVPRewardData(id INTEGER PRIMARY KEY, level INTEGER, min_score INTEGER,"
               " rewardType INTEGER, rewardId INTEGER, rewardCount INTEGER);"
               "INSERT INTO PVPRewardData VALUES (1,0,0,11,0,100),(2,100,100,11,0,1000),(3,300,300,12,0,20),"
               "(4,600,600,12,0,50),(5,1000,1000,0,0,0);"
               "CREATE TABLE Headicon(headId TEXT, type TEXT, info TEXT);"
               "INSERT INTO Headicon VALUES ('31','5','10'),('32','5','1'),('7','1','1');";
    }
    void SetUp() override {
        HubTest::SetUp();
        hub = enterHub();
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
        VIPNavigate::purge();
        PVPDungeonLayer::currentRank = 0;
        PVPDungeonLayer::reopenRecords = false;
        HubTest::TearDown();
    }
    // An arena panel of its entrance on the hub, entered.
    PVPDungeonLayer* openArena(int dungeonId) {
        PVPDungeonLayer* panel = PVPDungeonLayer::create(MapDungeonRegistry::getInstance()->findDungeon(dungeonId));
        EXPECT_NE(panel, nullptr);
        keep(panel);
        hub->addChild(panel);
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
    bool blocked() const { return manager->isShowing(CGameSceneManager::kBlocker); }
    bool messageBoxShown() const { return manager->isShowing(CGameSceneManager::kMessageBox); }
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

    MapScene* hub = nullptr;
    FakePvpConnection connection;
    std::vector<cocos2d::CCNode*> held;
};

}  // namespace pvptest
