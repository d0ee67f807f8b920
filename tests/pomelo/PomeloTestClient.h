// A Pomelo client for tests: records events and request completions and waits for them.
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "pomelo.h"

namespace pomelo_test {

using Clock = std::chrono::steady_clock;

struct Event {
    int type;
    std::string arg1, arg2;
    Clock::time_point at;
};

struct Reply {
    int rc;
    std::string resp;
    Clock::time_point at;
};

pc_client_config_t testConfig(int reconn = 1);

class TestClient {
public:
    // storage: the handshake cache the client finds when it starts.
    explicit TestClient(const pc_client_config_t& config = testConfig(), const std::string& storage = "");
    ~TestClient();

    pc_client_t* client() const { return client_; }
    int initRc() const { return initRc_; }
    int connect(int port, const char* handshakeOpts = nullptr, bool withKey = true);
    int state() { return pc_client_state(client_); }

    // Sends a request; its completions are kept under the returned tag (-1: refused, rc set).
    int request(const std::string& route, const std::string& msg, int timeout = 10, int* rc = nullptr);
    bool waitReply(int tag, int timeoutMs, Reply* out = nullptr);
    std::vector<Reply> replies(int tag);
    // Every request's completions: each tag must end up with exactly one.
    std::map<int, int> completionCounts();

    bool waitEvent(int type, int timeoutMs, size_t occurrence = 1, Event* out = nullptr);
    std::vector<Event> events();
    int count(int type);
    bool waitFor(const std::function<bool()>& pred, int timeoutMs);

    // The handshake cache as the local-storage callback keeps it.
    std::string storage();
    void setStorage(const std::string& text);
    int storageWrites();

    // Called on the loop thread inside every event, before it is recorded.
    std::function<void(int type)> onEvent;
    // Called on the loop thread inside every request completion.
    std::function<void(int rc)> onReply;

    static void eventCb(pc_client_t* client, int type, void* ex, const char* a1, const char* a2);
    static void replyCb(const pc_request_t* req, int rc, const char* resp);
    static int storageCb(int op, char* data, size_t* len, void* ex);

private:
    struct Tag {
        TestClient* self;
        int tag;
    };
    pc_client_t* client_ = nullptr;
    int initRc_ = PC_RC_ERROR;
    int handler_ = -1;
    std::mutex mutex_;
    std::condition_variable cv_;
    std::vector<Event> events_;
    std::map<int, std::vector<Reply>> replies_;
    std::vector<Tag*> tags_;
    std::string storage_;
    int storageWrites_ = 0;
};

}  // namespace pomelo_test
