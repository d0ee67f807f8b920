/*
 * Drives a Pomelo client for a test and turns its callbacks into records the test can wait for.
 * The static callbacks find their TestClient through the user pointer, store what came under one
 * mutex and wake the condition variable; the wait methods check the stored records under that same
 * mutex. A Tag on the heap ties a completion to its request, and the handshake cache lives in a
 * string.
 */
#include "PomeloTestClient.h"

#include <cstdlib>
#include <cstring>

#include "PomeloPeer.h"

namespace pomelo_test {

pc_client_config_t testConfig(int reconn) {
    // Short delays, in seconds, keep tests that reconnect from waiting long.
    pc_client_config_t c = PC_CONFIG_DEFAULT;
    c.enable_reconn = reconn;
    c.conn_timeout = 5;
    c.reconn_delay = 1;
    c.reconn_delay_max = 2;
    return c;
}

TestClient::TestClient(const pc_client_config_t& config, const std::string& storage) : storage_(storage) {
    client_ = static_cast<pc_client_t*>(calloc(1, pc_client_size()));
    pc_client_config_t c = config;
    // A caller's own storage callback is left in place; storage_ then plays no part.
    if (!c.local_storage_cb) {
        c.local_storage_cb = storageCb;
        c.ls_ex_data = this;
    }
    initRc_ = pc_client_init(client_, this, &c);
    // After a failed init no handler is added and handler_ stays -1; the test sees the cause in
    // initRc.
    if (initRc_ == PC_RC_OK) handler_ = pc_client_add_ev_handler(client_, eventCb, this, nullptr);
}

TestClient::~TestClient() {
    // The handler goes first, so events fired by the clean-up are not recorded. Clean-up may still
    // complete outstanding requests through replyCb, so the tags are deleted after it.
    pc_client_rm_ev_handler(client_, handler_);
    pc_client_cleanup(client_);
    free(client_);
    for (Tag* t : tags_) delete t;
}

int TestClient::connect(int port, const char* handshakeOpts, bool withKey) {
    return pc_client_connect(client_, "127.0.0.1", port, handshakeOpts, withKey ? kTestKey : nullptr);
}

int TestClient::request(const std::string& route, const std::string& msg, int timeout, int* rc) {
    Tag* t;
    {
        // The tag must be ready before sending, as the completion can arrive before the send call
        // returns.
        std::lock_guard<std::mutex> lock(mutex_);
        t = new Tag{this, (int)tags_.size()};
        tags_.push_back(t);
        // Makes an empty list, so that completionCounts shows a request without a completion as 0.
        replies_[t->tag];
    }
    // Sent without the mutex, because replyCb locks it and may run inside this call.
    int ret = pc_request_with_timeout(client_, route.c_str(), msg.c_str(), t, timeout, replyCb);
    if (rc) *rc = ret;
    if (ret != PC_RC_OK) {
        std::lock_guard<std::mutex> lock(mutex_);
        // A refused request must not show up as one still waiting. Its Tag stays in tags_, which
        // keeps tag numbers unique.
        replies_.erase(t->tag);
        return -1;
    }
    return t->tag;
}

void TestClient::replyCb(const pc_request_t* req, int rc, const char* resp) {
    Tag* t = static_cast<Tag*>(pc_request_ex_data(req));
    // Runs before the lock is taken, so the hook may call this object's locking methods.
    if (t->self->onReply) t->self->onReply(rc);
    std::lock_guard<std::mutex> lock(t->self->mutex_);
    // Appended, not assigned, so that a second completion of one request becomes visible.
    t->self->replies_[t->tag].push_back({rc, resp ? resp : "", Clock::now()});
    t->self->cv_.notify_all();
}

void TestClient::eventCb(pc_client_t*, int type, void* ex, const char* a1, const char* a2) {
    auto* self = static_cast<TestClient*>(ex);
    if (self->onEvent) self->onEvent(type);
    std::lock_guard<std::mutex> lock(self->mutex_);
    self->events_.push_back({type, a1 ? a1 : "", a2 ? a2 : "", Clock::now()});
    self->cv_.notify_all();
}

int TestClient::storageCb(int op, char* data, size_t* len, void* ex) {
    auto* self = static_cast<TestClient*>(ex);
    std::lock_guard<std::mutex> lock(self->mutex_);
    if (op == PC_LOCAL_STORAGE_OP_WRITE) {
        self->storage_.assign(data, *len);
        self->storageWrites_++;
        return 0;
    }
    if (self->storage_.empty()) return -1;
    // Null data asks for the size alone; the caller then comes back with a buffer.
    if (!data) {
        *len = self->storage_.size();
        return 0;
    }
    size_t n = std::min(*len, self->storage_.size());
    memcpy(data, self->storage_.data(), n);
    *len = n;
    return 0;
}

bool TestClient::waitFor(const std::function<bool()>& pred, int timeoutMs) {
    // pred runs with the mutex held, so it must not call methods such as count(), which would lock
    // it again. It is tried again when a callback notifies.
    std::unique_lock<std::mutex> lock(mutex_);
    return cv_.wait_for(lock, std::chrono::milliseconds(timeoutMs), pred);
}

bool TestClient::waitReply(int tag, int timeoutMs, Reply* out) {
    std::unique_lock<std::mutex> lock(mutex_);
    bool ok =
        cv_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return !replies_[tag].empty(); });
    if (ok && out) *out = replies_[tag][0];
    return ok;
}

std::vector<Reply> TestClient::replies(int tag) {
    std::lock_guard<std::mutex> lock(mutex_);
    return replies_[tag];
}

std::map<int, int> TestClient::completionCounts() {
    std::lock_guard<std::mutex> lock(mutex_);
    std::map<int, int> out;
    for (const auto& kv : replies_) out[kv.first] = (int)kv.second.size();
    return out;
}

bool TestClient::waitEvent(int type, int timeoutMs, size_t occurrence, Event* out) {
    std::unique_lock<std::mutex> lock(mutex_);
    // Occurrences count from 1 over all recorded events, so one that came before the call is found
    // at once.
    auto nth = [&]() -> const Event* {
        size_t n = 0;
        for (const auto& e : events_)
            if (e.type == type && ++n == occurrence) return &e;
        return nullptr;
    };
    bool ok = cv_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return nth() != nullptr; });
    // Copied under the lock, since the pointer leads into events_, which may move when it grows.
    if (ok && out) *out = *nth();
    return ok;
}

std::vector<Event> TestClient::events() {
    std::lock_guard<std::mutex> lock(mutex_);
    return events_;
}

int TestClient::count(int type) {
    std::lock_guard<std::mutex> lock(mutex_);
    int n = 0;
    for (const auto& e : events_) n += e.type == type;
    return n;
}

std::string TestClient::storage() {
    std::lock_guard<std::mutex> lock(mutex_);
    return storage_;
}

void TestClient::setStorage(const std::string& text) {
    std::lock_guard<std::mutex> lock(mutex_);
    storage_ = text;
}

int TestClient::storageWrites() {
    std::lock_guard<std::mutex> lock(mutex_);
    return storageWrites_;
}

}  // namespace pomelo_test
