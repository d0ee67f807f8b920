#include "VXDTServiceManager.h"

#include <chrono>
#include <thread>

namespace {
// Events loaded from the cache's head at a time.
const int kBatchSize = 10;
}  // namespace

VXDTServiceManager::~VXDTServiceManager() {
    // a send thread still on its way into the connection finishes first
    for (int i = 0; i < 500 && VXDTServicePomelo::RunningThreads() > 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // then the connection: its clean-up ends every outstanding request's callback
    mConnection.reset();
    std::lock_guard<std::recursive_mutex> queueLock(mQueueMutex);
    std::lock_guard<std::mutex> sendLock(mSendMutex);
    delete mRunning;
    mRunning = nullptr;
    DeleteReleased(true);
    for (VXDTEventContents* e : mQueue) delete e;
    mQueue.clear();
}

void VXDTServiceManager::Start(int test, int region) {
    if (!mConnection) mConnection.reset(new VXDTPomeloConnection(test, region));
    mConnection->Connect();
}

void VXDTServiceManager::Disconnect() {
    if (mConnection) mConnection->Disconnect();
}

void VXDTServiceManager::Reconnect() {
    if (mConnection) mConnection->Reconnect();
}

bool VXDTServiceManager::IsIdle() {
    std::lock_guard<std::recursive_mutex> queueLock(mQueueMutex);
    std::lock_guard<std::mutex> sendLock(mSendMutex);
    return !mRunning && mQueue.empty() && mBatchCount == 0;
}

bool VXDTServiceManager::IsSending() {
    std::lock_guard<std::mutex> sendLock(mSendMutex);
    return mRunning != nullptr;
}

void VXDTServiceManager::AddEvent(VXDTEventContents* event) {
    VXDTEventCache::GetInstance().Append(*event);
    delete event;
    // Before the client is started there is nothing to send with: the event waits in the cache,
    // and no batch is loaded that only a send could ever work off.
    if (!mConnection) return;
    std::lock_guard<std::recursive_mutex> lock(mQueueMutex);
    if (!mQueue.empty() || mBatchCount != 0) {
        SendNext();
        return;
    }
    VXDTEventCache::GetInstance().RemoveFirst(0);
    mBatchCount = 0;
    LoadBatch();
}

void VXDTServiceManager::LoadBatch() {
    std::lock_guard<std::recursive_mutex> lock(mQueueMutex);
    if (mQueue.empty() && mBatchCount == 0) {
        std::list<VXDTEventContents*> batch;
        VXDTEventCache::GetInstance().Load(batch, kBatchSize);
        mBatchCount = (int)batch.size();
        mQueue.splice(mQueue.end(), batch);
    }
    SendNext();
}

void VXDTServiceManager::SendNext() {
    VXDTEventContents* event;
    {
        std::lock_guard<std::recursive_mutex> lock(mQueueMutex);
        if (mQueue.empty()) return;
        event = mQueue.front();
        mQueue.pop_front();
    }
    SendEvent(event);
}

void VXDTServiceManager::SendEvent(VXDTEventContents* event) {
    std::lock_guard<std::mutex> lock(mSendMutex);
    DeleteReleased(false);
    if (mRunning) {
        VXDTLogger::GetInstance().Write(1, "VXDTServiceManager: another service is running, queue the event");
        VXDTEventCache::GetInstance().Append(*event);
        delete event;
        return;
    }
    if (!event->HasJson() || !mConnection) {
        delete event;
        return;
    }
    VXDTService* service = VXDTService::Create(0, mConnection.get());
    service->SetHandler(this);
    service->SetEvent(event);
    mRunning = service;
    service->Start();
}

void VXDTServiceManager::Retire(VXDTService* service) {
    std::lock_guard<std::mutex> lock(mSendMutex);
    if (mRunning == service) mRunning = nullptr;
    mRetired.push_back(service);
}

void VXDTServiceManager::DeleteReleased(bool all) {
    for (size_t i = 0; i < mRetired.size();) {
        if (all || mRetired[i]->IsReleased()) {
            delete mRetired[i];
            mRetired.erase(mRetired.begin() + i);
        } else {
            ++i;
        }
    }
}

void VXDTServiceManager::OnServiceSuccess(VXDTService* service) {
    Retire(service);
    std::lock_guard<std::recursive_mutex> lock(mQueueMutex);
    if (mQueue.empty()) {
        // the batch is done: its lines leave the head of the cache
        VXDTEventCache::GetInstance().RemoveFirst(mBatchCount);
        mBatchCount = 0;
        LoadBatch();
    } else {
        SendNext();
    }
}

void VXDTServiceManager::OnServiceFailure(VXDTService* service) {
    // the event goes back to the end of the cache before its batch's lines may leave the head
    if (service->GetEvent()) VXDTEventCache::GetInstance().Append(*service->GetEvent());
    Retire(service);
    std::lock_guard<std::recursive_mutex> lock(mQueueMutex);
    if (mQueue.empty()) {
        VXDTEventCache::GetInstance().RemoveFirst(mBatchCount);
        mBatchCount = 0;
    }
}
