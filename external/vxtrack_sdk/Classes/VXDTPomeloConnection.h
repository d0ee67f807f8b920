// A Pomelo link reached in two steps: the gate names a connector, the connector carries the
// traffic. Both clients' events run on their network threads under the connection's lock.
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "VXDTCommon.h"
#include "VXDTTimer.h"
#include "pomelo.h"

class VXDTPomeloConnection {
public:
    VXDTPomeloConnection(int test, int region);
    virtual ~VXDTPomeloConnection();

    int Connect();
    bool IsConnected();
    // The tracking send on "vxtrack.v3.log": 0, the library's code, or -1 when not connected.
    // Virtual so that tests can stand a fake link in for the wire.
    virtual int SendRequest(const std::string& json, pc_request_cb_t callback, void* data);
    void Disconnect();
    void Reconnect();

    // Called at the end of every client event, under the lock; the texts are empty when absent.
    virtual void OnEvent(pc_client_t* client, int eventType, const std::string& first,
                         const std::string& second);

    // The gate reply's connector address, read by a plain scan: 0, or -1 without both keys.
    static int ParseGateResponse(const std::string& reply, std::string& host, int& port);
    // The handshake cache callback's work on a file; shared by every connection of the process.
    static int LocalStorage(const std::string& path, int operation, char* data, size_t* length);
    static void VXDTPomeloLog(int level, const char* format, ...) __attribute__((format(printf, 2, 3)));

    const std::string& GetConnectorHost() const { return mConnectorHost; }
    int GetConnectorPort() const { return mConnectorPort; }
    size_t GetNextGateIndex() const { return mNextGateIndex; }

protected:
    // Hands the clients to the timer's thread to be torn down there, outside the lock:
    // a client's own thread may be waiting for the lock, and clean-up waits for that thread.
    void ReleaseClientsLocked();
    bool IsConnectedLocked();
    // Stops the timer and tears both clients down; the destructors of derived links call it
    // first, so no event reaches a half-destroyed object.
    void Shutdown();

    pc_client_t* mpGateClient = nullptr;
    pc_client_t* mpConnectorClient = nullptr;
    int mGateHandlerId = -1;
    int mConnectorHandlerId = -1;
    std::string mConnectorHost;
    int mConnectorPort = 0;
    std::string mCachePath;
    std::vector<std::string> mGateHosts;
    std::vector<int> mGatePorts;
    size_t mNextGateIndex = 0;
    std::mutex mLock;
    bool mDisconnectPending = false;
    // the library keeps the key's address while it connects, so it lives with the connection
    std::array<unsigned char, 16> mKey;
    VXDTTimer mTimer;

private:
    struct Retired {
        pc_client_t* client;
        int handler;
    };
    void ConnectGateClient();
    void ConnectGateEntry();
    void OnGateFail();
    void SendGateRequest();
    void RetryGateRequest();
    void OnGateResponse(const std::string& reply);
    void ConnectConnectorClient();
    void DisconnectGate();
    void Retire(pc_client_t*& client, int& handler);
    void ReleaseRetired();
    pc_client_t* NewClient(int data, bool reconnect);
    void LogConnect(const char* which, const std::string& host, int port, int rc);
    static void OnClientEvent(pc_client_t* client, int eventType, void* data, const char* first,
                              const char* second);
    static void OnGateRequestDone(const pc_request_t* request, int code, const char* reply);
    static int OnLocalStorage(int operation, char* data, size_t* length, void* connection);

    std::mutex mRetiredMutex;
    std::vector<Retired> mRetired;
    bool mLibInited = false;
};

// Client marks (the client's own data).
enum { kVXDTGateClientData = 0x4000001, kVXDTConnectorClientData = 0x4000002 };
