/*
 * Queues one link's records for a polling game and tracks whether the server still owes something.
 * The connection calls OnMessage while holding its own lock, and OnMessage then takes mMutex. So
 * no method here may call the connection with mMutex held: the two locks would be taken in
 * opposite orders, and a send that fails at once would deadlock on its own thread.
 */
#include "VXMessageManager.h"

VXMessageManager::~VXMessageManager() {
    // the connection goes first: its threads hand records to this manager
    mConnection.reset();
}

void VXMessageManager::Connect(const std::string& host, int port) {
    if (mConnection) return;
    mConnection.reset(new VXGamePomeloConnection(host, port, "pomelo.pvp.dat"));
    // Set before connecting, since records produced without a handler are lost.
    mConnection->SetHandler(this);
    mWanted = true;
    mConnection->Connect();
}

bool VXMessageManager::IsConnected() {
    return mConnection && mConnection->IsConnected();
}

void VXMessageManager::Disconnect() {
    // A link closed on purpose no longer counts as in flight merely for being unconnected;
    // outstanding requests still do.
    mWanted = false;
    if (mConnection) mConnection->Disconnect();
}

void VXMessageManager::Reconnect() {
    if (!mConnection) return;
    mWanted = true;
    mConnection->Reconnect();
}

void VXMessageManager::Restart() {
    if (!mConnection) return;
    mWanted = true;
    mConnection->Restart();
}

// Every request the connection takes comes back once, as its reply or as an error.
void VXMessageManager::SendRequest(const std::string& route, const std::string& body) {
    if (!mConnection) return;
    {
        std::lock_guard<std::mutex> lock(mMutex);
        // Counted before sending, because the answer can arrive before the call returns. Counted
        // afterwards, that answer would find 0 and subtract nothing, and the count would then stay
        // at 1.
        ++mAwaited;
    }
    mConnection->SendRequest(route, body);
}

void VXMessageManager::SendMessage(const VXDTEventContents& message) {
    if (!mConnection) return;
    {
        std::lock_guard<std::mutex> lock(mMutex);
        ++mAwaited;
    }
    mConnection->SendMessage(message);
}

bool VXMessageManager::InFlight() {
    {
        std::lock_guard<std::mutex> lock(mMutex);
        if (mAwaited > 0) return true;
    }
    // With nothing awaited, a link that is wanted but not yet connected is still waiting for its
    // server.
    return mWanted && mConnection && !mConnection->IsConnected();
}

void VXMessageManager::OnMessage(const VXGameMessageInfo& record) {
    std::lock_guard<std::mutex> lock(mMutex);
    // Events and pushes answer no request, so they leave the count alone. This precedes the queue
    // limit, so a reply that gets dropped still settles its request.
    if ((record.kind == VXGameMessageInfo::kResponse || record.kind == VXGameMessageInfo::kError) && mAwaited > 0)
        --mAwaited;
    size_t limit = VXDTSettings::GetMessageQueueLimit();
    // a game that stops polling must not let a pushing server grow the queue without end
    while (!mQueue.empty() && mQueue.size() >= limit) {
        const VXGameMessageInfo& old = mQueue.front();
        ++mDropped;
        VXDTLogger::GetInstance().Write(0, "message queue full, dropped record (kind " +
                                               std::to_string(old.kind) + ", " + old.route + ")");
        mQueue.pop_front();
    }
    // With a limit of 0 the loop has emptied the queue, and the new record is dropped and counted
    // too.
    if (limit == 0) {
        ++mDropped;
        return;
    }
    mQueue.push_back(record);
}

bool VXMessageManager::HasMessage() {
    std::lock_guard<std::mutex> lock(mMutex);
    return !mQueue.empty();
}

VXGameMessageInfo* VXMessageManager::PopMessage() {
    std::lock_guard<std::mutex> lock(mMutex);
    if (mQueue.empty()) return nullptr;
    // Copied before the pop destroys the front; the caller must delete the copy.
    VXGameMessageInfo* out = new VXGameMessageInfo(mQueue.front());
    mQueue.pop_front();
    return out;
}

size_t VXMessageManager::GetDroppedCount() {
    std::lock_guard<std::mutex> lock(mMutex);
    return mDropped;
}
