// The TCP transport against the one-process fault peer: faults the stock server cannot make.
#include <gtest/gtest.h>

#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <thread>

#include "PomeloPeer.h"
#include "PomeloTestClient.h"
#include "PomeloTestLog.h"
#include "PomeloTestUtil.h"

using namespace pomelo_test;
using namespace std::chrono;

namespace {

class FaultPeerTest : public ::testing::Test {
protected:
    void SetUp() override {
        pc_lib_init(captureLog, nullptr, nullptr, nullptr);
        clearLog();
        ASSERT_TRUE(peer.start(PomeloPeer::Fault)) << "fault peer did not start, see " << peer.logPath();
    }
    void TearDown() override {
        peer.stop();
        pc_lib_cleanup();
    }
    static std::string fault(const char* name) { return std::string(R"({"fault":")") + name + "\"}"; }
    // Every request ended exactly once.
    static void expectOneCompletionEach(TestClient& c) {
        for (const auto& kv : c.completionCounts()) EXPECT_EQ(kv.second, 1) << "request " << kv.first;
    }

    // Within 8 s, every request sent has ended exactly once: answered, reset or timed out.
    static void expectEveryRequestEnds(TestClient& c) {
        auto done = [&] {
            for (const auto& kv : c.completionCounts())
                if (kv.second == 0) return false;
            return true;
        };
        for (int i = 0; i < 80 && !done(); ++i) std::this_thread::sleep_for(milliseconds(100));
        EXPECT_TRUE(done());
        expectOneCompletionEach(c);
    }
    // A connect budget of 1 s, with reconnects off.
    static pc_client_config_t oneSecondBudget() {
        pc_client_config_t cfg = testConfig(0);
        cfg.conn_timeout = 1;
        return cfg;
    }
    // A connect with the handshake fault, on a client with that budget, ends in its time-out.
    void expectHandshakeTimeOut(TestClient& c, const char* name) {
        auto start = Clock::now();
        c.connect(peer.connectorPort(), fault(name).c_str());
        Event err, failed;
        ASSERT_TRUE(c.waitEvent(PC_EV_CONNECT_ERROR, 4000, 1, &err)) << name;
        EXPECT_EQ(err.arg1, "Connect Timeout") << name;
        EXPECT_GE(err.at - start, milliseconds(900)) << name;
        ASSERT_TRUE(c.waitEvent(PC_EV_CONNECT_FAILED, 1000, 1, &failed)) << name;
        EXPECT_EQ(failed.arg1, "Reconn Disabled") << name;
        EXPECT_EQ(c.state(), PC_ST_INITED) << name;
    }

