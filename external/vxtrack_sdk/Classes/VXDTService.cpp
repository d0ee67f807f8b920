/*
 * Sends one event's JSON over the connection from a thread of its own and tells the handler how it
 * ended. Start launches StartService, which finishes at once when there is no JSON or SendRequest
 * returns non-zero; otherwise a later callback finds the service through the request's ex_data and
 * ends in Respond. Each path sets mReleased last, after the handler has returned, because the
 * manager may delete the service once it reads true.
 */
#include "VXDTService.h"

namespace {
std::atomic<int> gServiceCount{0};
}

VXDTService::VXDTService() : mId(++gServiceCount) {}

VXDTService::~VXDTService() {
    delete mEvent;
}

// Takes ownership of the event. Passing the one already held must not delete it, or mEvent would
// dangle.
void VXDTService::SetEvent(VXDTEventContents* event) {
    if (event != mEvent) delete mEvent;
    mEvent = event;
}

VXDTService* VXDTService::Create(int type, VXDTPomeloConnection* connection) {
    return type == 0 ? new VXDTServicePomelo(connection) : nullptr;
}

void VXDTService::ResetIds() {
    gServiceCount = 0;
}

std::atomic<int> VXDTServicePomelo::sThreads{0};

VXDTServicePomelo::~VXDTServicePomelo() {
    // This runs before the base destructor deletes mEvent, which the send thread may still be
    // reading.
    if (!mThread.joinable()) return;
    if (mThread.get_id() == std::this_thread::get_id())
        mThread.detach();  // deleted from its own report: the thread only returns after this
    else
        mThread.join();
}

void VXDTServicePomelo::Start() {
    if (mThread.joinable()) return;  // one send per service
    mState = kRunning;
    // Counted before the thread exists, so a waiter on RunningThreads cannot see zero while a send
    // is about to begin.
    ++sThreads;
    mThread = std::thread([this] {
        StartService();
        --sThreads;
    });
}

void VXDTServicePomelo::StartService() {
    std::string json = mEvent ? mEvent->GetJson() : "";
    if (json.empty()) {
        VXDTLogger::GetInstance().Write(0, "VXDTServicePomelo.StartService: json not available");
        mState = kFinished;
        // Nothing to send counts as success: a failure would make the manager append the event to
        // the cache again.
        mHandler->OnServiceSuccess(this);
        mReleased = true;
        return;
    }
    if (mConnection->SendRequest(json, &VXDTServicePomelo::OnResponse, this) != 0) {
        mState = kFinished;
        mHandler->OnServiceFailure(this);
        mReleased = true;
    }
}

void VXDTServicePomelo::OnResponse(const pc_request_t* request, int code, const char* reply) {
    VXDTServicePomelo* self = static_cast<VXDTServicePomelo*>(pc_request_ex_data(request));
    if (!self) {
        VXDTLogger::GetInstance().Write(0, "request call back without ex_data");
        return;
    }
    Respond(self, code, reply);
}

void VXDTServicePomelo::Respond(VXDTServicePomelo* self, int code, const char* reply) {
    self->mState = kFinished;
    std::string text = reply ? reply : "";
    std::string id = std::to_string(self->mId);
    bool success = false;
    if (code != PC_RC_OK) {
        VXDTLogger::GetInstance().Write(2,
                                        "request <" + id + "> fails (" + std::to_string(code) + ") -" + text);
    } else {
        VXDTLogger::GetInstance().Write(2, "request <" + id + "> success - " + text);
        // An accepted request still needs "true" somewhere in its reply: {"ok":true} succeeds,
        // while {"ok":false} or an absent reply fails.
        success = text.find("true") != std::string::npos;
    }
    if (success)
        self->mHandler->OnServiceSuccess(self);
    else
        self->mHandler->OnServiceFailure(self);
    self->mReleased = true;
}
