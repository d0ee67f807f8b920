// The client's public face over the dummy transport and a recording test transport.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "PomeloTestLog.h"
#include "external/vxtrack_sdk/Library/libpomelo/src/pc_pomelo_i.h"
#include "pomelo.h"
#include "pomelo_trans.h"

using namespace pomelo_test;

namespace {

// A transport in slot 5 that keeps what it is given; the test completes requests itself.
struct Sent {
    std::string route, msg;
    unsigned seq, id;
    int timeout;
};
struct RecordingTransport {
    // Must stay the first member: the library hands back a pointer to base, and the callbacks cast
    // it to the whole struct.
    pc_transport_t base;
    pc_client_t* client = nullptr;
    std::vector<Sent> sent;
};

// Lets the plugin callback in recCreate name g_recPlugin, which is defined after it; SetUp fills
// it in.
pc_transport_plugin_t* g_recPluginPtr = nullptr;

pc_transport_t* recCreate(pc_transport_plugin_t*) {
    auto* t = new RecordingTransport();
    t->base.init = [](pc_transport_t* tr, pc_client_t* c) {
        reinterpret_cast<RecordingTransport*>(tr)->client = c;
        return 0;
    };
    // Accepts the connect but fires no event, so a client on this transport is never told that it
    // is connected.
    t->base.connect = [](pc_transport_t*, const char*, int, const char*, const unsigned char*) { return 0; };
    t->base.send = [](pc_transport_t* tr, const char* route, unsigned seq, const char* msg, unsigned id,
                      int to) {
        reinterpret_cast<RecordingTransport*>(tr)->sent.push_back({route, msg, seq, id, to});
        return 0;
    };
    t->base.disconnect = [](pc_transport_t*) { return 0; };
    // Clean-up completes what is still outstanding, as every transport must.
    t->base.cleanup = [](pc_transport_t* tr) {
        auto* r = reinterpret_cast<RecordingTransport*>(tr);
        // Goes through everything sent, answered or not. An id that no longer has a waiting
        // request is merely logged by the library.
        for (auto& s : r->sent) pc_trans_resp(r->client, s.id, PC_RC_RESET, nullptr);
        return 0;
    };
    t->base.internal_data = [](pc_transport_t*) -> void* { return nullptr; };
    t->base.quality = [](pc_transport_t*) { return 42; };
    t->base.plugin = [](pc_transport_t*) { return g_recPluginPtr; };
    return &t->base;
}
void recRelease(pc_transport_plugin_t*, pc_transport_t* t) {
    delete reinterpret_cast<RecordingTransport*>(t);
}
// Runs on from test to test, so a test compares it with the value it read before.
int g_deregistered = 0;
pc_transport_plugin_t g_recPlugin = {recCreate, recRelease, nullptr,
                                     [](pc_transport_plugin_t*) { g_deregistered++; }, 5};

struct Events {
    // Holds the event with both arguments joined by a bar, a null one being empty: a push gives
    // "onPush|{}".
    std::vector<std::pair<int, std::string>> got;
    static void cb(pc_client_t*, int ev, void* ex, const char* a1, const char* a2) {
        static_cast<Events*>(ex)->got.emplace_back(ev, std::string(a1 ? a1 : "") + "|" + (a2 ? a2 : ""));
    }
};

struct Responses {
    std::vector<std::pair<int, std::string>> got;
    static void cb(const pc_request_t* req, int rc, const char* resp) {
        auto* self = static_cast<Responses*>(pc_request_ex_data(req));
        // A null response is kept apart from an empty one.
        self->got.emplace_back(rc, resp ? resp : "(null)");
    }
};

class ClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The library must be up before a plugin is registered. The log is cleared last, so a test
        // does not find lines from the set-up.
        pc_lib_init(captureLog, nullptr, nullptr, nullptr);
        g_recPluginPtr = &g_recPlugin;
        pc_transport_plugin_register(&g_recPlugin);
        clearLog();
        // Zeroed memory is what a client not yet initialised looks like to the library.
        client = static_cast<pc_client_t*>(calloc(1, pc_client_size()));
    }
    void TearDown() override {
        // The client goes first, while its transport's plugin and the library are still there.
        // Tests that have cleaned it up already rely on a second clean-up being harmless.
        pc_client_cleanup(client);
        free(client);
        pc_transport_plugin_deregister(5);
        pc_lib_cleanup();
    }
    pc_client_config_t config(int transport, int polling = 0) {
        pc_client_config_t c = PC_CONFIG_DEFAULT;
        c.transport_name = transport;
        c.enable_polling = polling;
        return c;
    }
    // Valid only after an init with transport 5; with the dummy transport the cast would be wrong.
    RecordingTransport* rec() { return reinterpret_cast<RecordingTransport*>(client->trans); }

    pc_client_t* client = nullptr;
};

