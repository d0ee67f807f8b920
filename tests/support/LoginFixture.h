#pragma once
// The login logic over the player state's small database, the HTTP manager on fixed settings
// (requests are built and recorded, none is answered unless frames run), the map's dungeons
// registered by hand, and a receiver that keeps every reply it is handed.
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "PlayerStateFixture.h"
#include "economy/tasks/TaskDataManager.h"
#include "player/NotifyManager.h"
#include "session/CGameLoginLogic.h"
#include "device/DeviceInfo.h"
#include "device/MVSDKHelper.h"
#include "cocos-ext.h"
#include "net/PeerSteps.h"
#include "support/FixedHttp.h"
#include "economy/AuctionDataManager.h"
#include "external/vxtrack_sdk/Classes/VXGameEntry.h"
#include "map/journey/CGameHeroJourneyManager.h"
#include "map/model/MapDungeonRegistry.h"
#include "net/CGameHttpSettings.h"
#include "net/CGamePomeloManager.h"
#include "net/CGameSceneHttpManager.h"
#include "pvp/BattleRecordManager.h"
#include "social/BroadcastManager.h"
#include "social/CGameChatDataManager.h"
#include "support/TestClock.h"

namespace apptest {

class ReplyReceiver : public cocos2d::CCObject {
public:
    ~ReplyReceiver() override {
        for (cocos2d::CCObject* r : replies) r->release();
    }
    void onReply(cocos2d::CCObject* reply) {
        reply->retain();
        replies.push_back(reply);
        // What the player state held when the reply came.
        cocos2d::CCString* name = CGamePlayerInfoManager::getInstance()->getNickname();
        nicknameSeen.push_back(name ? name->getCString() : "(none)");
    }
    std::string errcode(size_t i) const { return field(i, "errcode"); }
    std::string field(size_t i, const char* key) const {
        auto* d = dynamic_cast<cocos2d::CCDictionary*>(replies.at(i));
        return d ? d->valueForKey(key)->getCString() : "";
    }
    std::vector<cocos2d::CCObject*> replies;
    std::vector<std::string> nicknameSeen;
};

// Keeps the other singletons the login touches from leaking into the next test.
inline void purgeLoginNeighbours() {
    MapDungeonRegistry::purge();
    TaskDataManager::purgeInstance();
    AuctionDataManager::purgeInstance();
    BroadcastManager::purgeInstance();
    BattleRecordManager::purgeInstance();
    CGameHeroJourneyManager::purgeInstance();
    CGamePomeloManager::purgeInstance();
    CGamePomeloManager::setSender(nullptr);
    VXGamePurgeManagers();
}

class LoginTest : public PlayerStateTest {
protected:
    void SetUp() override {
        PlayerStateTest::SetUp();
        testsupport::useDiscardPortHttp();
        DeviceInfo::getInstance()->setDeviceId("dev-1");
        http = CGameSceneHttpManager::getInstance();
        login = CGameLoginLogic::getInstance();
        receiver = new ReplyReceiver();
        MapDungeonRegistry* registry = MapDungeonRegistry::getInstance();
        registry->registerDungeon(MapDungeonArea::create(1, 1, 1, {101, 102, 103}));
        registry->registerDungeon(MapDungeonArea::create(3, 1, 2, {}));
    }
    void TearDown() override {
        drainRequests();
        receiver->release();
        CGameLoginLogic::purge();
        CGameSceneHttpManager::purgeInstance();
        purgeLoginNeighbours();
        NotifyManager::purgeInstance();
        testsupport::uninstallClock();
        PlayerStateTest::TearDown();
        DeviceInfo::purge();
        CGameHttpSettings::reset();
        cocos2d::CCUserDefault::purgeSharedUserDefault();
    }
    // Every request holds its caller until its reply is handled: the refused ones are let
    // through before the managers go, so nothing outlives the test.
    void drainRequests() {
        nettest::letRequestsThrough([this] { director->mainLoop(); });
    }
    static cocos2d::CCDictionary* parse(const std::string& json) {
        return CGameJsonHelper::parseDictionary(json);
    }
    std::string lastAction() const { return std::to_string(http->getLastOptcode()); }
    std::string lastParam(const char* key) const {
        cocos2d::CCDictionary* p = http->getLastParams();
        return p ? p->valueForKey(key)->getCString() : "";
    }

    CGameSceneHttpManager* http = nullptr;
    CGameLoginLogic* login = nullptr;
    ReplyReceiver* receiver = nullptr;
};

}  // namespace apptest