    PomeloPeer peer;
};

TEST_F(FaultPeerTest, ConnectsRequestsAndReceivesPushes) {
    TestClient c;
    ASSERT_EQ(c.initRc(), PC_RC_OK);
    ASSERT_EQ(c.connect(peer.connectorPort()), PC_RC_OK);
    ASSERT_TRUE(c.waitEvent(PC_EV_CONNECTED, 5000));
    EXPECT_EQ(c.state(), PC_ST_CONNECTED);
    int tag = c.request("connector.entryHandler.entry", R"({"uid":"alice"})");
    Reply r;
    ASSERT_TRUE(c.waitReply(tag, 5000, &r));
    EXPECT_EQ(r.rc, PC_RC_OK);
    EXPECT_EQ(r.resp, R"({"code":200,"echo":{"uid":"alice"}})");
    Event push;
    ASSERT_TRUE(c.waitEvent(PC_EV_USER_DEFINED_PUSH, 5000, 1, &push));
    EXPECT_EQ(push.arg1, "onPush");
    EXPECT_EQ(push.arg2, R"({"hello":"alice","n":1})");
    expectOneCompletionEach(c);
}

// Refused, unreadable or unusable handshake answers end the attempt once, with no reconnect.
TEST_F(FaultPeerTest, RefusedHandshakesFailOnceWithoutReconnect) {
    for (const char* name : {"code500", "pad16", "badlen", "kickearly", "nosys", "nodict"}) {
        TestClient c;
        ASSERT_EQ(c.connect(peer.connectorPort(), fault(name).c_str()), PC_RC_OK) << name;
        Event failed;
        ASSERT_TRUE(c.waitEvent(PC_EV_CONNECT_FAILED, 5000, 1, &failed)) << name;
        EXPECT_EQ(failed.arg1, "Handshake Error") << name;
        EXPECT_EQ(c.state(), PC_ST_INITED) << name;
        std::this_thread::sleep_for(milliseconds(1500));  // a reconnect would start within 1 s
        EXPECT_EQ(c.events().size(), 1u) << name;
        EXPECT_EQ(c.count(PC_EV_CONNECTED), 0) << name;
    }
}

TEST_F(FaultPeerTest, PaddingOfThreeBytesIsRemoved) {
    TestClient c;
    c.connect(peer.connectorPort(), fault("pad3").c_str());
    ASSERT_TRUE(c.waitEvent(PC_EV_CONNECTED, 5000));
}

TEST_F(FaultPeerTest, UnansweredHandshakeTimesOutAndStopsWithoutReconnect) {
    TestClient c(oneSecondBudget());
    expectHandshakeTimeOut(c, "nohs");
}

TEST_F(FaultPeerTest, UnansweredHeartbeatReconnects) {
    TestClient c;
    int tag = -1;
    c.onEvent = [&](int type) {
        if (type == PC_EV_CONNECTED && tag < 0) tag = c.request("connector.entryHandler.silent", "{}", -1);
    };
    auto start = Clock::now();
    c.connect(peer.connectorPort(), fault("nohb").c_str());
    Event lost;
    ASSERT_TRUE(c.waitEvent(PC_EV_UNEXPECTED_DISCONNECT, 6000, 1, &lost));
    EXPECT_EQ(lost.arg1, "HB Timeout");
    // heartbeat 1 s: sent after 1 s, given up 2 s later
    EXPECT_GE(lost.at - start, milliseconds(2900));
    EXPECT_LE(lost.at - start, milliseconds(4500));
    EXPECT_TRUE(c.waitReply(tag, 1000));
    EXPECT_EQ(c.replies(tag)[0].rc, PC_RC_RESET);
    ASSERT_TRUE(c.waitEvent(PC_EV_CONNECTED, 5000, 2));
    EXPECT_EQ(c.state(), PC_ST_CONNECTED);
    expectOneCompletionEach(c);
}

TEST_F(FaultPeerTest, RefusedConnectsBackOffUntilTheRetriesAreSpent) {
    pc_client_config_t cfg = testConfig();
    cfg.reconn_max_retry = 2;
    TestClient c(cfg);
    int closed = freePorts(1)[0];
    c.connect(closed);
    Event failed;
    ASSERT_TRUE(c.waitEvent(PC_EV_CONNECT_FAILED, 8000, 1, &failed));
    EXPECT_EQ(failed.arg1, "Exceed Max Retry");
    auto ev = c.events();
    ASSERT_EQ(ev.size(), 4u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(ev[i].type, PC_EV_CONNECT_ERROR);
        EXPECT_EQ(ev[i].arg1, "Connect Error");
    }
    // delay 1 s, then 2 s (at most 2): waits of 0 s and of 1 to 2 s
    EXPECT_LT(ev[1].at - ev[0].at, milliseconds(500));
    EXPECT_GE(ev[2].at - ev[1].at, milliseconds(900));
    EXPECT_LT(ev[2].at - ev[1].at, milliseconds(2600));
    EXPECT_EQ(c.state(), PC_ST_INITED);
}

// The request time-out of 10 s fires between 11 and 13 s; the late answer only logs.
TEST_F(FaultPeerTest, LateAnswerTimesOutOnceBetweenElevenAndThirteenSeconds) {
    TestClient c;
    c.connect(peer.connectorPort());
    ASSERT_TRUE(c.waitEvent(PC_EV_CONNECTED, 5000));
    auto sent = Clock::now();
    int late = c.request("connector.entryHandler.late", R"({"ms":14000})", 10);
    int quick = c.request("connector.entryHandler.late", R"({"ms":200})", 10);
    Reply r;
    ASSERT_TRUE(c.waitReply(quick, 3000, &r));
    EXPECT_EQ(r.rc, PC_RC_OK);
    EXPECT_EQ(r.resp, R"({"code":200,"late":200})");
    ASSERT_TRUE(c.waitReply(late, 14000, &r));
    EXPECT_EQ(r.rc, PC_RC_TIMEOUT);
    // Requests carry whole-second stamps and expire once a check, every 2 s, finds the stamp plus
    // 10 s in the past: a request sent late in a second can expire just after 10 s.
    EXPECT_GT(r.at - sent, milliseconds(10000));
    EXPECT_LE(r.at - sent, milliseconds(13200));
    ASSERT_TRUE(
        c.waitFor([] { return logContains("no pending request found when get a response, req id"); }, 4000));
    EXPECT_EQ(c.state(), PC_ST_CONNECTED);
    expectOneCompletionEach(c);
}

TEST_F(FaultPeerTest, PackagesSplitAcrossWritesArriveWhole) {
    TestClient c;
    c.connect(peer.connectorPort(), fault("split").c_str());
    ASSERT_TRUE(c.waitEvent(PC_EV_CONNECTED, 5000));
    int tag = c.request("connector.entryHandler.pbEntry", R"({"n":5,"tags":["x","y"],"s":-3})");
    Reply r;
    ASSERT_TRUE(c.waitReply(tag, 5000, &r));
    EXPECT_EQ(r.resp, R"({"code":7})");
    Event push;
    ASSERT_TRUE(c.waitEvent(PC_EV_USER_DEFINED_PUSH, 5000, 1, &push));
    EXPECT_EQ(push.arg1, "onPbPush");
    EXPECT_TRUE(jsonSame(parseJson(push.arg2).get(),
                         parseJson(R"({"text":"pb","nums":[1,2,300],"inner":{"d":0.5}})").get()))
        << push.arg2;
}

TEST_F(FaultPeerTest, SeveralPackagesInOneWriteArriveInOrder) {
    TestClient c;
    c.connect(peer.connectorPort());
    ASSERT_TRUE(c.waitEvent(PC_EV_CONNECTED, 5000));
    int tag = c.request("connector.entryHandler.merged", "{}");
    ASSERT_TRUE(c.waitEvent(PC_EV_USER_DEFINED_PUSH, 5000, 2));
    ASSERT_TRUE(c.waitReply(tag, 1000));
    auto ev = c.events();
    EXPECT_EQ(ev[1].arg2, R"({"seq":1})");
    EXPECT_EQ(ev[2].arg2, R"({"seq":2})");
    EXPECT_LE(c.replies(tag)[0].at, ev[1].at);
}

TEST_F(FaultPeerTest, AbruptCloseResetsRequestsAndReconnects) {
    TestClient c;
    c.connect(peer.connectorPort());
    ASSERT_TRUE(c.waitEvent(PC_EV_CONNECTED, 5000));
    int waiting = c.request("connector.entryHandler.silent", "{}", 10);
    int closing = c.request("connector.entryHandler.close", "{}", 10);
    Event lost;
    ASSERT_TRUE(c.waitEvent(PC_EV_UNEXPECTED_DISCONNECT, 5000, 1, &lost));
    EXPECT_EQ(lost.arg1, "Read Error Or Close");
    ASSERT_TRUE(c.waitReply(waiting, 1000));
    ASSERT_TRUE(c.waitReply(closing, 1000));
    EXPECT_EQ(c.replies(waiting)[0].rc, PC_RC_RESET);
    EXPECT_EQ(c.replies(closing)[0].rc, PC_RC_RESET);
    // accepted while the transport reconnects, sent after the next handshake
    int rc;
    int again = c.request("connector.entryHandler.entry", R"({"uid":"bob"})", 10, &rc);
    EXPECT_EQ(rc, PC_RC_OK);
    ASSERT_TRUE(c.waitEvent(PC_EV_CONNECTED, 5000, 2));
    Reply r;
    ASSERT_TRUE(c.waitReply(again, 5000, &r));
    EXPECT_EQ(r.rc, PC_RC_OK);
    std::this_thread::sleep_for(milliseconds(200));
    expectOneCompletionEach(c);
}

// Broken input from the server is a protocol error with a reconnect, never a crash.
TEST_F(FaultPeerTest, BrokenPushesAreProtocolErrors) {
    struct {
        const char* kind;
        const char* reason;
    } cases[] = {
        {"noroute", "No Route Specified"},
        {"flag8", "Decode Error"},
        {"nocode", "Decode Error"},
        {"empty", "Decode Error"},
    };
    for (const auto& k : cases) {
        TestClient c;
        c.connect(peer.connectorPort());
        ASSERT_TRUE(c.waitEvent(PC_EV_CONNECTED, 5000)) << k.kind;
        c.request("connector.entryHandler.badPush", std::string(R"({"kind":")") + k.kind + "\"}");
        Event err;
        ASSERT_TRUE(c.waitEvent(PC_EV_PROTO_ERROR, 5000, 1, &err)) << k.kind;
        EXPECT_EQ(err.arg1, k.reason) << k.kind;
        EXPECT_EQ(c.count(PC_EV_USER_DEFINED_PUSH), 0) << k.kind;
        ASSERT_TRUE(c.waitEvent(PC_EV_CONNECTED, 5000, 2)) << k.kind;
        expectOneCompletionEach(c);
    }
}

TEST_F(FaultPeerTest, HugePackageLengthIsRefused) {
    TestClient c;
    c.connect(peer.connectorPort(), fault("big").c_str());
    Event err;
    ASSERT_TRUE(c.waitEvent(PC_EV_PROTO_ERROR, 5000, 1, &err));
    EXPECT_EQ(err.arg1, "Decode Error");
    EXPECT_TRUE(logContains("package body too large"));
}

// Requests sent before the handshake completed go out after its acknowledgement, in order;
// more than the nine pre-allocated write items at once are fine.
TEST_F(FaultPeerTest, RequestsDuringTheHandshakeAreSentInOrderAfterIt) {
    TestClient c;
    c.connect(peer.connectorPort());
    std::vector<int> tags;
    for (int i = 0; i < 12; ++i)
        tags.push_back(c.request("connector.entryHandler.late", "{\"ms\":" + std::to_string(i) + "}"));
    for (int t : tags) ASSERT_TRUE(c.waitReply(t, 5000));
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(c.replies(tags[i])[0].resp, "{\"code\":200,\"late\":" + std::to_string(i) + "}");
        if (i) {
            EXPECT_LE(c.replies(tags[i - 1])[0].at, c.replies(tags[i])[0].at);
        }
    }
    EXPECT_TRUE(logContains("tr_uv_tcp_send - use dynamic alloc write item"));
    EXPECT_TRUE(logContains("move wi from conn pending to write wait"));
    expectOneCompletionEach(c);
}

