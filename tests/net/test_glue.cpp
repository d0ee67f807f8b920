// Tracking events and active days, the daily re-login, the server-event registry and the PvP
// callback store.
#include <fstream>

#include "device/MVSDKHelper.h"
#include "net/CGamePVPPomeloManager.h"
#include "net/CGameServerEventManager.h"
#include "net/CGameTrackManager.h"
#include "net/HttpTestSupport.h"
#include "support/RecordingTrackClient.h"
#include "support/TestClock.h"

// Drives the tracking, request, event and callback managers directly and judges them by what they
// leave behind: calls recorded by client, counts kept by services, user defaults and files on
// disk. The fixture installs a clock that reads s_now, so a test moves time by assigning a local
// date before it acts. Checks often look at the end of the recorded list, so the order of calls
// within a test matters. No test here steps frames to wait for a server's answer.
USING_NS_CC;
using namespace nettest;

namespace {

// Seconds since the epoch. SetUp does not set it back, so a test that depends on the date must
// assign it first.
time_t s_now = 0;
time_t nowClock() {
    return s_now;
}

// Turns 2026, 3, 9 into tm_year 126, tm_mon 2, tm_mday 9. Going through mktime keeps midnight at
// the machine's own midnight, and tm_isdst -1 leaves summer time for it to decide.
time_t localTime(int year, int month, int day, int hour, int minute) {
    tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_isdst = -1;
    return mktime(&t);
}

}  // namespace

namespace {
class LoginWaiter : public CCObject {
public:
    std::vector<std::string> results;
    void onResult(CCObject* reply) {
        results.push_back(textOf(static_cast<CCDictionary*>(reply), "errcode"));
    }
};
}  // namespace

class GlueTest : public ServicesHttpTest {
protected:
    void SetUp() override {
        ServicesHttpTest::SetUp();
        // The clock is given in milliseconds. The lambda reads s_now when called, so later
        // assignments need no new installation.
        testsupport::installClock([] { return double(nowClock()) * 1000; });
    }
    void TearDown() override {
        MVSDKHelper::reset();
        CGamePVPPomeloManager::purgeInstance();
        ServicesHttpTest::TearDown();
    }
    CGameTrackManager* track = CGameTrackManager::getInstance();
    testsupport::RecordingTrackClient client;
    // Declared after client because members are initialised in declaration order.
    std::vector<testsupport::RecordingTrackClient::Call>& sent = client.calls;
};

TEST_F(GlueTest, EventsCarryTheServerAndOnlyTheirOwnKeys) {
    http->domainId = "12";
    // Two strings go in, but the expected metadata holds the first alone: the second must not
    // leave with the event.
    track->trackEvent(5, CCString::create("a@b.c"), CCString::create("secret"));
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].call, "binding");
    EXPECT_EQ(sent[0].metadata, (CGameTrackClient::Metadata{{"serverid", "12"}, {"email", "a@b.c"}}));
    track->trackOutflow(14, 99, 30);
    EXPECT_EQ(sent.back().metadata,
              (CGameTrackClient::Metadata{{"serverid", "12"}, {"source", "undefine!"}, {"amount", "30"}}));
    track->trackInflow(13, 17, 5);
    EXPECT_EQ(sent.back().metadata.at("source"), "buy_from_mall");
    track->trackEvent(30, nullptr, CCString::create("t"));
    EXPECT_EQ(sent.back().metadata, (CGameTrackClient::Metadata{{"serverid", "12"}, {"task", "t"}}));
    http->tgId = 42;
    http->userId = 7;
    // The two ids differ so that a mix-up shows: the login call carries 42, the new-player call 7.
    track->trackEvent(4);
    track->trackEvent(2);
    track->trackEvent(7);
    EXPECT_EQ(sent[sent.size() - 3].call, "login:42");
    EXPECT_EQ(sent[sent.size() - 2].call, "newplayer:7");
    EXPECT_EQ(sent.back().call, "session");
    size_t before = sent.size();
    track->trackEvent(0);
    track->trackEvent(38);
    EXPECT_EQ(sent.size(), before) << "ids outside 1 to 37";
}

TEST_F(GlueTest, ActivationOncePerInstallation) {
    track->start();
    track->start();
    int activations = 0;
    for (const auto& s : sent) activations += s.call == "activate:dev-1";
    EXPECT_EQ(activations, 1);
    EXPECT_EQ(sent[0].call, "start:/0/0/101");
    EXPECT_EQ(CCUserDefault::sharedUserDefault()->getStringForKey("DeviceActivate"), "activate");
    // Without "zorozud.plist" or "Config.plist" every identity is empty or 0, and the client
    // starts all the same.
    EXPECT_EQ(track->getAppId(), "");
    EXPECT_EQ(track->getPublisherId(), 0);
    MVSDKHelper::initSDK();
    EXPECT_EQ(MVSDKHelper::getPublisherId(), 0);
}

