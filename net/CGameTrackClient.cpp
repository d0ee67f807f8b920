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
    c.start = &VXDTStart;
    c.activate = &VXDTActivate;
    c.newPlayer = &VXDTNewPlayer;
    c.login = &VXDTLogin;
    c.session = &VXDTSession;
    c.sendCounter = &VXDTSendCounter;
    c.disconnect = [] { VXDTDisconnect(); };
    c.reconnect = [] { VXDTReconnect(); };
}