TEST_F(FaultPeerTest, DisconnectResetsOutstandingRequests) {
    TestClient c;
    c.connect(peer.connectorPort());
    ASSERT_TRUE(c.waitEvent(PC_EV_CONNECTED, 5000));
    int tag = c.request("connector.entryHandler.silent", "{}", -1);
    std::this_thread::sleep_for(milliseconds(100));
    ASSERT_EQ(pc_client_disconnect(c.client()), PC_RC_OK);
    ASSERT_TRUE(c.waitEvent(PC_EV_DISCONNECT, 3000));
    EXPECT_EQ(c.state(), PC_ST_INITED);
    ASSERT_TRUE(c.waitReply(tag, 1000));
    EXPECT_EQ(c.replies(tag)[0].rc, PC_RC_RESET);
    // and connects again
    c.connect(peer.connectorPort());
    ASSERT_TRUE(c.waitEvent(PC_EV_CONNECTED, 5000, 2));
}

// A disconnect during an attempt ends it quietly: no event after PC_EV_DISCONNECT.
TEST_F(FaultPeerTest, DisconnectWhileConnectingEndsQuietly) {
    pc_client_config_t cfg = testConfig();
    cfg.conn_timeout = 1;
    TestClient c(cfg);
    c.connect(peer.connectorPort(), fault("nohs").c_str());
    std::this_thread::sleep_for(milliseconds(300));
    ASSERT_EQ(pc_client_disconnect(c.client()), PC_RC_OK);
    ASSERT_TRUE(c.waitEvent(PC_EV_DISCONNECT, 3000));
    std::this_thread::sleep_for(milliseconds(1500));
    auto ev = c.events();
    ASSERT_EQ(ev.size(), 1u);
    EXPECT_EQ(ev[0].type, PC_EV_DISCONNECT);
    EXPECT_EQ(c.state(), PC_ST_INITED);
}