TEST_F(ClientTest, InitRefusesAndKeeps) {
    EXPECT_EQ(pc_client_init(nullptr, nullptr, nullptr), PC_RC_INVALID_ARG);
    // Nothing is registered in slot 4. The failed init leaves the client as it was, so the same
    // memory serves for the next init.
    pc_client_config_t empty = config(4);
    EXPECT_EQ(pc_client_init(client, nullptr, &empty), PC_RC_NO_TRANS);
    EXPECT_EQ(pc_client_state(client), PC_ST_NOT_INITED);
    pc_client_config_t dummy = config(PC_TR_NAME_DUMMY);
    dummy.reconn_delay = 9;
    // The user pointer is only handed back and compared, never followed, so a made-up value will
    // do.
    ASSERT_EQ(pc_client_init(client, (void*)0x4000001, &dummy), PC_RC_OK);
    EXPECT_EQ(pc_client_state(client), PC_ST_INITED);
    pc_transport_t* trans = client->trans;
    pc_client_config_t other = config(5);
    // A second init reports success but changes nothing: the transport, the delay of 9 and the
    // user pointer remain those of the first.
    EXPECT_EQ(pc_client_init(client, nullptr, &other), PC_RC_OK);
    EXPECT_EQ(client->trans, trans);
    EXPECT_EQ(pc_client_config(client)->reconn_delay, 9);
    EXPECT_EQ(pc_client_ex_data(client), (void*)0x4000001);
    EXPECT_EQ(pc_client_state(nullptr), PC_ST_UNKNOWN);
}

TEST_F(ClientTest, RegistryRefusesBadPluginsAndReplacesOldOnes) {
    pc_transport_plugin_t bad = g_recPlugin;
    // Slot 8 is out of range; below, slot 5 is fine but a plugin that cannot create a transport is
    // refused.
    bad.transport_name = 8;
    EXPECT_EQ(pc_transport_plugin_register(&bad), PC_RC_INVALID_ARG);
    bad.transport_name = 5;
    bad.transport_create = nullptr;
    EXPECT_EQ(pc_transport_plugin_register(&bad), PC_RC_INVALID_ARG);
    EXPECT_EQ(pc_transport_plugin_register(nullptr), PC_RC_INVALID_ARG);
    EXPECT_EQ(pc_transport_plugin_deregister(-1), PC_RC_INVALID_ARG);
    int before = g_deregistered;
    pc_transport_plugin_t second = g_recPlugin;
    // The callback is optional: TearDown or a later registration can drop a plugin without one.
    second.on_deregister = nullptr;
    // Slot 5 is in use since SetUp, so the old plugin is told that it goes, which raises the
    // counter by one.
    EXPECT_EQ(pc_transport_plugin_register(&second), PC_RC_OK);
    EXPECT_EQ(g_deregistered, before + 1);
    EXPECT_EQ(pc__get_transport_plugin(5), &second);
    EXPECT_EQ(pc__get_transport_plugin(8), nullptr);
    // second lives on this function's stack, so the static plugin must be back in the slot before
    // the test returns.
    pc_transport_plugin_register(&g_recPlugin);
}

