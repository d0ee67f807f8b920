// The TCP transport against the one-process fault peer: faults the stock server cannot make.
#include <gtest/gtest.h>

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

}  // namespace
