// The tracking glue on the real tracking client, against the one-process Pomelo peer
// (tests/peers/pomelo/mini-peer.js): game actions become records on the tracking route.
#include <jansson.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "external/vxtrack_sdk/Classes/VXDTEventsManager.h"
#include "external/vxtrack_sdk/Classes/VXDTPomeloConnection.h"
#include "net/CGameTrackClient.h"
#include "net/CGameTrackManager.h"
#include "net/HttpTestSupport.h"
#include "pomelo/PomeloPeer.h"

USING_NS_CC;
using namespace nettest;

namespace {

// A missing key and a value that is not a string both give "", so a number in the log would read
// as absent. The pointer from json_object_get is borrowed and must not be released here.
std::string member(json_t* object, const char* key) {
    json_t* v = json_object_get(object, key);
    return v && json_is_string(v) ? json_string_value(v) : "";
}

class Screen : public CCObject {
public:
    void onReply(CCObject*) {}
};

// The records the peer received, each a JSON object.
struct Record {
    std::string counter, appid, userid, metadata;
};

class TrackingPeerTest : public ServicesHttpTest {
protected:
    void SetUp() override {
        ServicesHttpTest::SetUp();
        // This also resets the settings, so it has to come before the Set calls below or it would
        // undo them.
        endClient();
        CGameTrackClient::install(nullptr);
        trackLog = setup.writable.path() + "peer-track.log";
        ASSERT_TRUE(peer.start(pomelo_test::PomeloPeer::Fault, {{"PEER_TRACK_LOG", trackLog}}));
        // The glue starts the client for region 1 of the live tables.
        VXDTSettings::SetHandshakeKey(pomelo_test::kTestKey);
        VXDTSettings::SetGateRetryMs(200);
        VXDTSettings::SetGateTable(VXDTSettings::kRegion1Gate, {{"127.0.0.1", peer.gatePort()}});
        std::ofstream(setup.writable.path() + "zorozud.plist")
            << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
               "<key>appid</key><string>qor-test</string><key>publisherid</key><string>31</string>"
               "<key>channelid</key><string>4</string></dict></plist>\n";
        CCFileUtils::sharedFileUtils()->setResourceRoot(setup.writable.path());
    }
    void TearDown() override {
        // Ends the client while its peer still runs, and drops the gate table so that no later
        // test dials this peer's port.
        endClient();
        peer.stop();
        ServicesHttpTest::TearDown();
    }
    static void endClient() {
        testsupport::endTrackingClient();
        VXDTSettings::Reset();
    }
    // Reads the whole log afresh on each call. A line that does not parse, such as one still being
    // written, is skipped and can turn up in a later call.
    std::vector<Record> records() {
        std::vector<Record> out;
        std::ifstream in(trackLog);
        std::string line;
        while (std::getline(in, line)) {
            json_t* root = json_loads(line.c_str(), 0, nullptr);
            if (!root) continue;
            out.push_back({member(root, "counterid"), member(root, "appid"), member(root, "userid"),
                           member(root, "metadata")});
            json_decref(root);
        }
        return out;
    }
    bool waitForRecords(size_t count) {
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        while (records().size() < count && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        return records().size() >= count;
    }

    pomelo_test::PomeloPeer peer;
    std::string trackLog;
};

TEST_F(TrackingPeerTest, TheFirstLaunchAndTheFirstRequestOfADayReachTheTrackingPeer) {
    CGameTrackManager* track = CGameTrackManager::getInstance();
    track->start();
    EXPECT_EQ(track->getAppId(), "qor-test");
    // The activation is made before the connector is up: it waits in the cache for the next event.
    VXDTPomeloConnection* link = VXDTGetEventsManager()->GetServiceManager()->GetConnection();
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!link->IsConnected() && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_TRUE(link->IsConnected());

    // In the game, the first request of a new calendar day counts an active day.
    http->domainId = "12";
    services.scenes.inGameAnswer = true;
    CCUserDefault::sharedUserDefault()->setStringForKey("ActiveDay", "86400");
    Screen* screen = new Screen();
    screen->autorelease();
    http->requestMapIndex(1, screen, callfuncO_selector(Screen::onReply));
    // This must be an ASSERT, since got[0] and got[1] are indexed below without another check of
    // the size.
    ASSERT_TRUE(waitForRecords(2));
    std::vector<Record> got = records();
    EXPECT_EQ(got[0].counter, "activate");
    EXPECT_EQ(got[0].appid, "qor-test");
    EXPECT_EQ(got[0].metadata, "{\"udid\": \"dev-1\"}");
    EXPECT_EQ(got[1].counter, "active");
    // The 12 is the domainId set before the request.
    EXPECT_EQ(got[1].metadata, "{\"serverid\": \"12\"}");
    // Sent and answered: nothing waits in the cache.
    until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // A record in the peer's log does not show that the client has already handled the answer,
    // hence this second wait.
    while (!VXDTGetEventsManager()->GetServiceManager()->IsIdle() && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_TRUE(VXDTGetEventsManager()->GetServiceManager()->IsIdle());
}

}  // namespace