TEST_F(ClientTest, DummyTransportAnswersAtOnce) {
    pc_client_config_t c = config(PC_TR_NAME_DUMMY);
    ASSERT_EQ(pc_client_init(client, nullptr, &c), PC_RC_OK);
    Events ev;
    pc_client_add_ev_handler(client, Events::cb, &ev, nullptr);
    // Ports 65536 and -1 lie just outside the range; 65535 is accepted below.
    EXPECT_EQ(pc_client_connect(client, "127.0.0.1", 65536, nullptr, nullptr), PC_RC_INVALID_ARG);
    EXPECT_EQ(pc_client_connect(client, "127.0.0.1", -1, nullptr, nullptr), PC_RC_INVALID_ARG);
    EXPECT_EQ(pc_client_connect(client, nullptr, 1, nullptr, nullptr), PC_RC_INVALID_ARG);
    Responses r;
    // Refused before a connect, and the callback is not called: r holds a single entry after the
    // first good request.
    EXPECT_EQ(pc_request_with_timeout(client, "a.b", "{}", &r, 10, Responses::cb), PC_RC_INVALID_STATE);
    ASSERT_EQ(pc_client_connect(client, "127.0.0.1", 65535, nullptr, nullptr), PC_RC_OK);
    // The dummy transport connects inside the call, so no waiting is needed.
    EXPECT_EQ(pc_client_state(client), PC_ST_CONNECTED);
    EXPECT_EQ(pc_client_connect(client, "other", 1, nullptr, nullptr), PC_RC_OK);  // nothing changes
    EXPECT_EQ(ev.got.size(), 1u);

    // A timeout is either positive or -1: 0 and -2 are refused, -1 is accepted below.
    EXPECT_EQ(pc_request_with_timeout(client, "a.b", "{}", &r, 0, Responses::cb), PC_RC_INVALID_ARG);
    EXPECT_EQ(pc_request_with_timeout(client, "a.b", "{}", &r, -2, Responses::cb), PC_RC_INVALID_ARG);
    EXPECT_EQ(pc_request_with_timeout(client, "a.b", nullptr, &r, 5, Responses::cb), PC_RC_INVALID_ARG);
    EXPECT_EQ(pc_request_with_timeout(client, "a.b", "{}", &r, -1, Responses::cb), PC_RC_OK);
    // The answer came before the request call returned.
    ASSERT_EQ(r.got.size(), 1u);
    EXPECT_EQ(r.got[0], std::make_pair(PC_RC_OK, std::string(R"({"msg":"dummy msg"})")));
    // more requests than pre-allocated slots, each answered once
    for (int i = 0; i < 6; ++i) pc_request_with_timeout(client, "a.b", "{}", &r, 5, Responses::cb);
    // One answer from before and six from the loop make 7, and no request is left in the queue.
    EXPECT_EQ(r.got.size(), 7u);
    EXPECT_TRUE(QUEUE_EMPTY(&client->req_queue));

    ASSERT_EQ(pc_client_disconnect(client), PC_RC_OK);
    // Disconnecting leads back to the state after init, not to an unusable client; a second
    // disconnect has nothing to end and is refused.
    EXPECT_EQ(pc_client_state(client), PC_ST_INITED);
    EXPECT_EQ(pc_client_disconnect(client), PC_RC_INVALID_STATE);
    ASSERT_EQ(ev.got.size(), 2u);
    EXPECT_EQ(ev.got[1].first, PC_EV_DISCONNECT);
}

