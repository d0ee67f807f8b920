#pragma once
// A tracking client that records every call in place of the connection package's, installed for
// its life: each call as a line ("start:APP/PUBLISHER/CHANNEL/TYPETESTREGION", "activate:UDID",
// "newplayer:ID", "login:ID", "session", "disconnect", "reconnect"), a counter as its name with
// its metadata.
#include <string>
#include <vector>

#include "net/CGameTrackClient.h"

namespace testsupport {

class RecordingTrackClient final : public CGameTrackClient {
public:
    struct Call {
        std::string call;
        Metadata metadata;
    };

    RecordingTrackClient() { install(this); }
    ~RecordingTrackClient() override { install(nullptr); }
    RecordingTrackClient(const RecordingTrackClient&) = delete;
    RecordingTrackClient& operator=(const RecordingTrackClient&) = delete;

    void start(const std::string& appid, const std::string& publisherId, const std::string& channelId,
               const std::string&, int type, int test, int region) override {
        calls.push_back({"start:" + appid + "/" + publisherId + "/" + channelId + "/" + std::to_string(type) +
                             std::to_string(test) + std::to_string(region),
                         {}});
    }
    void activate(const std::string& udid) override { calls.push_back({"activate:" + udid, {}}); }
    void newPlayer(const std::string& playerId) override { calls.push_back({"newplayer:" + playerId, {}}); }
    void login(const std::string& userId) override { calls.push_back({"login:" + userId, {}}); }
    void session() override { calls.push_back({"session", {}}); }
    void sendCounter(const std::string& counter, const Metadata& metadata) override {
        calls.push_back({counter, metadata});
        counters.push_back({counter, metadata});
    }
    void disconnect() override { calls.push_back({"disconnect", {}}); }
    void reconnect() override { calls.push_back({"reconnect", {}}); }

    // Every call in order, and the counters alone.
    std::vector<Call> calls;
    std::vector<Call> counters;
};

}  // namespace testsupport
