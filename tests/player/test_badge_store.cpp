// The badge store against the local game server: when it asks for its counts, how the group tree
// sums them, which clears reach the server, the notice push and the map's markers, the PvP window
// timers and the unread notices against "notice.txt".
#include <chrono>
#include <fstream>
#include <functional>
#include <thread>

#include "device/DeviceInfo.h"
#include "device/MVSDKHelper.h"
#include "gamedata/CGameJsonHelper.h"
#include "net/CGameHttpSettings.h"
#include "net/CGameSceneHttpManager.h"
#include "net/CGameServerEventManager.h"
#include "net/GameServerPeer.h"
#include "net/PeerSteps.h"
#include "player/BadgeWatch.h"
#include "player/CGameNotification.h"
#include "player/CGamePlayerInfoManager.h"
#include "player/FTUEManager.h"
#include "player/NotifyManager.h"
#include "player/PlayerTestSupport.h"
#include "support/FixedHttp.h"
#include "support/RootSceneTest.h"
#include "support/AppTestSupport.h"

USING_NS_CC;
using playertest::BadgeWatch;

namespace {

// A running root scene, the HTTP manager on fixed settings pointed at the peer, the recording
// services, and the device clock the store counts on, which the test sets. Every request is let
// through before the managers go, so nothing outlives the test.
class PeerTest : public testsupport::HttpOn<playertest::SceneTest, roottest::HttpSetup> {
protected:
    void SetUp() override {
        HttpOn::SetUp();
        ASSERT_TRUE(peer.running()) << "node could not start the game server";
        CGameHttpSettings::shared().setEndpoints(0, peer.url("/api_open.php"), peer.url("/social.php"));
        root = start();
        clock = kStartClock;
        testsupport::installClock([] { return double(clock) * 1000; });
    }
    void TearDown() override {
        drainRequests();
        NotifyManager::purgeInstance();
        FTUEManager::purge();
        HttpOn::TearDown();
    }
    void drainRequests() {
        nettest::letRequestsThrough([this] { frames(1); });
        frames(2);
    }
    // Frames until the condition holds, at most ten seconds.
    bool waitUntil(const std::function<bool()>& done) {
        return nettest::framesUntil(done, [this] { frames(1); });
    }
    // The module/action of every request the peer received, in order.
    std::vector<std::string> actionsSeen() { return nettest::actionsSeenBy(peer); }
    // Answers one action with a reply of "data" until reset.
    void answer(const std::string& module, const std::string& action, const std::string& dataJson,
                const std::string& optcode = "true") {
        peer.override(nettest::answerOf(module, action, dataJson, optcode));
    }

