/*
 * Finds a connector server through a gate server and keeps a libpomelo client to it for log
 * requests. Connect starts a gate client; its connected event makes OnClientEvent ask for the
 * connector's address, the reply is parsed, and the connector client is made, whose own connected
 * event retires the gate client. Gate failures are retried from mTimer. mLock guards both client
 * pointers and the connector's address, and the helpers reached from the callbacks expect it to be
 * held. Retired clients wait in a separate list under mRetiredMutex and are torn down without
 * mLock.
 */
#include "VXDTPomeloConnection.h"

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>

#include "support/CCFileUtils.h"

namespace {

const int kRequestTimeout = 10;

void logLine(int level, const std::string& text) {
    VXDTLogger::GetInstance().Write(level, text);
}

// Does not return, so NewClient's callers need no null check.
[[noreturn]] void fatal(const char* what) {
    logLine(0, std::string("fatal: ") + what);
    abort();
}

// Every connection of the process that names the same cache file takes the same mutex, so two
// handshakes never write it at once (and never share its temporary file).
std::mutex& cacheMutex(const std::string& path) {
    // The guard covers only the map lookup. Entries are never erased and each mutex sits behind
    // its own pointer, so the returned reference stays valid after the guard is released.
    static std::mutex guard;
    static std::map<std::string, std::unique_ptr<std::mutex>> mutexes;
    std::lock_guard<std::mutex> lock(guard);
    auto& m = mutexes[path];
    if (!m) m.reset(new std::mutex());
    return *m;
}

}  // namespace

VXDTPomeloConnection::VXDTPomeloConnection(int test, int region)
    : mCachePath(VXDTGetPath("pomelo.dat")), mKey(VXDTSettings::GetHandshakeKey()) {
    // The test flag outranks the region: test 1 with region 1 picks kTestGate, test 0 with region
    // 2 picks kOtherGate. The table is copied into two parallel vectors, so a later SetGateTable
    // does not alter this connection.
    VXDTSettings::GateTable table = test == 1     ? VXDTSettings::kTestGate
                                    : region == 1 ? VXDTSettings::kRegion1Gate
                                                  : VXDTSettings::kOtherGate;
    for (const VXDTGateEntry& e : VXDTSettings::GetGateTable(table)) {
        mGateHosts.push_back(e.host);
        mGatePorts.push_back(e.port);
    }
}

VXDTPomeloConnection::~VXDTPomeloConnection() {
    Shutdown();
}

void VXDTPomeloConnection::Shutdown() {
    // no delayed call may run into a half-destroyed connection
    mTimer.Stop();
    {
        std::lock_guard<std::mutex> lock(mLock);
        ReleaseClientsLocked();
    }
    // Called directly because the timer that normally runs it has been stopped, and after mLock is
    // released because OnClientEvent takes that lock.
    ReleaseRetired();
    // The flag pairs this with the one pc_lib_init in ConnectGateClient; clearing it keeps a
    // repeated Shutdown from undoing the set-up twice.
    if (mLibInited) pc_lib_cleanup();
    mLibInited = false;
}

// Returns a client that is initialised but has no handler and no connection yet. The caller owns
// the malloc'd block until it passes through Retire to ReleaseRetired, which frees it. Only the
// connector asks for the library's own reconnecting; gate retries are handled here so they can
// move on to another entry.
pc_client_t* VXDTPomeloConnection::NewClient(int data, bool reconnect) {
    pc_client_config_t config = PC_CONFIG_DEFAULT;
    config.enable_reconn = reconnect ? 1 : 0;
    config.local_storage_cb = &VXDTPomeloConnection::OnLocalStorage;
    config.ls_ex_data = this;
    pc_client_t* client = (pc_client_t*)malloc(pc_client_size());
    if (!client) fatal("client allocation");
    pc_client_init(client, (void*)(intptr_t)data, &config);
    if (pc_client_state(client) != PC_ST_INITED)
        fatal(data == kVXDTGateClientData ? "pc_client_state(mpGateClient) == PC_ST_INITED"
                                          : "pc_client_state(mpConnectorClient) == PC_ST_INITED");
    return client;
}

void VXDTPomeloConnection::LogConnect(const char* which, const std::string& host, int port, int rc) {
    std::string line = std::string(which) + " (" + host + ":" + std::to_string(port) + ") pc_client_connect ";
    if (rc == PC_RC_OK)
        logLine(1, line + " succ");
    else
        logLine(0, line + " fails");
}

