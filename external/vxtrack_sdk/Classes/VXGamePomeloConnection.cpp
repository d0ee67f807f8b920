/*
 * Sends routed requests over the connector and turns everything that comes back into
 * VXGameMessageInfo records. Requests enter through SendRequest; their results arrive in
 * OnRequestDone, and connector events and pushes in OnEvent. All records leave through Hand with
 * mLock held, so the handler must not call back into this connection: the mutex is not recursive.
 */
#include "VXGamePomeloConnection.h"

VXGamePomeloConnection::VXGamePomeloConnection(const std::string& host, int port,
                                               const std::string& cacheName)
    : VXDTPomeloConnection(1, 1) {
    // Replaces the base's gate lists with a single entry; hosts and ports are matched by index, so
    // both must keep the same length.
    mGateHosts = {host};
    mGatePorts = {port};
    mCachePath = VXDTGetPath(cacheName);
}

VXGamePomeloConnection::~VXGamePomeloConnection() {
    // Has to happen here, while OnEvent and the handler pointer still belong to a whole object.
    Shutdown();
}

void VXGamePomeloConnection::Hand(int kind, const std::string& text, const std::string& route,
                                  const std::string& extra) {
    if (mHandler) mHandler->OnMessage(VXGameMessageInfo(kind, text, route, extra));
}

void VXGamePomeloConnection::SendRequest(const std::string& route, const std::string& body) {
    std::lock_guard<std::mutex> lock(mLock);
    if (!IsConnectedLocked()) {
        VXDTLogger::GetInstance().Write(1, "Game connector connection not ready");
        // The failure is reported on the caller's own thread before SendRequest returns, so a
        // caller must hold no lock that the handler takes. The record carries the request's body
        // in extra.
        Hand(VXGameMessageInfo::kError, "Connector not ready", route, body);
        return;
    }
    int rc = pc_request_with_timeout(mpConnectorClient, route.c_str(), body.c_str(), this, 10,
                                     &VXGamePomeloConnection::OnRequestDone);
    if (rc != PC_RC_OK) {
        VXDTLogger::GetInstance().Write(
            0, "VXDTPomeloConnection.SendRequest: fails (" + std::to_string(rc) + ")");
        Hand(VXGameMessageInfo::kError, pc_client_rc_str(rc), route, body);
    }
}

void VXGamePomeloConnection::SendMessage(const VXDTEventContents& message) {
    // Takes no lock itself, because SendRequest locks mLock and a second lock on the same thread
    // would deadlock.
    SendRequest(message.GetRoute(), message.GetJson());
}

void VXGamePomeloConnection::Restart() {
    std::lock_guard<std::mutex> lock(mLock);
    ReleaseClientsLocked();
    // Connect runs later on the timer's thread, after this lock is gone. Capturing this is sound
    // only because the destructor's Shutdown stops the timer first.
    mTimer.After(VXDTSettings::GetRestartDelayMs(), [this] { Connect(); });
}

void VXGamePomeloConnection::OnRequestDone(const pc_request_t* request, int code, const char* reply) {
    VXGamePomeloConnection* self = static_cast<VXGamePomeloConnection*>(pc_request_ex_data(request));
    const char* route = pc_request_route(request);
    const char* msg = pc_request_msg(request);
    std::lock_guard<std::mutex> lock(self->mLock);
    // The library may pass null texts, and building a std::string from null is undefined, hence
    // the empty fallbacks. The original request body travels in extra, so the game can match a
    // reply to what it asked.
    if (code == PC_RC_OK)
        self->Hand(VXGameMessageInfo::kResponse, reply ? reply : "", route ? route : "", msg ? msg : "");
    else
        self->Hand(VXGameMessageInfo::kError, pc_client_rc_str(code), route ? route : "", msg ? msg : "");
}

void VXGamePomeloConnection::OnEvent(pc_client_t* client, int eventType, const std::string& first,
                                     const std::string& second) {
    // Gate events stop here; the handler only hears of the current connector client.
    if (client != mpConnectorClient) return;
    if (eventType == PC_EV_USER_DEFINED_PUSH)
        Hand(VXGameMessageInfo::kServerPush, second, first, "");
    else if (eventType > 0 && eventType < PC_EV_COUNT)
        Hand(VXGameMessageInfo::kClientEvent, pc_client_ev_str(eventType),
             pc_client_state_str(pc_client_state(client)), first);
}
