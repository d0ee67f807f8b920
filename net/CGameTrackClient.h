#pragma once
// The calls the tracking glue makes of the tracking client: the connection package's client by
// default; tests plug in recorders.
#include <functional>
#include <map>
#include <string>

struct CGameTrackClient {
    using Metadata = std::map<std::string, std::string>;
    std::function<void(const std::string& appid, const std::string& publisherId, const std::string& channelId,
                       const std::string& folder, int type, int test, int region)>
        start;
    std::function<void(const std::string& udid)> activate;
    std::function<void(const std::string& playerId)> newPlayer;
    std::function<void(const std::string& userId)> login;
    std::function<void()> session;
    std::function<void(const std::string& counter, const Metadata& metadata)> sendCounter;
    std::function<void()> disconnect;
    std::function<void()> reconnect;

    static CGameTrackClient& shared();
    // Every call back to the connection package's client.
    static void reset();
};