// The result 0 says nothing about success: the outcome arrives later as an event in OnClientEvent.
int VXDTPomeloConnection::Connect() {
    std::lock_guard<std::mutex> lock(mLock);
    // a connector, once made, reconnects by itself with its stored address
    if (mpConnectorClient) return 0;
    if (mpGateClient && pc_client_state(mpGateClient) == PC_ST_CONNECTED) return 0;
    // a gate client still trying is replaced, not leaked
    Retire(mpGateClient, mGateHandlerId);
    ConnectGateClient();
    return 0;
}

void VXDTPomeloConnection::ConnectGateClient() {
    // the library counts its set-ups: one per connection, undone by its destruction
    if (!mLibInited) pc_lib_init(&VXDTPomeloConnection::VXDTPomeloLog, nullptr, nullptr, nullptr);
    mLibInited = true;
    mpGateClient = NewClient(kVXDTGateClientData, false);
    // Registered before the connect call, so the first connection event cannot be missed.
    mGateHandlerId =
        pc_client_add_ev_handler(mpGateClient, &VXDTPomeloConnection::OnClientEvent, this, nullptr);
    ConnectGateEntry();
}

// With three entries, index 2 is followed by (2 + 1) % 3 = 0. Since the index advances at each
// attempt, a retry after a failure tries the next entry. An empty table leaves the client
// unconnected.
void VXDTPomeloConnection::ConnectGateEntry() {
    if (mGateHosts.empty()) return;
    if (mNextGateIndex >= mGateHosts.size()) mNextGateIndex = 0;
    std::string host = mGateHosts[mNextGateIndex];
    int port = mGatePorts[mNextGateIndex];
    // successive connects cycle through the table
    mNextGateIndex = (mNextGateIndex + 1) % mGateHosts.size();
    LogConnect("Gate", host, port, pc_client_connect(mpGateClient, host.c_str(), port, nullptr, mKey.data()));
}

// For callers that already hold mLock, such as SendRequest; they cannot use IsConnected, because
// the mutex is not recursive.
bool VXDTPomeloConnection::IsConnectedLocked() {
    return mpConnectorClient && pc_client_state(mpConnectorClient) == PC_ST_CONNECTED;
}

bool VXDTPomeloConnection::IsConnected() {
    std::lock_guard<std::mutex> lock(mLock);
    return IsConnectedLocked();
}

// On -1 nothing was handed to the library, so the callback will not run and data stays with the
// caller. Other values are the library's own result code.
int VXDTPomeloConnection::SendRequest(const std::string& json, pc_request_cb_t callback, void* data) {
    std::lock_guard<std::mutex> lock(mLock);
    if (!IsConnectedLocked()) {
        logLine(1, "connector connection not ready");
        return -1;
    }
    int rc = pc_request_with_timeout(mpConnectorClient, "vxtrack.v3.log", json.c_str(), data, kRequestTimeout,
                                     callback);
    if (rc != PC_RC_OK) logLine(0, "VXDTPomeloConnection.SendRequest: fails (" + std::to_string(rc) + ")");
    return rc;
}

void VXDTPomeloConnection::Disconnect() {
    std::lock_guard<std::mutex> lock(mLock);
    if (!IsConnectedLocked()) return;
    logLine(1, "disconnect connector client");
    pc_client_disconnect(mpConnectorClient);
    // Holds off Reconnect until the connector's disconnect event clears it in OnClientEvent, so a
    // new connect does not overlap the old connection's end.
    mDisconnectPending = true;
}

// Reuses the stored address without asking the gate again. It acts only on an idle connector; one
// that is connected or still connecting is left alone.
void VXDTPomeloConnection::Reconnect() {
    std::lock_guard<std::mutex> lock(mLock);
    if (!mpConnectorClient || pc_client_state(mpConnectorClient) != PC_ST_INITED || mDisconnectPending)
        return;
    int rc =
        pc_client_connect(mpConnectorClient, mConnectorHost.c_str(), mConnectorPort, nullptr, mKey.data());
    LogConnect("Connector", mConnectorHost, mConnectorPort, rc);
}

// Runs at the end of OnClientEvent with mLock held, so code put here must not call IsConnected,
// SendRequest or other methods that take the lock.
void VXDTPomeloConnection::OnEvent(pc_client_t*, int, const std::string&, const std::string&) {}

