#pragma once
// The Pomelo facade of each mode as the real-time match uses it. Tests put a fake connection in
// its place.
#include <memory>
#include <string>

#include "external/vxtrack_sdk/Classes/VXGameMessageInfo.h"

// The PvP server link of one mode (1 normal, 2 ranked).
class PvpConnection {
public:
    virtual ~PvpConnection() = default;

    // The link in use: the installed one, else the game's two facades.
    static PvpConnection& current();
    // Tests: a fake in place of the facades (null restores them). Not owned.
    static void install(PvpConnection* connection);

    virtual void setFolder(int mode, const std::string& folder) = 0;
    virtual void connect(int mode, const std::string& host, int port) = 0;
    virtual void reconnect(int mode) = 0;
    virtual void disconnect(int mode) = 0;
    virtual bool isConnected(int mode) = 0;
    virtual void entry(int mode, const std::string& uid) = 0;
    // Ranked pairing also sends the score and challenge; normal pairing the map alone.
    virtual void pair(int mode, const std::string& map, int score, int challenge) = 0;
    virtual void unpair(int mode) = 0;
    virtual void saveMove(int mode, const std::string& boardId, const std::string& move) = 0;
    // The oldest queued record, or null.
    virtual std::unique_ptr<VXGameMessageInfo> pop(int mode) = 0;
};