TEST_F(FaultPeerTest, CleanupInsideCallbacksIsRefused) {
    TestClient c;
    int fromHandler = 1, fromReply = 1;
    c.onEvent = [&](int type) {
        if (type == PC_EV_CONNECTED) fromHandler = pc_client_cleanup(c.client());
    };
    c.onReply = [&](int) { fromReply = pc_client_cleanup(c.client()); };
    c.connect(peer.connectorPort());
    ASSERT_TRUE(c.waitEvent(PC_EV_CONNECTED, 5000));
    int tag = c.request("connector.entryHandler.entry", "{}");
    ASSERT_TRUE(c.waitReply(tag, 5000));
    EXPECT_EQ(fromHandler, PC_RC_INVALID_THREAD);
    EXPECT_EQ(fromReply, PC_RC_INVALID_THREAD);
    EXPECT_EQ(c.state(), PC_ST_CONNECTED);
}

TEST_F(FaultPeerTest, PollingDeliversOnTheCallersThread) {
    pc_client_config_t cfg = testConfig();
    cfg.enable_polling = 1;
    TestClient c(cfg);
    c.connect(peer.connectorPort());
    int tag = c.request("connector.entryHandler.entry", R"({"uid":"p"})");
    std::this_thread::sleep_for(milliseconds(500));
    EXPECT_TRUE(c.events().empty());
    EXPECT_TRUE(c.replies(tag).empty());
    pc_client_poll(c.client());
    EXPECT_EQ(c.count(PC_EV_CONNECTED), 1);
    EXPECT_EQ(c.replies(tag).size(), 1u);
    EXPECT_EQ(c.state(), PC_ST_CONNECTED);
}

