/*
 * Routes tracking calls through one replaceable pointer: shared() answers the client in force, by
 * default an adapter that passes each call, arguments unchanged, to the matching VXDT function.
 */
#include "net/CGameTrackClient.h"

#include "external/vxtrack_sdk/Classes/VXDTEventsManager.h"

namespace {

// The connection package's client.
class PackageClient final : public CGameTrackClient {
public:
    void start(const std::string& appid, const std::string& publisherId, const std::string& channelId,
               const std::string& folder, int type, int test, int region) override {
        VXDTStart(appid, publisherId, channelId, folder, type, test, region);
    }
    void activate(const std::string& udid) override { VXDTActivate(udid); }
    void newPlayer(const std::string& playerId) override { VXDTNewPlayer(playerId); }
    void login(const std::string& userId) override { VXDTLogin(userId); }
    void session() override { VXDTSession(); }
    void sendCounter(const std::string& counter, const Metadata& metadata) override {
        VXDTSendCounter(counter, metadata);
    }
    void disconnect() override { VXDTDisconnect(); }
    void reconnect() override { VXDTReconnect(); }
};

PackageClient s_package;
CGameTrackClient* s_client = &s_package;

}  // namespace

CGameTrackClient& CGameTrackClient::shared() {
    return *s_client;
}

void CGameTrackClient::install(CGameTrackClient* client) {
    // The fallback to the static adapter keeps the pointer from becoming null. An installer has to
    // pass null before destroying its client, or shared() would answer a dangling reference.
    s_client = client ? client : &s_package;
}