TEST_F(ClientTest, RequestIdsStartAtOneAndSkipZeroAndAllOnes) {
    pc_client_config_t c = config(5);
    ASSERT_EQ(pc_client_init(client, nullptr, &c), PC_RC_OK);
    // The recording transport reports no connection, yet the requests below still reach its send.
    pc_client_connect(client, "h", 1, nullptr, nullptr);
    Responses r;
    pc_request_with_timeout(client, "a.b", "{\"n\":1}", &r, 10, Responses::cb);
    pc_request_with_timeout(client, "c.d", "{}", &r, -1, Responses::cb);
    ASSERT_EQ(rec()->sent.size(), 2u);
    // Ids start at 1 but sequence numbers at 0, so the two always differ by one for these first
    // requests.
    EXPECT_EQ(rec()->sent[0].id, 1u);
    EXPECT_EQ(rec()->sent[0].seq, 0u);
    EXPECT_EQ(rec()->sent[0].timeout, 10);
    EXPECT_EQ(rec()->sent[0].msg, "{\"n\":1}");
    EXPECT_EQ(rec()->sent[1].id, 2u);
    EXPECT_EQ(rec()->sent[1].seq, 1u);

    // Puts the counter on the last usable id. 0xFFFFFFFE is given out, 0xFFFFFFFF and 0 are
    // skipped, and 1 comes next, although the first request with id 1 is still waiting.
    client->req_id_seq = 0xFFFFFFFEu;
    pc_request_with_timeout(client, "a.b", "{}", &r, 10, Responses::cb);
    pc_request_with_timeout(client, "a.b", "{}", &r, 10, Responses::cb);
    EXPECT_EQ(rec()->sent[2].id, 0xFFFFFFFEu);
    EXPECT_EQ(rec()->sent[3].id, 1u);

    // a response for an id nobody waits for only logs; a second response for one id too
    pc_trans_resp(client, 2, PC_RC_OK, "{}");
    pc_trans_resp(client, 2, PC_RC_OK, "{}");
    pc_trans_resp(client, 77, PC_RC_OK, "{}");
    // Of the three responses only the first for id 2 found a waiting request.
    EXPECT_EQ(r.got.size(), 1u);
    EXPECT_TRUE(logContains("pc__trans_resp - no pending request found when get a response, req id: 77"));

    // clean-up completes the rest with a reset, each exactly once
    ASSERT_EQ(pc_client_cleanup(client), PC_RC_OK);
    // Four requests were sent and one was answered, which leaves three: 1, 0xFFFFFFFE and the
    // second 1. The transport answers id 1 twice, once for each of its two requests, and its
    // answer for id 2 finds nobody.
    ASSERT_EQ(r.got.size(), 4u);
    for (size_t i = 1; i < 4; ++i) EXPECT_EQ(r.got[i].first, PC_RC_RESET);
}

TEST_F(ClientTest, HandlerIdsAreProcessWideAndNeverReused) {
    pc_client_config_t c = config(PC_TR_NAME_DUMMY);
    ASSERT_EQ(pc_client_init(client, nullptr, &c), PC_RC_OK);
    Events ev;
    int a = pc_client_add_ev_handler(client, Events::cb, &ev, nullptr);
    int b = pc_client_add_ev_handler(client, Events::cb, &ev, nullptr);
    // Compared with a and not with a fixed number, since the ids run on through the whole process.
    EXPECT_EQ(b, a + 1);
    EXPECT_EQ(pc_client_rm_ev_handler(client, a), PC_RC_OK);
    // The freed id a is not given out again, so a stale id cannot remove somebody else's handler.
    EXPECT_EQ(pc_client_add_ev_handler(client, Events::cb, &ev, nullptr), b + 1);
    // Removing an unknown id counts as success and leaves only a log line.
    EXPECT_EQ(pc_client_rm_ev_handler(client, 12345), PC_RC_OK);
    EXPECT_TRUE(logContains("pc_client_rm_ev_handler - no matched event handler found, handler id: 12345"));
    EXPECT_EQ(pc_client_add_ev_handler(client, nullptr, &ev, nullptr), PC_EV_INVALID_HANDLER_ID);
}

// A handler may remove itself or another handler, and add one, during the walk.
TEST_F(ClientTest, HandlersChangeTheListSafelyDuringAWalk) {
    pc_client_config_t c = config(PC_TR_NAME_DUMMY);
    ASSERT_EQ(pc_client_init(client, nullptr, &c), PC_RC_OK);
    struct Ctx {
        pc_client_t* client;
        int self = -1, other = -1;
        // The first handler adds 1 and the second 100, so the sum tells who ran: 1 means the first
        // alone, 101 both.
        int calls = 0, destroyed = 0;
    } ctx{client};
    auto cb = [](pc_client_t* cl, int, void* ex, const char*, const char*) {
        auto* x = static_cast<Ctx*>(ex);
        x->calls++;
        // Removes the handler that is running, then the next one in the list, the two cases that
        // could upset the walk.
        pc_client_rm_ev_handler(cl, x->self);
        pc_client_rm_ev_handler(cl, x->other);
    };
    auto other = [](pc_client_t*, int, void* ex, const char*, const char*) {
        static_cast<Ctx*>(ex)->calls += 100;
    };
    auto destroy = [](void* ex) { static_cast<Ctx*>(ex)->destroyed++; };
    ctx.self = pc_client_add_ev_handler(client, cb, &ctx, destroy);
    ctx.other = pc_client_add_ev_handler(client, other, &ctx, destroy);
    pc_client_connect(client, "h", 1, nullptr, nullptr);
    EXPECT_EQ(ctx.calls, 1);  // the other one was removed before its turn
    // Both destructors ran, once each, though the handlers were removed in the middle of a walk.
    EXPECT_EQ(ctx.destroyed, 2);
    pc_client_disconnect(client);
    // No handler is left, so the disconnect event reaches nobody.
    EXPECT_EQ(ctx.calls, 1);
}