void VXDTPomeloConnection::OnClientEvent(pc_client_t* client, int eventType, void* data, const char* first,
                                         const char* second) {
    VXDTPomeloConnection* self = static_cast<VXDTPomeloConnection*>(data);
    std::string a = first ? first : "", b = second ? second : "";
    std::lock_guard<std::mutex> lock(self->mLock);
    // a client already handed over for tear-down is no longer this connection's
    if (client != self->mpGateClient && client != self->mpConnectorClient) return;
    logLine(1, std::string("client event: ") + pc_client_ev_str(eventType) + ", [" + a + "][" + b + "]");
    // Decided before the branches, because DisconnectGate sets mpGateClient to null.
    bool isGate = client == self->mpGateClient;
    if (eventType == PC_EV_CONNECTED) {
        if (!isGate) {
            logLine(1, "connector connected");
            self->DisconnectGate();
        } else {
            logLine(1, "gate connected");
            self->SendGateRequest();
        }
    } else if (eventType == PC_EV_CONNECT_FAILED && isGate) {
        self->OnGateFail();
    } else if (eventType == PC_EV_DISCONNECT && !isGate) {
        self->mDisconnectPending = false;
    }
    self->OnEvent(client, eventType, a, b);
}

void VXDTPomeloConnection::OnGateFail() {
    // the wait runs on the timer, so neither the gate's thread nor the lock is held meanwhile
    pc_client_t* gate = mpGateClient;
    // By the time the wait ends the gate client may have been retired or replaced, so the captured
    // pointer is compared with the current one before its state is read.
    mTimer.After(VXDTSettings::GetGateRetryMs(), [this, gate] {
        std::lock_guard<std::mutex> lock(mLock);
        if (mpGateClient == gate && gate && pc_client_state(gate) == PC_ST_INITED) ConnectGateEntry();
    });
}

// Passes this as the request's data, from which OnGateRequestDone gets the connection back.
void VXDTPomeloConnection::SendGateRequest() {
    if (!mpGateClient) return;
    pc_request_with_timeout(mpGateClient, "admin.gate.hybrid", "{}", this, kRequestTimeout,
                            &VXDTPomeloConnection::OnGateRequestDone);
}

void VXDTPomeloConnection::RetryGateRequest() {
    int ms = VXDTSettings::GetGateRetryMs();
    // Whole seconds only: 4000 ms is logged as 4, 1500 ms as 1.
    logLine(0, "Request connector again after (" + std::to_string(ms / 1000) + ") sec");
    pc_client_t* gate = mpGateClient;
    mTimer.After(ms, [this, gate] {
        std::lock_guard<std::mutex> lock(mLock);
        // Asks again only if the same gate client is still connected and no connector has been
        // made meanwhile.
        if (mpGateClient == gate && gate && pc_client_state(gate) == PC_ST_CONNECTED && !mpConnectorClient)
            SendGateRequest();
    });
}

void VXDTPomeloConnection::OnGateRequestDone(const pc_request_t* request, int code, const char* reply) {
    VXDTPomeloConnection* self = static_cast<VXDTPomeloConnection*>(pc_request_ex_data(request));
    std::lock_guard<std::mutex> lock(self->mLock);
    // An answer for a gate client that has since been retired is dropped, without a retry.
    if (pc_request_client(request) != self->mpGateClient) return;
    if (code != PC_RC_OK)
        self->RetryGateRequest();
    else
        self->OnGateResponse(reply ? reply : "");
}

void VXDTPomeloConnection::OnGateResponse(const std::string& reply) {
    logLine(1, reply);
    if (ParseGateResponse(reply, mConnectorHost, mConnectorPort) != 0) {
        logLine(0, "cannot get host from gate response: " + reply);
        RetryGateRequest();
        return;
    }
    if (!mpConnectorClient) ConnectConnectorClient();
}

// Searches the raw text instead of parsing JSON, so the values must follow their colons directly.
// For {"host":"alpha","clientPort":3050} the port grows 3, 30, 305, 3050 and the host is the text
// between the quotes, alpha. The outputs count only when 0 is returned, since a failure may
// already have changed them.
int VXDTPomeloConnection::ParseGateResponse(const std::string& reply, std::string& host, int& port) {
    static const std::string portKey = "clientPort\":", hostKey = "host\":";
    size_t at = reply.find(portKey);
    if (at == std::string::npos) return -1;
    port = 0;
    for (size_t i = at + portKey.size(); i < reply.size() && reply[i] >= '0' && reply[i] <= '9'; ++i)
        port = port * 10 + (reply[i] - '0');
    at = reply.find(hostKey);
    if (at == std::string::npos) return -1;
    // the opening quote is skipped unchecked; a host without its closing quote is no host
    size_t start = at + hostKey.size() + 1;
    host.clear();
    if (start > reply.size()) return -1;
    size_t end = reply.find('"', start);
    if (end == std::string::npos) return -1;
    host = reply.substr(start, end - start);
    return 0;
}