// Senders on several threads encode with the dictionary and protos while the loop thread
// replaces them after every reconnect; every request still ends exactly once.
TEST_F(FaultPeerTest, SendersOnManyThreadsDuringReconnects) {
    pc_client_config_t cfg = testConfig();
    cfg.reconn_delay = 0;  // reconnect at once
    TestClient c(cfg);
    c.connect(peer.connectorPort(), fault("freshdict").c_str());
    ASSERT_TRUE(c.waitEvent(PC_EV_CONNECTED, 5000));
    std::vector<std::thread> senders;
    for (int t = 0; t < 4; ++t) {
        senders.emplace_back([&, t] {
            for (int i = 0; i < 60; ++i) {
                c.request(i % 2 ? "connector.entryHandler.pbEntry" : "connector.entryHandler.entry",
                          i % 2 ? R"({"n":1,"tags":["a"]})" : "{\"uid\":\"u" + std::to_string(t) + "\"}", 5);
                std::this_thread::sleep_for(milliseconds(5));
            }
        });
    }
    for (int k = 1; k <= 3; ++k) {
        std::this_thread::sleep_for(milliseconds(60));
        c.request("connector.entryHandler.close", "{}", 5);
        EXPECT_TRUE(c.waitEvent(PC_EV_CONNECTED, 5000, (size_t)k + 1));
    }
    for (auto& s : senders) s.join();
    EXPECT_EQ(c.completionCounts().size(), 243u);
    expectEveryRequestEnds(c);
    EXPECT_GE(c.count(PC_EV_UNEXPECTED_DISCONNECT), 3);
}

}  // namespace

