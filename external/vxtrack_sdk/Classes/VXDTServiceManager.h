// The tracking sender: every event goes through the cache, batches of ten are loaded from
// its head, one service sends at a time, and a batch leaves the cache once worked off.
#pragma once

#include <list>
#include <memory>
#include <mutex>
#include <vector>

#include "VXDTEventCache.h"
#include "VXDTService.h"

class VXDTServiceManager : public VXDTServiceHandler {
public:
    VXDTServiceManager() = default;
    ~VXDTServiceManager() override;

    void Start(int test, int region);
    void Disconnect();
    void Reconnect();
    void AddEvent(VXDTEventContents* event);

    void OnServiceSuccess(VXDTService* service) override;
    void OnServiceFailure(VXDTService* service) override;

    // Tests give their own connection (a fake or one pointed at a local gate).
    void SetConnection(VXDTPomeloConnection* connection) { mConnection.reset(connection); }
    VXDTPomeloConnection* GetConnection() const { return mConnection.get(); }
    bool IsIdle();
    bool IsSending();

private:
    void SendEvent(VXDTEventContents* event);
    void LoadBatch();
    void SendNext();
    // A finished service is kept until its own thread has left it, never deleted in its callback.
    void Retire(VXDTService* service);
    void DeleteReleased(bool all);

    std::unique_ptr<VXDTPomeloConnection> mConnection;
    VXDTService* mRunning = nullptr;
    std::list<VXDTEventContents*> mQueue;
    int mBatchCount = 0;
    std::mutex mSendMutex;
    std::recursive_mutex mQueueMutex;
    std::vector<VXDTService*> mRetired;
};