TEST_F(ClientTest, CleanupFromInsideAHandlerIsRefused) {
    pc_client_config_t c = config(PC_TR_NAME_DUMMY);
    ASSERT_EQ(pc_client_init(client, nullptr, &c), PC_RC_OK);
    // Static, because a lambda with a capture could not be passed as a plain function pointer.
    static int rc;
    rc = 1;
    pc_client_add_ev_handler(
        client, [](pc_client_t* cl, int, void*, const char*, const char*) { rc = pc_client_cleanup(cl); },
        nullptr, nullptr);
    pc_client_connect(client, "h", 1, nullptr, nullptr);
    // The dummy transport fires the event inside the connect call, so rc is set by now. The
    // refusal leaves the client connected, and the same clean-up succeeds once the walk is over.
    EXPECT_EQ(rc, PC_RC_INVALID_THREAD);
    EXPECT_EQ(pc_client_state(client), PC_ST_CONNECTED);
    EXPECT_EQ(pc_client_cleanup(client), PC_RC_OK);
    EXPECT_EQ(pc_client_state(client), PC_ST_NOT_INITED);
    EXPECT_EQ(pc_client_cleanup(client), PC_RC_OK);  // never inited again: nothing to do
}

TEST_F(ClientTest, PollingDeliversOnlyWhenPolled) {
    pc_client_config_t c = config(PC_TR_NAME_DUMMY, 1);
    ASSERT_EQ(pc_client_init(client, nullptr, &c), PC_RC_OK);
    Events ev;
    pc_client_add_ev_handler(client, Events::cb, &ev, nullptr);
    pc_client_connect(client, "h", 1, nullptr, nullptr);
    EXPECT_TRUE(ev.got.empty());
    // The transport has already reported the connection, but with polling the event waits in a
    // queue and the state changes only when it is delivered.
    EXPECT_EQ(pc_client_state(client), PC_ST_CONNECTING);
    Responses r;
    for (int i = 0; i < 12; ++i) pc_client_fire_event(client, PC_EV_USER_DEFINED_PUSH, "onPush", "{}");
    EXPECT_EQ(pc_client_poll(client), PC_RC_OK);
    // The connected event and 12 pushes make 13, all delivered by one poll in the order they were
    // fired.
    ASSERT_EQ(ev.got.size(), 13u);
    EXPECT_EQ(ev.got[0].first, PC_EV_CONNECTED);
    EXPECT_EQ(ev.got[12], std::make_pair(PC_EV_USER_DEFINED_PUSH, std::string("onPush|{}")));
    EXPECT_EQ(pc_client_state(client), PC_ST_CONNECTED);
    pc_request_with_timeout(client, "a.b", "{}", &r, 5, Responses::cb);
    // Answers wait for the poll just as events do.
    EXPECT_TRUE(r.got.empty());
    pc_client_poll(client);
    EXPECT_EQ(r.got.size(), 1u);
    pc_client_config_t plain = config(PC_TR_NAME_DUMMY);
    pc_client_t* other = static_cast<pc_client_t*>(calloc(1, pc_client_size()));
    pc_client_init(other, nullptr, &plain);
    // Polling a client that was set up without it is an error. This second client is unknown to
    // TearDown, so it is cleaned up and freed here.
    EXPECT_EQ(pc_client_poll(other), PC_RC_ERROR);
    pc_client_cleanup(other);
    free(other);
}