    nettest::GameServerPeer peer{"abcdefghijkl123"};
    CCScene* root = nullptr;
    // The device clock the badge store counts on.
    static constexpr time_t kStartClock = 1700000000;
    static inline time_t clock = kStartClock;
};

class BadgeStoreTest : public PeerTest {
protected:
    // A store in a session whose counts reply has been handled.
    NotifyManager* storeWithCounts(const std::string& data) {
        answer("notice", "notice", data);
        NotifyManager::startSession();
        NotifyManager* store = NotifyManager::getInstance();
        EXPECT_TRUE(waitUntil([&] { return requestsOf("notice/notice") == 1; }));
        drainRequests();
        return store;
    }
    int requestsOf(const std::string& action) {
        int n = 0;
        for (const std::string& a : actionsSeen()) n += a == action;
        return n;
    }
    void push(const std::string& content) {
        CCDictionary* message = CCDictionary::create();
        message->setObject(CCString::create(content), "content");
        message->setObject(CCString::create("notice"), "type");
        NotifyManager::getInstance()->onNoticePush(message);
    }
    static CCDictionary* news(int id, const char* updated) {
        CCDictionary* entry = CCDictionary::create();
        entry->setObject(CCString::createWithFormat("%d", id), "newsId");
        entry->setObject(CCString::create(updated), "updateTime");
        entry->setObject(CCString::create("Harvest festival"), "title");
        return entry;
    }
    // The player's active news: entries without a level range are active at the fresh player's
    // level 0.
    static void activeNews(std::initializer_list<CCDictionary*> entries) {
        CCArray* list = CCArray::create();
        for (CCDictionary* e : entries) list->addObject(e);
        CGamePlayerInfoManager::getInstance()->setNews(list, 0);
    }
    void SetUp() override {
        PeerTest::SetUp();
        CGamePlayerInfoManager::purge();
    }
    void TearDown() override {
        CGamePlayerInfoManager::purge();
        PeerTest::TearDown();
    }
};

TEST_F(BadgeStoreTest, CountsAreAskedOnceASessionIsOpenAndNeverAfterThePurge) {
    // A badge read on the login screen builds the store, which asks nothing yet.
    NotifyManager* store = NotifyManager::getInstance();
    EXPECT_EQ(0, store->getBadgeCount("notify_task_all"));
    store->clearBadge("notify_day");  // not reported yet: nothing to clear on the server
    drainRequests();
    EXPECT_TRUE(actionsSeen().empty());

    NotifyManager::startSession();
    NotifyManager::startSession();  // the auto-login: the same store asks no second time
    ASSERT_TRUE(waitUntil([&] { return requestsOf("notice/notice") == 1; }));
    drainRequests();
    EXPECT_EQ(1, requestsOf("notice/notice"));

    // Logged out: the window timers go with the store, and a new store stays quiet until a login.
    NotifyManager::purgeInstance();
    EXPECT_EQ((std::vector<int>{NotifyManager::kPvpOpenTimer, NotifyManager::kPvpCloseTimer}), timers.removed);
    NotifyManager::getInstance()->postAllBadges();
    drainRequests();
    EXPECT_EQ(1, requestsOf("notice/notice"));
    EXPECT_FALSE(NotifyManager::getInstance()->hasAskedCounts());
}

TEST_F(BadgeStoreTest, GroupsSumTheirLeavesAcrossTwoParentsAndNesting) {
    NotifyManager* store = storeWithCounts(
        R"({"notify_niudan":"2","notify_casino":"1","notify_request":"1","notify_energy":"3",)"
        R"("notify_corps_invite":"1","notify_day":"4","notify_task":"x","notify_service":"2"})");
    const struct {
        const char* name;
        int count;
    } cases[] = {
        {"MSG_NOTIFICATION_GACHA", 2},  {"MSG_NOTIFICATION_TRADE", 3}, {"notify_friend", 4},
        {"MSG_NOTIFICATION_SOCIAL", 5}, {"notify_task_all", 4},        {"notify_task", 0},
        {"MSG_NOTIFICATION_SETTING", 2}, {"notify_map", 0},            {"MSG_NOTIFICATION_SHOP", 0},
        {"notify_journey", 0},          {"notify_chat", 0},            {"no_such_key", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(c.count, store->getBadgeCount(c.name)) << c.name;

    // Every key and group is posted with its count, the map under its own payload.
    BadgeWatch watch({"notify_niudan", "MSG_NOTIFICATION_TRADE", "notify_map", "notify_task_all"});
    store->postAllBadges();
    EXPECT_EQ(std::vector<int>{2}, watch.of("notify_niudan"));
    EXPECT_EQ(std::vector<int>{3}, watch.of("MSG_NOTIFICATION_TRADE"));
    EXPECT_EQ(std::vector<int>{4}, watch.of("notify_task_all"));
    EXPECT_EQ(std::vector<int>{-1}, watch.of("notify_map"));
    EXPECT_EQ(store->getMapPayload(), watch.maps.at(0));
}

TEST_F(BadgeStoreTest, AFailedOrMalformedCountsReplyChangesNothing) {
    answer("notice", "notice", R"({"notify_day":"3"})", "false");
    NotifyManager::startSession();
    ASSERT_TRUE(waitUntil([&] { return requestsOf("notice/notice") == 1; }));
    drainRequests();
    EXPECT_EQ(0, NotifyManager::getInstance()->getBadgeCount("notify_day"));
    NotifyManager::getInstance()->onNoticeCountsResponse(
        CGameJsonHelper::parseDictionary(R"({"optcode":"true","data":["notify_day"]})"));
    NotifyManager::getInstance()->onNoticeCountsResponse(nullptr);
    EXPECT_FALSE(NotifyManager::getInstance()->hasCount("notify_day"));
}

TEST_F(BadgeStoreTest, ServerBadgesAreClearedThereAndLocalOnesAreNot) {
    NotifyManager* store = storeWithCounts(R"({"notify_auction":"0","notify_day":"2"})");
    peer.reset();
    store->setTeamChatBadge(1);
    store->setNoticeBadge(2);
    const struct {
        const char* key;
        bool sent;
    } cases[] = {
        {"notify_auction", true},   // a count of 0 is cleared all the same
        {"notify_day", true},       {"notify_chat_team", false}, {"notify_notice", false},
        {"notify_journey", false},  // never counted
        {"notify_task_all", false}, // a group
    };
    for (const auto& c : cases) {
        peer.reset();
        store->clearBadge(c.key);
        drainRequests();
        Json::Value seen = peer.requests();
        ASSERT_EQ(c.sent ? 1u : 0u, seen.size()) << c.key;
        if (c.sent) {
            EXPECT_EQ("clear", seen[0]["action"].asString());
            EXPECT_EQ(c.key, nettest::GameServerPeer::param(seen[0], "notice"));
        }
        EXPECT_EQ(0, store->getBadgeCount(c.key)) << c.key;
    }
    // Clearing the unread notices wrote the cache.
    EXPECT_TRUE(CCFileUtils::sharedFileUtils()->isFileExist(NotifyManager::noticeCachePath()));
}

TEST_F(BadgeStoreTest, SettersPostAsTheirRulesSay) {
    NotifyManager* store = NotifyManager::getInstance();
    BadgeWatch watch({"notify_chat_team", "notify_notice", "notify_casino", "notify_chat"});
    store->setTeamChatBadge(1);
    store->setTeamChatBadge(1);  // already set: no second post
    EXPECT_EQ(std::vector<int>{1}, watch.of("notify_chat_team"));
    store->clearBadge("notify_chat_team");
    store->clearBadge("notify_chat_team");  // already 0: nothing
    store->setTeamChatBadge(1);
    EXPECT_EQ((std::vector<int>{1, 0, 1}), watch.of("notify_chat_team"));
    EXPECT_EQ((std::vector<int>{1, 0, 1}), watch.of("notify_chat"));

    const size_t posts = watch.of("notify_notice").size();
    store->setNoticeBadge(0);  // a zero is stored without a post
    EXPECT_EQ(posts, watch.of("notify_notice").size());
    store->setNoticeBadge(3);
    EXPECT_EQ(3, watch.of("notify_notice").back());
    store->setCasinoBadge(1);
    EXPECT_EQ(1, watch.of("notify_casino").back());

    const size_t casinoPosts = watch.of("notify_casino").size();
    store->setMapBadge(7, 2);  // the map alone is posted
    EXPECT_EQ(casinoPosts, watch.of("notify_casino").size());
    EXPECT_EQ(2, store->getMapPayload()->wildBadges.at(7));
}

TEST_F(BadgeStoreTest, ThePushRaisesKeysAndFilesTheMapMarkers) {
    NotifyManager* store = NotifyManager::getInstance();
    BadgeWatch watch({"notify_map", "notify_request"});
    push(R"({"notice":["notify_boss_12_3","notify_wild_7","notify_request","notify_request",)"
         R"("notify_rank","xnotify_wild_5","notify_unknown",4]})");
    EXPECT_EQ(std::vector<int>{-1}, watch.of("notify_map"));
    const CGameMapNotifcation* map = watch.maps.at(0);
    EXPECT_EQ((std::map<int, int>{{12, 3}}), map->bossBadges);
    // Only a word that starts with the prefix names a dungeon.
    EXPECT_EQ((std::map<int, int>{{7, 1}}), map->wildBadges);
    EXPECT_EQ(1, map->pvpOpen);
    EXPECT_EQ(std::vector<int>{1}, watch.of("notify_request"));  // set to 1, not added

    // A counts reply without wild keys takes the push's markers away; its keys file by prefix.
    store->onNoticeCountsResponse(CGameJsonHelper::parseDictionary(
        R"({"optcode":"true","data":{"notify_boss_3_1":"2","xnotify_wild_9":"1","notify_wild_4":"1"}})"));
    EXPECT_EQ((std::map<int, int>{{4, 1}}), map->wildBadges);
    EXPECT_EQ((std::map<int, int>{{3, 2}}), map->bossBadges);

    // Unusable content still posts, so observers stay in step.
    for (const char* bad : {"not json", R"({"notice":"notify_day"})", "[1,2]"}) push(bad);
    EXPECT_EQ(5u, watch.of("notify_map").size());
}

TEST_F(BadgeStoreTest, TheNewsPushFetchesTheNewsAndCountsTheUnread) {
    answer("news", "get", R"([{"newsId":"5","updateTime":"2026-12-01","minLevel":"0","maxLevel":"99"}])");
    push(R"({"notice":["notice_news"]})");
    ASSERT_TRUE(waitUntil([&] { return NotifyManager::getInstance()->getBadgeCount("notify_notice") == 1; }));
    CCArray* handed = CGamePlayerInfoManager::getInstance()->getActiveNews();
    ASSERT_EQ(1u, handed->count()) << "the player holds the news";
    EXPECT_FALSE(services.saw("preloadNoticeImages")) << "a push's news fetches no pictures ahead";
    EXPECT_EQ("0", nettest::GameServerPeer::param(peer.requests()[0], "simple"));
}

TEST_F(BadgeStoreTest, PvpWindowsArmTheirTimersByTheClock) {
    const int b1 = 1000, e1 = 2000, b2 = 3000, e2 = 4000;
    const struct {
        time_t now;
        std::vector<std::pair<int, float>> armed;
        int open;
    } cases[] = {
        {500, {{40000, 500}, {40001, 1500}}, 0},
        {1500, {{40001, 500}}, 1},
        {2500, {{40000, 500}, {40001, 1500}}, 0},
        {3999, {{40001, 1}}, 1},
        {4500, {}, 0},
        {2000, {}, 0},  // exactly on an instant: nothing
    };
    for (const auto& c : cases) {
        NotifyManager::purgeInstance();
        timers.added.clear();
        clock = c.now;
        NotifyManager* store = NotifyManager::getInstance();
        store->scheduleMapBadge(b1, e1, b2, e2);
        EXPECT_EQ(c.armed, timers.added) << c.now;
        EXPECT_EQ(c.open, store->getMapPayload()->pvpOpen) << c.now;
    }
    NotifyManager* store = NotifyManager::getInstance();
    BadgeWatch watch({"notify_map"});
    store->onPvpWindowOpen();
    EXPECT_EQ(1, store->getMapPayload()->pvpOpen);
    store->onPvpWindowClose();
    EXPECT_EQ(0, store->getMapPayload()->pvpOpen);
    EXPECT_EQ(2u, watch.of("notify_map").size());
}

TEST_F(BadgeStoreTest, UnreadNoticesAreThoseNotInTheCacheOrChangedSince) {
    NotifyManager* store = NotifyManager::getInstance();
    activeNews({news(1, "a"), news(2, "b"), news(3, "c")});
    EXPECT_EQ(3, store->countUnreadNotices()) << "no cache: every notice is unread";

    store->saveNoticeCache();
    EXPECT_EQ(0, store->countUnreadNotices());
    activeNews({news(1, "a"), news(2, "b2"), news(3, "c"), news(4, "d")});
    EXPECT_EQ(2, store->countUnreadNotices()) << "one changed, one new";

    // Opening the notices clears the badge and remembers the list.
    store->setNoticeBadge(store->countUnreadNotices());
    store->clearBadge("notify_notice");
    EXPECT_EQ(0, store->countUnreadNotices());

    // A cache that is not a property list, or holds no notice array, counts everything unread.
    for (const char* bad : {"garbage", R"(<?xml version="1.0"?><plist><dict><key>notice</key><string>x</string></dict></plist>)"}) {
        std::ofstream(NotifyManager::noticeCachePath()) << bad;
        EXPECT_EQ(4, store->countUnreadNotices()) << bad;
    }
    CGamePlayerInfoManager::getInstance()->setNews(nullptr, 0);
    EXPECT_EQ(0, store->countUnreadNotices());
}

}  // namespace