TEST_F(GlueTest, ActiveDayCountsEachNewCalendarDayOnce) {
    s_now = localTime(2026, 3, 9, 23, 59);
    EXPECT_TRUE(track->checkActiveDay()) << "nothing stored yet";
    EXPECT_FALSE(track->checkActiveDay());
    // Two minutes later but on another date, so elapsed hours cannot be the measure.
    s_now = localTime(2026, 3, 10, 0, 1);
    EXPECT_TRUE(track->checkActiveDay());
    EXPECT_EQ(sent.back().call, "active");
    EXPECT_FALSE(track->checkActiveDay());
    // The daily re-login: the first request of a new day in the game asks for the silent login,
    // once.
    services.scenes.inGameAnswer = true;
    LoginWaiter* target = new LoginWaiter();
    target->autorelease();
    // No checkActiveDay call follows this change, so the request itself has to notice the new day.
    // The second request finds that day already counted and leaves autoLogin at 1.
    s_now = localTime(2026, 3, 11, 8, 0);
    http->requestMapIndex(1, target, callfuncO_selector(LoginWaiter::onResult));
    EXPECT_EQ(http->getLastOptcode(), 12000);
    EXPECT_EQ(services.count("autoLogin"), 1);
    http->requestMapIndex(1, target, callfuncO_selector(LoginWaiter::onResult));
    EXPECT_EQ(services.count("autoLogin"), 1);
    // Requests may still be in flight with a hold on target; destroying the client drops them.
    cocos2d::extension::CCHttpClient::destroyInstance();
}

TEST_F(GlueTest, CrashMarkersAreReportedAndDeleted) {
    std::string dir = CCFileUtils::sharedFileUtils()->getWritablePath();
    // Each stream is a temporary closed at the end of its statement, so the files are complete
    // before the report looks for them.
    std::ofstream(dir + "flag_123.log") << "x";
    std::ofstream(dir + "exception_123.log") << "x";
    std::ofstream(dir + "flag.log") << "x";  // too short a name
    track->reportCrashLogs();
    // Three files give one crash call, and of the pair sharing 123 the flag file goes while the
    // exception file stays.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].call, "crash");
    EXPECT_FALSE(std::ifstream(dir + "flag_123.log").good());
    EXPECT_TRUE(std::ifstream(dir + "exception_123.log").good());
}

TEST_F(GlueTest, BattleResultCodes) {
    auto battle = [](const char* rank, int dead, const char* left) {
        CCDictionary* d = CCDictionary::create();
        d->setObject(CCString::create(rank), "BattleRank");
        CCArray* list = CCArray::create();
        for (int i = 0; i < dead; ++i) list->addObject(CCString::create("1"));
        d->setObject(list, "RemoteDeadList");
        d->setObject(CCString::create(left), "LocalLeft");
        return d;
    };
    EXPECT_EQ(track->getBattleResultCode(nullptr, false), 0);
    EXPECT_EQ(track->getBattleResultCode(battle("3", 5, "0"), false), 1);
    // The flag alone changes the code of the same battle: 1 becomes 3 here, while rank 8 below
    // goes from 3 to 1.
    EXPECT_EQ(track->getBattleResultCode(battle("3", 5, "0"), true), 3);
    EXPECT_EQ(track->getBattleResultCode(battle("7", 2, "0"), true), 2);
    EXPECT_EQ(track->getBattleResultCode(battle("8", 5, "0"), false), 3);
    EXPECT_EQ(track->getBattleResultCode(battle("8", 5, "0"), true), 1);
    // With an empty dead list and the flag set, LocalLeft decides: "1" gives 5, "0" gives 2.
    EXPECT_EQ(track->getBattleResultCode(battle("8", 0, "1"), true), 5);
    EXPECT_EQ(track->getBattleResultCode(battle("8", 0, "0"), false), 4);
    EXPECT_EQ(track->getBattleResultCode(battle("8", 0, "0"), true), 2);
}

namespace {
// Records what is delivered to it. Returning false asks dispatchEvents to stop; a null event is
// answered with true.
class EventHandler : public CCObject {
public:
    std::vector<std::string> seen;
    int stopAfter = 100;
    bool handle(CGameServerEvent* event) {
        seen.push_back(event ? event->getName() : "null");
        return !event || int(seen.size()) < stopAfter;
    }
    int value = -1;
    void onPvp(int v) { value = v; }
};
}  // namespace

TEST_F(GlueTest, ServerEventsAndPvpCallbackStore) {
    EventHandler* h = new EventHandler();
    CGameServerEventManager* events = CGameServerEventManager::getInstance();
    // Nothing is queued under this name, so the handler gets just the null that closes a dispatch.
    events->dispatchEvents("evaluate_game", h, servereventhandler_selector(EventHandler::handle));
    EXPECT_EQ(h->seen, std::vector<std::string>{"null"});
    for (int i = 0; i < 3; ++i) events->addEvent("leader_board", nullptr);
    h->seen.clear();
    // Three events wait, but the first answer is false since 1 < 1 fails. The other two are not
    // handed over, yet the closing null still arrives.
    h->stopAfter = 1;
    events->dispatchEvents("leader_board", h, servereventhandler_selector(EventHandler::handle));
    EXPECT_EQ(h->seen, (std::vector<std::string>{"leader_board", "null"}));
    // Two adds meet two removes, so the final check holds whether a duplicate is stored or
    // dropped.
    events->addListener(h, servereventhandler_selector(EventHandler::handle));
    events->addListener(h, servereventhandler_selector(EventHandler::handle));
    EXPECT_TRUE(events->hasListener(h));
    events->removeListener(h);
    events->removeListener(h);
    EXPECT_FALSE(events->hasListener(h));

    CGamePVPPomeloManager* store = CGamePVPPomeloManager::getInstance();
    store->invokeCallback(1);
    store->setCallback(h, callfuncInt_selector(EventHandler::onPvp));
    store->invokeCallback(0);
    // Back to the start value, so a second delivery would show as 0.
    h->value = -1;
    store->invokeCallback(0);
    EXPECT_EQ(h->value, -1) << "one call per setCallback";
    h->release();
}
