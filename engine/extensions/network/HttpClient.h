#pragma once
#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

#include "network/HttpRequest.h"
#include "network/HttpResponse.h"

NS_CC_EXT_BEGIN

// The shared HTTP client. Requests run one at a time, in the order sent, on one worker thread;
// finished replies wait in a queue and are handed to their callbacks on the main thread, one per
// frame. TLS peers are always verified.
class CCHttpClient : public CCObject {
public:
    static CCHttpClient* getInstance();
    // Stops the worker (aborting a transfer in flight) and drops every request and reply not yet
    // handed back, without calling their callbacks. The next getInstance() makes a fresh client.
    static void destroyInstance();
    static void purgeInstance() { destroyInstance(); }

    void send(CCHttpRequest* request);

    // Seconds; read by each request as it starts.
    void setTimeoutForConnect(int value) { m_timeoutForConnect = value; }
    int getTimeoutForConnect() const { return m_timeoutForConnect; }
    void setTimeoutForRead(int value) { m_timeoutForRead = value; }
    int getTimeoutForRead() const { return m_timeoutForRead; }

    // The most bytes a reply's body (and, apart, its header) may have; a larger reply fails
    // with its transfer instead of filling the memory. A setting of the process, read by each
    // request as it starts.
    static constexpr size_t kDefaultMaxResponseSize = 8 * 1024 * 1024;
    static void setMaxResponseSize(size_t bytes);
    static size_t getMaxResponseSize();

    // The per-frame step on the main thread, scheduled on the director's scheduler: hands at
    // most one finished reply to its callback.
    void dispatchResponseCallbacks(float dt);

    // Requests sent whose replies have not been handed back yet.
    unsigned int getPendingCount();
    // Replies finished by the worker and waiting for a frame.
    unsigned int getFinishedCount();

    struct Job;

private:
    CCHttpClient();
    ~CCHttpClient() override;
    void workerLoop();
    void stopWorker();
    // Puts the per-frame step on the current director's scheduler (again, after a director purge).
    void ensureScheduled();
    void unschedule();

    CCScheduler* m_pScheduler = nullptr;

    std::atomic<int> m_timeoutForConnect{30};
    std::atomic<int> m_timeoutForRead{60};

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::unique_ptr<Job>> m_requests;
    std::deque<std::unique_ptr<Job>> m_finished;
    std::atomic<bool> m_quit{false};
    std::thread m_worker;
};

NS_CC_EXT_END
