// A chat or PvP link: the gate-then-connector connection pointed at one gate, turning every
// reply, connector event and push into a record for its handler.
#pragma once

#include "VXDTEventContents.h"
#include "VXDTPomeloConnection.h"
#include "VXGameMessageInfo.h"

class VXGamePomeloConnection : public VXDTPomeloConnection {
public:
    VXGamePomeloConnection(const std::string& host, int port, const std::string& cacheName);
    ~VXGamePomeloConnection() override;

    void SetHandler(VXGameConnectionHandler* handler) { mHandler = handler; }
    using VXDTPomeloConnection::SendRequest;
    void SendRequest(const std::string& route, const std::string& body);
    void SendMessage(const VXDTEventContents& message);
    // Drops both clients and asks the gate again after the restart delay.
    void Restart();

    void OnEvent(pc_client_t* client, int eventType, const std::string& first,
                 const std::string& second) override;

private:
    static void OnRequestDone(const pc_request_t* request, int code, const char* reply);
    void Hand(int kind, const std::string& text, const std::string& route, const std::string& extra);

    VXGameConnectionHandler* mHandler = nullptr;
};
