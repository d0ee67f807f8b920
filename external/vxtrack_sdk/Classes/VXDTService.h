// One tracking event's send, on a thread of its own, reported to its handler.
#pragma once

#include <atomic>
#include <string>
#include <thread>

#include "VXDTEventContents.h"
#include "VXDTPomeloConnection.h"

class VXDTService;

class VXDTServiceHandler {
public:
    virtual ~VXDTServiceHandler() = default;
    virtual void OnServiceSuccess(VXDTService* service) = 0;
    virtual void OnServiceFailure(VXDTService* service) = 0;
};

class VXDTService {
public:
    enum State { kCreated = 0, kRunning = 1, kFinished = 2 };
    virtual ~VXDTService();
    virtual void Start() = 0;

    void SetHandler(VXDTServiceHandler* handler) { mHandler = handler; }
    void SetEvent(VXDTEventContents* event);
    VXDTEventContents* GetEvent() const { return mEvent; }
    int GetState() const { return mState; }
    int GetId() const { return mId; }
    // Set once the service's own code has returned from reporting: only then may it go.
    bool IsReleased() const { return mReleased; }

    // Type 0: a Pomelo send on the connection; any other type: none.
    static VXDTService* Create(int type, VXDTPomeloConnection* connection);
    static void ResetIds();  // numbering from 1 again (tests)

protected:
    VXDTService();
    VXDTServiceHandler* mHandler = nullptr;
    VXDTEventContents* mEvent = nullptr;
    std::atomic<int> mState{kCreated};
    std::atomic<bool> mReleased{false};
    int mId;
};

class VXDTServicePomelo : public VXDTService {
public:
    explicit VXDTServicePomelo(VXDTPomeloConnection* connection) : mConnection(connection) {}
    // Waits for the send thread to end: a thread left running past its service (or past the
    // process's exit, where the leak check stops every thread) would race its own teardown.
    ~VXDTServicePomelo() override;
    void Start() override;
    // Send threads still running (the manager waits for them before its connection goes).
    static int RunningThreads() { return sThreads; }
    // The result of the service's request (OnResponse's work once it has found the service).
    static void Respond(VXDTServicePomelo* service, int code, const char* reply);

private:
    static std::atomic<int> sThreads;
    void StartService();
    static void OnResponse(const pc_request_t* request, int code, const char* reply);
    VXDTPomeloConnection* mConnection;
    std::thread mThread;
};
