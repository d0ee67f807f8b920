#pragma once
// The calls the tracking glue makes of the tracking client: the connection package's client by
// default; tests install a recording one.
#include <map>
#include <string>

class CGameTrackClient {
public:
    using Metadata = std::map<std::string, std::string>;

    virtual ~CGameTrackClient() = default;
    virtual void start(const std::string& appid, const std::string& publisherId, const std::string& channelId,
                       const std::string& folder, int type, int test, int region) = 0;
    virtual void activate(const std::string& udid) = 0;
    virtual void newPlayer(const std::string& playerId) = 0;
    virtual void login(const std::string& userId) = 0;
    virtual void session() = 0;
    virtual void sendCounter(const std::string& counter, const Metadata& metadata) = 0;
    virtual void disconnect() = 0;
    virtual void reconnect() = 0;

    // The client in force.
    static CGameTrackClient& shared();
    // Installs a client (null restores the connection package's); the installer keeps ownership.
    static void install(CGameTrackClient* client);
};
