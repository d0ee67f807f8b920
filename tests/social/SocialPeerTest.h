#pragma once
// The social and economy models against the local game server: the scene manager's overlays on
// a running root scene, the HTTP manager pointed at the peer, and the session service hooks recording
// what the models ask of the client (timers, overlays) on a clock the test sets. Every request is
// let through before the managers go, so nothing outlives the test.
#include <chrono>
#include <functional>
#include <thread>
#include <vector>

#include "net/GameServerPeer.h"
#include "net/NetTestSupport.h"
#include "social/SocialShellHooks.h"
#include "social/NotifyManager.h"

namespace socialtest {

struct TimerCall {
    int id;
    float seconds;
};

class SocialPeerTest : public nettest::SceneHttpTest {
protected:
    void SetUp() override {
        SceneHttpTest::SetUp();
        ASSERT_TRUE(peer.running()) << "node could not start the game server";
        CGameHttpSettings::shared().setEndpoints(0, peer.url("/api_open.php"), peer.url("/social.php"));
        root = start();
        SocialShellHooks& hooks = socialShellHooks();
        hooks = SocialShellHooks();
        hooks.now = [this] { return clock; };
        hooks.addTimer = [this](int id, float seconds, cocos2d::CCObject*, cocos2d::SEL_CallFunc) {
            timers.push_back({id, seconds});
        };
        hooks.removeTimer = [this](int id) { removedTimers.push_back(id); };
        hooks.showLoading = [this] { ++loadingShown; };
        hooks.hideLoading = [this] { ++loadingHidden; };
        hooks.showErrorCode = [this](int code) { errors.push_back(code); };
        hooks.blockTouches = [this] { ++blocked; };
        hooks.unblockTouches = [this] { --blocked; };
    }
    void TearDown() override {
        drainRequests();
        NotifyManager::purgeInstance();
        socialShellHooks() = SocialShellHooks();
        SceneHttpTest::TearDown();
    }
    void drainRequests() {
        auto* client = cocos2d::extension::CCHttpClient::getInstance();
        for (int i = 0; i < 500 && (client->getPendingCount() || client->getFinishedCount()); ++i) {
            frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        frames(2);
    }
    // Frames until the condition holds, at most ten seconds.
    bool waitUntil(const std::function<bool()>& done) {
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done()) {
            if (std::chrono::steady_clock::now() > until) return false;
            frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }
    // The module/action of every request the peer received, in order.
    std::vector<std::string> actionsSeen() {
        std::vector<std::string> actions;
        for (const Json::Value& r : peer.requests())
            actions.push_back(r["module"].asString() + "/" + r["action"].asString());
        return actions;
    }
    // Answers one action with a reply of "data" until reset.
    void answer(const std::string& module, const std::string& action, const std::string& dataJson,
                const std::string& optcode = "true") {
        peer.override(R"({"module":")" + module + R"(","action":")" + action +
                      R"(","reply":{"optcode":")" + optcode + R"(","errcode":"0","data":)" + dataJson + "}}");
    }

    nettest::GameServerPeer peer{"abcdefghijkl123"};
    cocos2d::CCScene* root = nullptr;
    time_t clock = 1700000000;
    std::vector<TimerCall> timers;
    std::vector<int> removedTimers;
    std::vector<int> errors;
    int loadingShown = 0;
    int loadingHidden = 0;
    int blocked = 0;
};

}  // namespace socialtest
