/*
 * Runs delayed calls on a private libuv loop and thread. Other threads only fill mPending under
 * the mutex and wake the loop through mAsync; OnAsync, on the loop's thread, turns the entries
 * into timers, since libuv handles may not be touched from elsewhere.
 */
#include "VXDTTimer.h"

VXDTTimer::VXDTTimer() {
    uv_loop_init(&mLoop);
    uv_async_init(&mLoop, &mAsync, &VXDTTimer::OnAsync);
    mAsync.data = this;
    mThread = std::thread([this] { uv_run(&mLoop, UV_RUN_DEFAULT); });
}

VXDTTimer::~VXDTTimer() {
    Stop();
    uv_loop_close(&mLoop);
}

void VXDTTimer::After(int ms, std::function<void()> fn) {
    {
        std::lock_guard<std::mutex> lock(mMutex);
        if (mStopping) return;
        // A negative delay becomes 0, as the later cast to uint64_t would make it enormous.
        mPending.push_back({ms < 0 ? 0 : ms, std::move(fn)});
    }
    uv_async_send(&mAsync);
}

void VXDTTimer::Stop() {
    {
        std::lock_guard<std::mutex> lock(mMutex);
        if (mStopped) return;
        mStopping = mStopped = true;
    }
    uv_async_send(&mAsync);
    if (mThread.joinable()) mThread.join();
}

void VXDTTimer::OnAsync(uv_async_t* async) {
    VXDTTimer* self = static_cast<VXDTTimer*>(async->data);
    std::vector<Pending> pending;
    bool stopping;
    {
        std::lock_guard<std::mutex> lock(self->mMutex);
        // libuv may merge several wake-ups into one, so the whole list is taken: two After calls
        // can yield one OnAsync that starts two timers.
        pending.swap(self->mPending);
        stopping = self->mStopping;
    }
    if (stopping) {
        // closing every handle lets uv_run return once they are gone
        uv_walk(
            async->loop,
            [](uv_handle_t* h, void*) {
                // Only timer handles carry a Timer to delete; the async handle's data is the
                // VXDTTimer itself.
                if (!uv_is_closing(h)) uv_close(h, h->type == UV_TIMER ? &VXDTTimer::OnClosed : nullptr);
            },
            nullptr);
        return;
    }
    for (Pending& p : pending) {
        Timer* t = new Timer{{}, std::move(p.fn)};
        uv_timer_init(async->loop, &t->handle);
        t->handle.data = t;
        uv_timer_start(&t->handle, &VXDTTimer::OnTimer, (uint64_t)p.ms, 0);
    }
}

void VXDTTimer::OnTimer(uv_timer_t* handle) {
    Timer* t = static_cast<Timer*>(handle->data);
    // Moved out first, so the call no longer depends on the Timer, which OnClosed deletes.
    std::function<void()> fn = std::move(t->fn);
    uv_close((uv_handle_t*)handle, &VXDTTimer::OnClosed);
    if (fn) fn();
}

void VXDTTimer::OnClosed(uv_handle_t* handle) {
    delete static_cast<Timer*>(handle->data);
}
