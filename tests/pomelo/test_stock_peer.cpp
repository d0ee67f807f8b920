// The whole client against the stock server framework: gate, connector, enciphered
// handshake, dictionary and protobuf, heartbeat, requests, notify, push, kick, and a
// reconnect that uses the cached dictionary.
#include <gtest/gtest.h>

#include <thread>

#include "PomeloPeer.h"
#include "PomeloTestClient.h"
#include "PomeloTestLog.h"
#include "PomeloTestUtil.h"
#include "external/vxtrack_sdk/Library/libpomelo/src/pc_pomelo_i.h"

using namespace pomelo_test;
using namespace std::chrono;

namespace {

class StockPeerTest : public ::testing::Test {
protected:
    void SetUp() override {
        pc_lib_init(captureLog, nullptr, nullptr, nullptr);
        clearLog();
        ASSERT_TRUE(peer.start(PomeloPeer::Stock)) << "stock peer did not start, see " << peer.logPath();
    }
    void TearDown() override {
        peer.stop();
        pc_lib_cleanup();
    }
    PomeloPeer peer;
};

// The stock peer is a Node process that a loaded machine may keep waiting for seconds: the
// connect has no time limit of its own here, and each wait ends as soon as the event comes (its
// bound only keeps a lost peer from holding the suite).
pc_client_config_t stockConfig(int reconn = 1) {
    pc_client_config_t c = testConfig(reconn);
    c.conn_timeout = PC_WITHOUT_TIMEOUT;
    return c;
}

int gatePortFrom(const std::string& reply) {
    auto j = parseJson(reply);
    return (int)json_integer_value(json_object_get(j.get(), "clientPort"));
}

TEST_F(StockPeerTest, GateThenConnectorThenEverythingTheConnectorOffers) {
    // gate: no reconnect, asks for the connector
    int connPort = 0;
    {
        TestClient gate(stockConfig(0));
        ASSERT_EQ(gate.connect(peer.gatePort()), PC_RC_OK);
        ASSERT_TRUE(gate.waitEvent(PC_EV_CONNECTED, 60000));
        int tag = gate.request("admin.gate.hybrid", "{}");
        Reply r;
        ASSERT_TRUE(gate.waitReply(tag, 30000, &r));
        ASSERT_EQ(r.rc, PC_RC_OK);
        EXPECT_NE(r.resp.find("\"host\":\"127.0.0.1\""), std::string::npos) << r.resp;
        connPort = gatePortFrom(r.resp);
        EXPECT_EQ(connPort, peer.connectorPort());
        ASSERT_EQ(pc_client_disconnect(gate.client()), PC_RC_OK);
        ASSERT_TRUE(gate.waitEvent(PC_EV_DISCONNECT, 3000));
    }

    TestClient conn(stockConfig());
    ASSERT_EQ(conn.connect(connPort), PC_RC_OK);
    ASSERT_TRUE(conn.waitEvent(PC_EV_CONNECTED, 60000));
    // the handshake brought a dictionary and protos, kept in the cache
    auto cache = parseJson(conn.storage());
    for (const char* k : {"dv", "r2c", "c2r", "pv", "pc", "ps"})
        EXPECT_NE(json_object_get(cache.get(), k), nullptr) << k;

    int entry = conn.request("connector.entryHandler.entry", R"({"uid":"alice"})");
    Reply r;
    ASSERT_TRUE(conn.waitReply(entry, 30000, &r));
    EXPECT_EQ(r.rc, PC_RC_OK);
    // the stock server adds the route to the echoed message
    EXPECT_EQ(r.resp, R"({"code":200,"echo":{"uid":"alice","__route__":"connector.entryHandler.entry"}})");
    Event push;
    ASSERT_TRUE(conn.waitEvent(PC_EV_USER_DEFINED_PUSH, 30000, 1, &push));
    EXPECT_EQ(push.arg1, "onPush");
    EXPECT_EQ(push.arg2, R"({"hello":"alice","n":1})");

    // protobuf both ways: the request body by the client protos, the push by the server's
    int pb = conn.request("connector.entryHandler.pbEntry", R"({"n":5,"tags":["x","y"],"s":-3})");
    ASSERT_TRUE(conn.waitReply(pb, 30000, &r));
    EXPECT_EQ(r.resp, R"({"code":7})");
    ASSERT_TRUE(conn.waitEvent(PC_EV_USER_DEFINED_PUSH, 30000, 2, &push));
    EXPECT_EQ(push.arg1, "onPbPush");
    EXPECT_TRUE(jsonSame(parseJson(push.arg2).get(),
                         parseJson(R"({"text":"pb","nums":[1,2,300],"inner":{"d":0.5}})").get()))
        << push.arg2;

    // a notify (transport level: the client's operations send requests only)
    pc_transport_t* trans = conn.client()->trans;
    EXPECT_EQ(trans->send(trans, "connector.entryHandler.note", 900, R"({"x":1})", 0, -1), PC_RC_OK);
    ASSERT_TRUE(conn.waitEvent(PC_EV_USER_DEFINED_PUSH, 30000, 3, &push));
    EXPECT_EQ(push.arg2, R"({"noted":{"x":1,"__route__":"connector.entryHandler.note"}})");

    // heartbeats of 1 s keep the link and measure it
    std::this_thread::sleep_for(milliseconds(2500));
    EXPECT_GE(pc_client_conn_quality(conn.client()), 0);
    EXPECT_EQ(conn.state(), PC_ST_CONNECTED);
    EXPECT_EQ(conn.count(PC_EV_UNEXPECTED_DISCONNECT), 0);

    // an unknown handler answers with code 500
    int unknown = conn.request("connector.entryHandler.nothing", "{}");
    ASSERT_TRUE(conn.waitReply(unknown, 30000, &r));
    EXPECT_NE(r.resp.find("500"), std::string::npos) << r.resp;

    // kick: outstanding requests reset, no reconnect
    int silent = conn.request("connector.entryHandler.silent", "{}", -1);
    int kick = conn.request("connector.entryHandler.kickMe", "{}");
    ASSERT_TRUE(conn.waitEvent(PC_EV_KICKED_BY_SERVER, 30000));
    EXPECT_EQ(conn.state(), PC_ST_INITED);
    ASSERT_TRUE(conn.waitReply(kick, 1000));
    ASSERT_TRUE(conn.waitReply(silent, 1000));
    EXPECT_EQ(conn.replies(silent)[0].rc, PC_RC_RESET);
    std::this_thread::sleep_for(milliseconds(1500));
    EXPECT_EQ(conn.count(PC_EV_CONNECTED), 1);
    for (const auto& kv : conn.completionCounts()) EXPECT_EQ(kv.second, 1) << "request " << kv.first;
}

// A second client that finds the cache sends its versions; the server then sends neither
// dictionary nor protos and the cached ones decode its compressed routes and protobuf.
TEST_F(StockPeerTest, ReconnectUsesTheCachedDictionaryAndProtos) {
    std::string cache;
    {
        TestClient first(stockConfig());
        first.connect(peer.connectorPort());
        ASSERT_TRUE(first.waitEvent(PC_EV_CONNECTED, 60000));
        cache = first.storage();
        EXPECT_EQ(first.storageWrites(), 1);
    }
    ASSERT_FALSE(cache.empty());
    clearLog();
    TestClient second(stockConfig(), cache);
    EXPECT_TRUE(logContains("tr_uv_tcp_init - load local storage ok"));
    second.connect(peer.connectorPort());
    ASSERT_TRUE(second.waitEvent(PC_EV_CONNECTED, 60000));
    EXPECT_EQ(second.storageWrites(), 0);  // nothing changed
    second.request("connector.entryHandler.entry", R"({"uid":"carol"})");
    second.request("connector.entryHandler.pbEntry", R"({"n":1})");
    ASSERT_TRUE(second.waitEvent(PC_EV_USER_DEFINED_PUSH, 30000, 2));
    std::map<std::string, std::string> pushes;
    for (const auto& e : second.events())
        if (e.type == PC_EV_USER_DEFINED_PUSH) pushes[e.arg1] = e.arg2;
    EXPECT_EQ(pushes["onPush"], R"({"hello":"carol","n":1})");
    EXPECT_EQ(pushes["onPbPush"], R"({"text":"pb","nums":[1,2,300],"inner":{"d":0.5}})");
}

// Without a key the enciphered answer cannot be read. The client waits for the answer however
// long a loaded machine's peer takes: with the connect's own time limit, a late answer failed
// the connect as timed out before the answer could fail it.
TEST_F(StockPeerTest, HandshakeWithoutTheKeyFails) {
    pc_client_config_t config = testConfig(0);
    config.conn_timeout = PC_WITHOUT_TIMEOUT;
    TestClient c(config);
    c.connect(peer.connectorPort(), nullptr, false);
    Event failed;
    ASSERT_TRUE(c.waitEvent(PC_EV_CONNECT_FAILED, 60000, 1, &failed));
    EXPECT_EQ(failed.arg1, "Handshake Error");
}

}  // namespace