// Called once the address is stored and while no connector exists. Reconnecting is enabled here,
// so the library itself tries again after a lost connection.
void VXDTPomeloConnection::ConnectConnectorClient() {
    mpConnectorClient = NewClient(kVXDTConnectorClientData, true);
    mConnectorHandlerId =
        pc_client_add_ev_handler(mpConnectorClient, &VXDTPomeloConnection::OnClientEvent, this, nullptr);
    int rc =
        pc_client_connect(mpConnectorClient, mConnectorHost.c_str(), mConnectorPort, nullptr, mKey.data());
    LogConnect("Connector", mConnectorHost, mConnectorPort, rc);
}

// Runs inside the connector's event with mLock held, so the gate client is only retired here and
// torn down later on the timer.
void VXDTPomeloConnection::DisconnectGate() {
    if (!mpGateClient) return;
    logLine(1, "Disconnect gate");
    Retire(mpGateClient, mGateHandlerId);
}

// Only moves the clients to the retired list; Shutdown follows it with ReleaseRetired to free
// them.
void VXDTPomeloConnection::ReleaseClientsLocked() {
    Retire(mpGateClient, mGateHandlerId);
    Retire(mpConnectorClient, mConnectorHandlerId);
}

// Takes the members by reference to clear them in place, after which OnClientEvent ignores the
// client's events. Callers hold mLock, so the order is mLock first, then mRetiredMutex. A null
// client is skipped.
void VXDTPomeloConnection::Retire(pc_client_t*& client, int& handler) {
    if (!client) return;
    {
        std::lock_guard<std::mutex> lock(mRetiredMutex);
        mRetired.push_back({client, handler});
    }
    client = nullptr;
    handler = -1;
    mTimer.After(0, [this] { ReleaseRetired(); });
}

void VXDTPomeloConnection::ReleaseRetired() {
    // Swapping the list out gives each client to exactly one caller, so it is freed once even if
    // the timer and Shutdown both get here, and no lock is held during the library calls.
    std::vector<Retired> retired;
    {
        std::lock_guard<std::mutex> lock(mRetiredMutex);
        retired.swap(mRetired);
    }
    for (Retired& r : retired) {
        pc_client_disconnect(r.client);
        pc_client_rm_ev_handler(r.client, r.handler);
        // Cleanup has to come before free, as the library still works on the block until then.
        pc_client_cleanup(r.client);
        free(r.client);
    }
}

// Takes the cache file's mutex but not mLock, which is already held while NewClient calls into the
// library.
int VXDTPomeloConnection::OnLocalStorage(int operation, char* data, size_t* length, void* connection) {
    VXDTPomeloConnection* self = static_cast<VXDTPomeloConnection*>(connection);
    return LocalStorage(self->mCachePath, operation, data, length);
}

// A read with null data only measures the file; a read with a buffer fills at most *length bytes,
// and both leave the byte count in *length. A 1500-byte file is measured as 1024 + 476; into a
// 1200-byte buffer go 1024 and then 176 bytes.
int VXDTPomeloConnection::LocalStorage(const std::string& path, int operation, char* data, size_t* length) {
    std::lock_guard<std::mutex> lock(cacheMutex(path));
    if (operation == PC_LOCAL_STORAGE_OP_WRITE) {
        // written beside and renamed over: a reader never sees half a cache
        if (!cocos2d::CCFileUtils::sharedFileUtils()->writeFileAtomically(path, data, *length)) {
            logLine(0, "pomelo cache not writable");
            return -1;
        }
        return 0;
    }
    FILE* fp = fopen(path.c_str(), "rb");
    // The capacity must be saved before *length is reset, since the same variable carries the
    // buffer size in and the count out.
    size_t capacity = data ? *length : 0;
    *length = 0;
    if (!fp) {
        logLine(0, "pomelo cache not found");
        return -1;
    }
    char chunk[1024];
    size_t got;
    while ((got = fread(chunk, 1, sizeof(chunk), fp)) > 0) {
        if (data) {
            // the file may have grown since the library asked for its length
            size_t room = capacity - *length;
            if (got > room) got = room;
            memcpy(data + *length, chunk, got);
            if (got == 0) break;
        }
        *length += got;
    }
    fclose(fp);
    return 0;
}

// Messages below error level are dropped, and longer ones are cut to 2047 characters by the
// buffer.
void VXDTPomeloConnection::VXDTPomeloLog(int level, const char* format, ...) {
    if (level < PC_LOG_ERROR) return;
    char buf[2048];
    va_list args;
    va_start(args, format);
    vsnprintf(buf, sizeof(buf), format, args);
    va_end(args);
    logLine(1, buf);
}