namespace {

// A stream that ends inside a package is a lost connection: the half package is dropped with
// the connection, the request ends reset, and the next connection parses from a clean start.
TEST_F(FaultPeerTest, CloseInTheMiddleOfAPackageIsALostConnection) {
    pc_client_config_t cfg = testConfig();
    cfg.reconn_delay = 0;
    TestClient c(cfg);
    c.connect(peer.connectorPort());
    ASSERT_TRUE(c.waitEvent(PC_EV_CONNECTED, 5000));
    int cut = c.request("connector.entryHandler.cut", "{}");
    Event lost;
    ASSERT_TRUE(c.waitEvent(PC_EV_UNEXPECTED_DISCONNECT, 5000, 1, &lost));
    EXPECT_EQ(lost.arg1, "Read Error Or Close");
    ASSERT_TRUE(c.waitReply(cut, 1000));
    EXPECT_EQ(c.replies(cut)[0].rc, PC_RC_RESET);
    ASSERT_TRUE(c.waitEvent(PC_EV_CONNECTED, 5000, 2));
    int tag = c.request("connector.entryHandler.entry", R"({"uid":"whole"})");
    Reply r;
    ASSERT_TRUE(c.waitReply(tag, 5000, &r));
    EXPECT_EQ(r.rc, PC_RC_OK);
    EXPECT_EQ(r.resp, R"({"code":200,"echo":{"uid":"whole"}})");
    EXPECT_EQ(c.count(PC_EV_PROTO_ERROR), 0);
    expectOneCompletionEach(c);
}

// A handshake answer that trickles in slower than the connect budget is a connect time-out,
// like one that never comes; the bytes that did arrive are dropped with the connection.
TEST_F(FaultPeerTest, HandshakeTrickledPastTheTimeOutTimesOut) {
    TestClient c(oneSecondBudget());
    expectHandshakeTimeOut(c, "slowhs");
    std::this_thread::sleep_for(milliseconds(1000));
    EXPECT_EQ(c.count(PC_EV_CONNECTED), 0);
    EXPECT_EQ(c.state(), PC_ST_INITED);
    // and the client connects to a server that answers
    c.connect(peer.connectorPort());
    ASSERT_TRUE(c.waitEvent(PC_EV_CONNECTED, 5000));
}

// Data and heartbeats before the handshake answer are ignored; the handshake goes on.
TEST_F(FaultPeerTest, DataBeforeTheHandshakeIsIgnored) {
    TestClient c;
    c.connect(peer.connectorPort(), fault("earlydata").c_str());
    ASSERT_TRUE(c.waitEvent(PC_EV_CONNECTED, 5000));
    EXPECT_TRUE(logContains("package of type 4 ignored in state 2"));
    EXPECT_TRUE(logContains("package of type 3 ignored in state 2"));
    int tag = c.request("connector.entryHandler.entry", R"({"uid":"late"})");
    ASSERT_TRUE(c.waitReply(tag, 5000));
    Event push;
    ASSERT_TRUE(c.waitEvent(PC_EV_USER_DEFINED_PUSH, 5000, 1, &push));
    EXPECT_EQ(push.arg2, R"({"hello":"late","n":1})") << "the early push was not delivered";
    EXPECT_EQ(c.count(PC_EV_CONNECTED), 1);
    EXPECT_EQ(c.count(PC_EV_UNEXPECTED_DISCONNECT), 0);
}

// A server that resets the connection while the client's writes queue up is a lost connection:
// the writes fail, the requests end, the client reconnects, and the process goes on.
TEST_F(FaultPeerTest, ResetWhileWritesArePendingIsALostConnection) {
    pc_client_config_t cfg = testConfig();
    cfg.reconn_delay = 0;
    TestClient c(cfg);
    // The kernel answers a write to a reset connection with SIGPIPE on the writing thread, the
    // loop thread; which write meets the reset is a race, so the signal is also raised there.
    c.onEvent = [](int type) {
        if (type == PC_EV_CONNECTED) pthread_kill(pthread_self(), SIGPIPE);
    };
    c.connect(peer.connectorPort());
    ASSERT_TRUE(c.waitEvent(PC_EV_CONNECTED, 5000));
    const std::string big = R"({"uid":")" + std::string(60000, 'x') + "\"}";
    for (int round = 1; round <= 3; ++round) {
        c.request("connector.entryHandler.reset", R"({"ms":100})", 5);
        for (int i = 0; i < 150; ++i) {
            c.request("connector.entryHandler.silent", big, 5);
            std::this_thread::sleep_for(milliseconds(1));
        }
        ASSERT_TRUE(c.waitEvent(PC_EV_UNEXPECTED_DISCONNECT, 5000, (size_t)round)) << round;
        ASSERT_TRUE(c.waitEvent(PC_EV_CONNECTED, 5000, (size_t)round + 1)) << round;
    }
    expectEveryRequestEnds(c);
    int tag = c.request("connector.entryHandler.entry", R"({"uid":"after"})");
    Reply r;
    ASSERT_TRUE(c.waitReply(tag, 5000, &r));
    EXPECT_EQ(r.rc, PC_RC_OK);
}

