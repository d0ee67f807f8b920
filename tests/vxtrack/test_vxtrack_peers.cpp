// The connection package against the one-process Pomelo peer (tests/peers/pomelo/mini-peer.js):
// gate to connector, chat, PvP pairing, tracking records and a peer that goes away.
#include <jansson.h>

#include "pomelo/PomeloPeer.h"
#include "VXTestSupport.h"

using namespace vx_test;

namespace {

// Runs the real clients over loopback against a peer process that each test starts for itself.
// Game links are followed through their message queues, where next() waits for one kind and route,
// and tracking is followed from both ends: trackedCounters() reads what the peer logged,
// cacheLines() what the client still keeps on disk. The peer handles its work in another process,
// so the tests wait for a state with a time limit before they compare anything. The settings
// shorten the retry delays to keep those waits brief.
class VXPeers : public VXTest {
protected:
    void SetUp() override {
        VXTest::SetUp();
        // These settings must follow the base SetUp, which resets them all to their defaults.
        VXDTSettings::SetHandshakeKey(pomelo_test::kTestKey);
        VXDTSettings::SetGateRetryMs(200);
        VXDTSettings::SetRestartDelayMs(100);
        // A minute between heartbeats keeps the periodic ones out of these short tests, so the one
        // heartbeat expected below comes from the login.
        VXDTSettings::SetHeartbeatMs(60000);
        trackLog = path("peer-track.log");
    }
    void TearDown() override {
        // The clients end while the peer is still up, so that stopping it is not seen as a lost
        // link that needs reconnecting. The base TearDown makes the same two calls again, so they
        // have to bear being repeated.
        VXDTPurgeEventsManager();
        VXGamePurgeManagers();
        peer.stop();
        VXTest::TearDown();
    }
    bool startPeer(std::map<std::string, std::string> env = {}) {
        // Written over whatever the caller passed, so a peer started a second time logs to the
        // same file and trackedCounters() covers both runs.
        env["PEER_TRACK_LOG"] = trackLog;
        return peer.start(pomelo_test::PomeloPeer::Fault, env);
    }
    // Pops until a record matches (the others are dropped); false after the time-out.
    static bool next(VXMessageManager* m, int kind, const std::string& route,
                     VXGameMessageInfo* out = nullptr, int timeoutMs = 8000) {
        return waitUntil(
            [&] {
                // A popped record belongs to the caller, hence the copy before the delete. Popping
                // stops at the hit and later records stay queued, so a test must ask for records
                // in the order they arrive: one that came before the last hit is already gone.
                while (VXGameMessageInfo* r = m->PopMessage()) {
                    bool hit = r->kind == kind && r->route == route;
                    if (hit && out) *out = *r;
                    delete r;
                    if (hit) return true;
                }
                return false;
            },
            timeoutMs);
    }
    // Gives an empty string for text that does not parse, a missing key and a value that is not a
    // string alike. The value is borrowed from root, so it is copied out before root is released.
    static std::string member(const std::string& json, const char* key) {
        json_t* root = json_loads(json.c_str(), 0, nullptr);
        json_t* v = json_object_get(root, key);
        std::string out = v && json_is_string(v) ? json_string_value(v) : "";
        json_decref(root);
        return out;
    }
    std::vector<std::string> trackedCounters() {
        std::vector<std::string> out;
        for (const std::string& l : readLines(trackLog)) out.push_back(member(l, "counterid"));
        return out;
    }
    std::vector<std::string> cacheLines() { return readLines(VXDTEventCache::GetInstance().GetPath()); }

