#pragma once
// Steps for the tests against the local game server: requests let through to their replies,
// frames until a condition holds, and the server's reply to one action set by the test. Every
// step takes the fixture's own frame (its clock and the director's loop).
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <json/json.h>

#include "cocos-ext.h"
#include "net/GameServerPeer.h"

namespace nettest {

// Steps frames until no request is pending or waits with its reply unhandled. Bounded against a
// hang, not a slow machine: under the sanitizers and the suite's load a request to the peer can
// take seconds.
inline void letRequestsThrough(const std::function<void()>& frame) {
    auto* client = cocos2d::extension::CCHttpClient::getInstance();
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while ((client->getPendingCount() || client->getFinishedCount()) && std::chrono::steady_clock::now() < until) {
        frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

// Steps frames until the condition holds, at most ten seconds; false when it never did.
inline bool framesUntil(const std::function<bool()>& done, const std::function<void()>& frame) {
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

// The server's override that answers one action with a reply of "data" until reset.
inline std::string answerOf(const std::string& module, const std::string& action, const std::string& dataJson,
                            const std::string& optcode = "true", const std::string& errcode = "0") {
    return R"({"module":")" + module + R"(","action":")" + action + R"(","reply":{"optcode":")" + optcode +
           R"(","errcode":")" + errcode + R"(","data":)" + dataJson + "}}";
}

// The module/action of every request the peer received, in order.
inline std::vector<std::string> actionsSeenBy(GameServerPeer& peer) {
    std::vector<std::string> actions;
    for (const Json::Value& r : peer.requests()) actions.push_back(r["module"].asString() + "/" + r["action"].asString());
    return actions;
}

}  // namespace nettest
