// Delayed calls on a libuv loop of their own, so that waits never block a network thread
// (nor a lock it holds).
#pragma once

#include <uv.h>

#include <functional>
#include <mutex>
#include <thread>
#include <vector>

class VXDTTimer {
public:
    VXDTTimer();
    ~VXDTTimer();  // Stop
    // Runs fn on the timer's thread after ms milliseconds; nothing once stopped.
    void After(int ms, std::function<void()> fn);
    // Drops the calls still waiting and ends the thread; never from inside a call.
    void Stop();

private:
    struct Pending {
        int ms;
        std::function<void()> fn;
    };
    struct Timer {
        uv_timer_t handle;
        std::function<void()> fn;
    };
    static void OnAsync(uv_async_t* async);
    static void OnTimer(uv_timer_t* handle);
    static void OnClosed(uv_handle_t* handle);

    uv_loop_t mLoop;
    uv_async_t mAsync;
    std::thread mThread;
    std::mutex mMutex;
    std::vector<Pending> mPending;
    bool mStopping = false;
    bool mStopped = false;
};