    pomelo_test::PomeloPeer peer;
    std::string trackLog;
};

TEST_F(VXPeers, ChatGoesThroughTheGateEntersSendsAndReceivesPushes) {
    ASSERT_TRUE(startPeer());
    VXChatConnect("127.0.0.1", peer.gatePort());
    VXMessageManager* chat = VXChatGetManager();
    VXGameMessageInfo r(0, "", "", "");
    ASSERT_TRUE(next(chat, 1, "PC_ST_CONNECTED", &r));
    EXPECT_EQ("PC_EV_CONNECTED", r.text);
    EXPECT_TRUE(chat->IsConnected());
    // the gate's own events make no records; the connector's address came from its reply
    EXPECT_NE(std::string::npos,
              logText().find("Connector (127.0.0.1:" + std::to_string(peer.connectorPort())));

    // Plays the second user, u2, on a link of its own beside the package's shared chat link.
    VXMessageManager friendLink;
    friendLink.Connect("127.0.0.1", peer.gatePort());
    ASSERT_TRUE(next(&friendLink, 1, "PC_ST_CONNECTED"));
    friendLink.SendRequest("chat.qor.entry", "{\"uid\": \"u2\"}");
    // The reply to u2's entry is awaited before u1 writes to u2, so the timing of the two links
    // cannot decide the result.
    ASSERT_TRUE(next(&friendLink, 0, "chat.qor.entry"));

    VXChatEntry("u1", "w1", "Ann", "red", 20);
    ASSERT_TRUE(next(chat, 0, "chat.qor.entry", &r));
    EXPECT_NE(std::string::npos, r.text.find("\"code\":200"));
    // For a reply, extra brings back the name given in the request; for the push further down it
    // is empty.
    EXPECT_EQ("Ann", member(r.extra, "name"));

    VXChatSend("u2", "hello there", "1");
    ASSERT_TRUE(next(&friendLink, 2, "onCHAT", &r));
    EXPECT_EQ("hello there", member(r.text, "msg"));
    EXPECT_NE(std::string::npos, r.text.find(R"("from":{"uid":"u1","name":"Ann"})")) << r.text;
    EXPECT_TRUE(r.extra.empty());
    ASSERT_TRUE(next(chat, 0, "chat.qor.send"));

    VXChatWorldChat("to all", "0");
    ASSERT_TRUE(next(chat, 2, "onCHAT", &r));
    EXPECT_EQ("to all", member(r.text, "msg"));
    // every game link keeps its handshake cache in the one shared file
    EXPECT_TRUE(std::filesystem::exists(path("pomelo.pvp.dat")));
    EXPECT_FALSE(std::filesystem::exists(path("pomelo.dat")));

    // a restart drops both clients and asks the gate again
    VXChatRestart();
    // The first connected record was popped at the start of the test, so this one can only come
    // from a new connection.
    ASSERT_TRUE(next(chat, 1, "PC_ST_CONNECTED"));
    VXChatEntry("u1", "w1", "", "", 20);
    ASSERT_TRUE(next(chat, 0, "chat.qor.entry"));

    // a user's disconnect, then a reconnect once the disconnect has come through
    VXChatDisconnect();
    ASSERT_TRUE(waitUntil([&] { return !chat->IsConnected(); }, 3000));
    // a reconnect does nothing until the disconnect event has come and the client is idle again
    ASSERT_TRUE(waitUntil(
        [&] {
            chat->Reconnect();
            return chat->IsConnected();
        },
        5000));
}

TEST_F(VXPeers, PvpPairsTwoClientsAndCarriesTheirMoves) {
    ASSERT_TRUE(startPeer());
    // One row for each kind of PvP, so the same steps run over both. The lambdas hide the
    // differing parameter lists, as ranked pairing also takes two numbers, and own points at a
    // manager the package keeps.
    struct Link {
        const char* name;
        VXMessageManager* own;
        std::function<void()> entry, pair, move;
        const char* pairRoute;
    };
    Link links[] = {
        {"plain", VXPvpGetManager(), [] { VXPvpEntry("p1"); }, [] { VXPvpPair("m1"); },
         [] { VXPvpSaveMove("b", "MV1"); }, "pvp.qor.pair"},
        {"ranked", VXRankPvpGetManager(), [] { VXRankPvpEntry("p1"); }, [] { VXRankPvpPair("m2", 1500, 0); },
         [] { VXRankPvpSaveMove("b", "MV1"); }, "pvp.qor_rank.pair"},
    };
    for (Link& l : links) {
        // Cuts after the last dot: "pvp.qor_rank.pair" leaves "pvp.qor_rank.", to which "entry" is
        // added.
        std::string prefix = std::string(l.pairRoute).substr(0, std::string(l.pairRoute).rfind('.') + 1);
        l.own->Connect("127.0.0.1", peer.gatePort());
        // Lives for one turn of the loop, so the p2 of the plain game is gone before the ranked
        // game starts.
        VXMessageManager opponent;
        opponent.Connect("127.0.0.1", peer.gatePort());
        ASSERT_TRUE(next(l.own, 1, "PC_ST_CONNECTED")) << l.name;
        ASSERT_TRUE(next(&opponent, 1, "PC_ST_CONNECTED")) << l.name;
        l.entry();
        opponent.SendRequest(prefix + "entry", "{\"uid\": \"p2\"}");
        ASSERT_TRUE(next(l.own, 0, prefix + "entry")) << l.name;
        ASSERT_TRUE(next(&opponent, 0, prefix + "entry")) << l.name;
        l.pair();
        // With p1's request answered before the opponent asks, p1 is the one waiting and p2
        // completes the pair.
        ASSERT_TRUE(next(l.own, 0, l.pairRoute)) << l.name;
        opponent.SendRequest(l.pairRoute, "{\"map\": \"m\"}");
        VXGameMessageInfo mine(0, "", "", ""), theirs(0, "", "", "");
        ASSERT_TRUE(next(l.own, 2, "onPAIR", &mine)) << l.name;
        ASSERT_TRUE(next(&opponent, 2, "onPAIR", &theirs)) << l.name;
        EXPECT_EQ("p2", member(mine.text, "opponent")) << l.name;
        EXPECT_EQ("p1", member(theirs.text, "opponent")) << l.name;
        EXPECT_EQ(member(mine.text, "board_id"), member(theirs.text, "board_id")) << l.name;
        l.move();
        ASSERT_TRUE(next(&opponent, 2, "onMOVE", &theirs)) << l.name;
        EXPECT_EQ("MV1", member(theirs.text, "move")) << l.name;
    }
    // Asked after both turns, this shows that the plain link stayed up while the ranked one
    // played.
    EXPECT_TRUE(VXPvpIsConnected());
    EXPECT_TRUE(VXRankPvpIsConnected());
}

TEST_F(VXPeers, TrackingRecordsLeaveTheCacheOnlyWhenThePeerSaysTrue) {
    ASSERT_TRUE(startPeer({{"PEER_TRACK_REPLY", "false"}}));
    // The table must name the peer before VXDTStart, which begins to connect by itself.
    VXDTSettings::SetGateTable(VXDTSettings::kTestGate, {{"127.0.0.1", peer.gatePort()}});
    VXDTStart("app", "pub", "chan", dir, 2, 1, 0);
    VXDTPomeloConnection* link = VXDTGetEventsManager()->GetServiceManager()->GetConnection();
    ASSERT_TRUE(waitUntil([&] { return link->IsConnected(); }, 8000));
    VXDTSession();
    ASSERT_TRUE(waitUntil([&] { return trackedCounters().size() == 1; }, 5000));
    // answered, but not with "true": the record goes back to the end and the batch's line leaves
    // the head, so one copy stays
    VXDTServiceManager* sender = VXDTGetEventsManager()->GetServiceManager();
    // The peer logs a record before the client has dealt with the answer, so the log alone does
    // not show that the cache file has settled.
    ASSERT_TRUE(waitUntil([&] { return sender->IsIdle() && cacheLines().size() == 1; }, 3000));
    EXPECT_EQ("session", member(cacheLines()[0], "counterid"));
    EXPECT_TRUE(std::filesystem::exists(path("pomelo.dat")));
}

TEST_F(VXPeers, RecordsReachThePeerAndSurviveItsLoss) {
    ASSERT_TRUE(startPeer());
    VXDTSettings::SetGateTable(VXDTSettings::kTestGate, {{"127.0.0.1", peer.gatePort()}});
    VXDTStart("app", "pub", "chan", dir, 1, 1, 0);
    VXDTPomeloConnection* link = VXDTGetEventsManager()->GetServiceManager()->GetConnection();
    ASSERT_TRUE(waitUntil([&] { return link->IsConnected(); }, 8000));
    VXDTLogin("p1");
    VXDTSendCounter("levelup", {{"level", "2"}});
    // Arrival at the peer and removal from the cache are separate steps, the second waiting for
    // the reply, so both are polled together.
    ASSERT_TRUE(waitUntil([&] { return trackedCounters().size() == 2 && cacheLines().empty(); }, 5000));
    EXPECT_EQ((std::vector<std::string>{"heartbeat", "levelup"}), trackedCounters());

    // Noted before the stop, because the second peer has to come up on the same two ports.
    int gate = peer.gatePort(), conn = peer.connectorPort();
    peer.stop();
    ASSERT_TRUE(waitUntil([&] { return !link->IsConnected(); }, 5000));
    for (const char* c : {"a", "b", "c"}) VXDTSendCounter(c, {});
    ASSERT_TRUE(waitUntil([&] { return !VXDTGetEventsManager()->GetServiceManager()->IsSending(); }, 3000));
    // A record that cannot be sent may move to the end of the file, so neither order nor number of
    // copies is compared.
    std::set<std::string> waiting;
    for (const std::string& l : cacheLines()) waiting.insert(member(l, "counterid"));
    EXPECT_EQ((std::set<std::string>{"a", "b", "c"}), waiting);

    // the same address again: the connector finds it by itself, without the gate
    ASSERT_TRUE(
        startPeer({{"PEER_GATE_PORT", std::to_string(gate)}, {"PEER_CONN_PORT", std::to_string(conn)}}));
    ASSERT_TRUE(waitUntil([&] { return link->IsConnected(); }, 20000));
    // A new event sets the sending going again, and the records left in the file go out with it.
    VXDTSendCounter("d", {});
    ASSERT_TRUE(waitUntil([&] { return cacheLines().empty(); }, 8000));
    std::set<std::string> got;
    for (const std::string& c : trackedCounters()) got.insert(c);
    EXPECT_EQ((std::set<std::string>{"heartbeat", "levelup", "a", "b", "c", "d"}), got);
}

}  // namespace