// What the caller queued before it disconnects goes out before the connection closes, however
// the disconnect falls against the writes in flight: the server receives every message, in order.
TEST_F(FaultPeerTest, WhatIsQueuedBeforeADisconnectReachesTheServer) {
    char dir[] = "/tmp/qor-flush-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    const std::string log = std::string(dir) + "/moves.log";
    peer.stop();
    ASSERT_TRUE(peer.start(PomeloPeer::Fault, {{"PEER_PVP_LOG", log}})) << peer.logPath();
    std::string expected;
    const int rounds = 10, moves = 12;
    for (int round = 0; round < rounds; ++round) {
        TestClient c;
        c.connect(peer.connectorPort());
        ASSERT_TRUE(c.waitEvent(PC_EV_CONNECTED, 5000));
        int entry = c.request("pvp.qor.entry", R"({"uid":"7"})");
        ASSERT_TRUE(c.waitReply(entry, 5000));
        // The last ones are queued while the first are being written.
        for (int i = 0; i < moves; ++i) {
            const std::string move = "r" + std::to_string(round) + "m" + std::to_string(i);
            c.request("pvp.qor.savemove", R"({"board_id":"b","move":")" + move + "\"}");
            expected += "7\t" + move + "\n";
        }
        ASSERT_EQ(pc_client_disconnect(c.client()), PC_RC_OK);
        ASSERT_TRUE(c.waitEvent(PC_EV_DISCONNECT, 3000)) << round;
        EXPECT_EQ(c.state(), PC_ST_INITED);
        expectEveryRequestEnds(c);
    }
    auto received = [&] {
        FILE* f = fopen(log.c_str(), "rb");
        std::string text;
        if (!f) return text;
        char buf[4096];
        size_t n;
        while ((n = fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, n);
        fclose(f);
        return text;
    };
    for (int i = 0; i < 50 && received().size() < expected.size(); ++i) std::this_thread::sleep_for(milliseconds(50));
    EXPECT_EQ(received(), expected);
    std::remove(log.c_str());
    rmdir(dir);
}

// A server that takes nothing more holds a disconnect no longer than the flush allows: the
// connection closes all the same and every request ends once.
TEST_F(FaultPeerTest, ADisconnectDoesNotWaitLongForAServerThatStopsReading) {
    TestClient c(testConfig(0));
    c.connect(peer.connectorPort());
    ASSERT_TRUE(c.waitEvent(PC_EV_CONNECTED, 5000));
    c.request("connector.entryHandler.reset", R"({"ms":20000})", 30);
    std::this_thread::sleep_for(milliseconds(100));
    // More than the two sockets' buffers hold.
    const std::string big = R"({"uid":")" + std::string(60000, 'x') + "\"}";
    for (int i = 0; i < 200; ++i) c.request("connector.entryHandler.silent", big, 30);
    std::this_thread::sleep_for(milliseconds(200));
    const auto start = Clock::now();
    ASSERT_EQ(pc_client_disconnect(c.client()), PC_RC_OK);
    ASSERT_TRUE(c.waitEvent(PC_EV_DISCONNECT, 6000));
    EXPECT_LT(Clock::now() - start, milliseconds(4000));
    EXPECT_EQ(c.state(), PC_ST_INITED);
    expectEveryRequestEnds(c);
}

}  // namespace
