/*
 * Forwards each connection call to one of two global function sets, chosen by the mode passed in,
 * and keeps no state of its own. The match reaches it through current(), which prefers an
 * installed replacement.
 */
#include "pvp/PvpMatchSeams.h"

#include "external/vxtrack_sdk/Classes/VXGameEntry.h"

namespace {

// The game's two facades, one per mode; anything but 1 is the ranked one.
class FacadeConnection : public PvpConnection {
public:
    void setFolder(int mode, const std::string& folder) override {
        mode == 1 ? VXPvpSetFolder(folder) : VXRankPvpSetFolder(folder);
    }
    void connect(int mode, const std::string& host, int port) override {
        mode == 1 ? VXPvpConnect(host, port) : VXRankPvpConnect(host, port);
    }
    void reconnect(int mode) override { mode == 1 ? VXPvpReconnect() : VXRankPvpReconnect(); }
    void disconnect(int mode) override { mode == 1 ? VXPvpDisconnect() : VXRankPvpDisconnect(); }
    bool isConnected(int mode) override { return mode == 1 ? VXPvpIsConnected() : VXRankPvpIsConnected(); }
    void entry(int mode, const std::string& uid) override {
        mode == 1 ? VXPvpEntry(uid) : VXRankPvpEntry(uid);
    }
    // Score and challenge reach only the ranked pairing; mode 1 drops them.
    void pair(int mode, const std::string& map, int score, int challenge) override {
        mode == 1 ? VXPvpPair(map) : VXRankPvpPair(map, score, challenge);
    }
    void unpair(int mode) override { mode == 1 ? VXPvpUnpair() : VXRankPvpUnpair(); }
    void saveMove(int mode, const std::string& boardId, const std::string& move) override {
        mode == 1 ? VXPvpSaveMove(boardId, move) : VXRankPvpSaveMove(boardId, move);
    }
    std::unique_ptr<VXGameMessageInfo> pop(int mode) override {
        // The caller owns the popped record, which is deleted with the pointer; a null result
        // becomes an empty pointer.
        return std::unique_ptr<VXGameMessageInfo>(mode == 1 ? VXPvpPopMessage() : VXRankPvpPopMessage());
    }
};

// Not owned: whoever installs a connection must keep it alive until another one or null replaces
// it.
PvpConnection* s_installed = nullptr;

}  // namespace

PvpConnection& PvpConnection::current() {
    // Built on the first call and kept until the program ends, so installing null falls back to
    // it.
    static FacadeConnection facades;
    return s_installed ? *s_installed : facades;
}

void PvpConnection::install(PvpConnection* connection) {
    s_installed = connection;
}