TEST_F(ClientTest, BadEventsAreDropped) {
    pc_client_config_t c = config(PC_TR_NAME_DUMMY);
    ASSERT_EQ(pc_client_init(client, nullptr, &c), PC_RC_OK);
    Events ev;
    pc_client_add_ev_handler(client, Events::cb, &ev, nullptr);
    // Four ways to be refused: an unknown event type, a push without a body, an error without a
    // reason, and no client.
    pc_client_fire_event(client, 8, nullptr, nullptr);
    pc_client_fire_event(client, PC_EV_USER_DEFINED_PUSH, "route", nullptr);
    pc_client_fire_event(client, PC_EV_CONNECT_ERROR, nullptr, nullptr);
    pc_client_fire_event(nullptr, PC_EV_CONNECTED, nullptr, nullptr);
    EXPECT_TRUE(ev.got.empty());
    EXPECT_TRUE(logContains("pc__transport_fire_event - event should be with a reason description"));
}

// A global, since a plain log function has no user pointer through which to reach a counter.
int other_calls = 0;
void otherLog(int, const char*, ...) {
    other_calls++;
}

TEST_F(ClientTest, LibraryInitIsReferenceCounted) {
    // SetUp holds one reference; a second init must not swap the log function.
    other_calls = 0;
    pc_lib_init(otherLog, nullptr, nullptr, "other");
    pc_client_config_t c = config(PC_TR_NAME_DUMMY);
    ASSERT_EQ(pc_client_init(client, nullptr, &c), PC_RC_OK);
    // The init above logged through captureLog, so the second log function was not taken; the
    // platform name "other" was ignored as well.
    EXPECT_EQ(other_calls, 0);
    EXPECT_TRUE(logContains("pc_client_init - init ok"));
    EXPECT_EQ(std::string(pc_lib_platform_type), "desktop");
    // Gives back the reference taken in this test. The one from SetUp keeps the library up, and
    // with it the dummy plugin.
    pc_lib_cleanup();
    EXPECT_NE(pc__get_transport_plugin(PC_TR_NAME_DUMMY), nullptr);  // still registered
    EXPECT_STREQ(pc_client_rc_str(PC_RC_RESET), "PC_RC_RESET");
    EXPECT_STREQ(pc_client_ev_str(PC_EV_PROTO_ERROR), "PC_EV_PROTO_ERROR");
    EXPECT_STREQ(pc_client_state_str(PC_ST_DISCONNECTING), "PC_ST_DISCONNECTING");
}

TEST(PomeloDefaultLog, StampLevelTagAndMessageOnStandardOutput) {
    // Flushed before the swap, or text still buffered from earlier would end up in the file.
    fflush(stdout);
    char path[] = "/tmp/pomelo-log-XXXXXX";
    int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    // Keeps the real standard output, so that it can be put back below.
    int saved = dup(1);
    dup2(fd, 1);
    pc_lib_default_log(PC_LOG_WARN, "value %d", 7);
    // A debug line must be written as well, so the default log does not drop it for its level.
    pc_lib_default_log(PC_LOG_DEBUG, "%s", "debug too");
    // Flushed while descriptor 1 still leads to the file; later the lines would go to the real
    // output.
    fflush(stdout);
    dup2(saved, 1);
    close(saved);
    std::string text;
    char buf[256];
    // Descriptor 1 was a duplicate of fd and shares its position, which now stands at the end of
    // the text.
    lseek(fd, 0, SEEK_SET);
    for (ssize_t n; (n = read(fd, buf, sizeof(buf))) > 0;) text.append(buf, (size_t)n);
    close(fd);
    unlink(path);
    // [YYYY-mm-dd HH:MM:SS][WARN] value 7
    ASSERT_GE(text.size(), 21u);
    // The stamp has 19 characters, so its brackets stand at 0 and 20.
    EXPECT_EQ(text[0], '[');
    EXPECT_EQ(text[20], ']');
    EXPECT_NE(text.find("][WARN] value 7\n"), std::string::npos) << text;
    EXPECT_NE(text.find("][DEBUG] debug too\n"), std::string::npos) << text;
}

}  // namespace
