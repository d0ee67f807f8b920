#include "net/CGameTrackClient.h"

#include "external/vxtrack_sdk/Classes/VXDTEventsManager.h"

CGameTrackClient& CGameTrackClient::shared() {
    static CGameTrackClient client;
    static bool ready = false;
    if (!ready) {
        ready = true;
        reset();
    }
    return client;
}

void CGameTrackClient::reset() {
    CGameTrackClient& c = shared();
    c.start = [](const std::string&, const std::string&, const std::string&, const std::string&, int, int,
                 int) {};
    c.activate = [](const std::string&) {};
    c.newPlayer = [](const std::string&) {};
    c.login = [](const std::string&) {};
    c.session = [] {};
    c.sendCounter = [](const std::string&, const Metadata&) {};
    c.disconnect = [] {};
    c.reconnect = [] {};
}
