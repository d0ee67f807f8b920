#pragma once
// The home screens' scene fixture with the HTTP manager on fixed settings (a writable folder of
// the test's own, a device identifier, a fixed clock), and the same against the local game
// server: every request is let through before the managers go, so nothing outlives the test.
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <json/json.h>
#include <unistd.h>

#include "ScreenTest.h"
#include "cocos-ext.h"
#include "net/CGameHttpSettings.h"
#include "net/GameServerPeer.h"
#include "net/PeerSteps.h"
#include "player/FTUEManager.h"
#include "player/NotifyManager.h"
#include "support/FixedHttp.h"
#include "support/RootSceneTest.h"
#include "support/TestClock.h"

namespace hometest {

class HttpScreenTest : public testsupport::HttpOn<ScreenTest, roottest::HttpSetup> {
protected:
    static constexpr time_t kFixedTime = testsupport::kFixedTime;
};

class HomePeerTest : public HttpScreenTest {
protected:
    void SetUp() override {
        HttpScreenTest::SetUp();
        ASSERT_TRUE(peer.running()) << "node could not start the game server";
        CGameHttpSettings::shared().setEndpoints(0, peer.url("/api_open.php"), peer.url("/social.php"));
        root = start();
        clock = kStartClock;
        testsupport::installClock([] { return double(clock) * 1000; });
    }
    void TearDown() override {
        drainRequests();
        NotifyManager::purgeInstance();
        testsupport::uninstallClock();
        FTUEManager::purge();
        HttpScreenTest::TearDown();
    }
    void drainRequests() {
        nettest::letRequestsThrough([this] { frames(1); });
        frames(2);
    }
    // Frames until the condition holds, at most ten seconds.
    bool waitUntil(const std::function<bool()>& done) {
        return nettest::framesUntil(done, [this] { frames(1); });
    }
    // Answers one action with a reply of "data" until reset.
    void answer(const std::string& module, const std::string& action, const std::string& dataJson,
                const std::string& optcode = "true") {
        peer.override(nettest::answerOf(module, action, dataJson, optcode));
    }

    nettest::GameServerPeer peer{"abcdefghijkl123"};
    cocos2d::CCScene* root = nullptr;
    // The device clock the badge store counts on.
    static constexpr time_t kStartClock = 1700000000;
    static inline time_t clock = kStartClock;
};

}  // namespace hometest
