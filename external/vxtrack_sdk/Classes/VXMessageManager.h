// One game link's queue: records arrive on network threads and leave on the main thread.
#pragma once

#include <deque>
#include <memory>
#include <mutex>

#include "VXGamePomeloConnection.h"

class VXMessageManager : public VXGameConnectionHandler {
public:
    ~VXMessageManager() override;

    void Connect(const std::string& host, int port);
    bool IsConnected();
    void Disconnect();
    void Reconnect();
    void Restart();
    void SendRequest(const std::string& route, const std::string& body);
    void SendMessage(const VXDTEventContents& message);

    // Keeps at most the queue limit; beyond it the oldest record is dropped and logged.
    void OnMessage(const VXGameMessageInfo& record) override;
    bool HasMessage();
    // A new copy of the oldest record, which the caller deletes; null when none.
    VXGameMessageInfo* PopMessage();
    size_t GetDroppedCount();
    // Whether the link waits for something from its server: asked to connect and not connected
    // yet, or a request without its reply or error. (What has come waits in the queue for the
    // next frame; pushes come unasked.)
    bool InFlight();

private:
    std::unique_ptr<VXGamePomeloConnection> mConnection;
    std::mutex mMutex;
    std::deque<VXGameMessageInfo> mQueue;
    size_t mDropped = 0;
    size_t mAwaited = 0;   // requests sent whose reply or error has not come
    bool mWanted = false;  // connected, or to be
};
