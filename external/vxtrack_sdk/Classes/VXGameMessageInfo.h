// What a chat or PvP link hands the game: a reply, a client event, a push or an error.
#pragma once

#include <string>

struct VXGameMessageInfo {
    enum Kind { kResponse = 0, kClientEvent = 1, kServerPush = 2, kError = 3 };
    VXGameMessageInfo(int k, const std::string& t, const std::string& r, const std::string& e)
        : kind(k), text(t), route(r), extra(e) {}
    VXGameMessageInfo(const VXGameMessageInfo& other) = default;

    int kind;
    std::string text;
    std::string route;
    std::string extra;
};

class VXGameConnectionHandler {
public:
    virtual ~VXGameConnectionHandler() = default;
    virtual void OnMessage(const VXGameMessageInfo& record) = 0;
};
