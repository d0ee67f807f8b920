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
#include "device/DeviceInfo.h"
#include "device/MVSDKHelper.h"
#include "external/vxtrack_sdk/Classes/VXDTCommon.h"
#include "external/vxtrack_sdk/Classes/VXDTEventCache.h"
#include "external/vxtrack_sdk/Classes/VXDTEventsManager.h"
#include "net/CGameHttpSettings.h"
#include "net/CGameSceneHttpManager.h"
#include "net/CGameServerEventManager.h"
#include "net/CGameTrackManager.h"
#include "net/GameServerPeer.h"
#include "player/FTUEManager.h"
#include "player/NotifyManager.h"
#include "player/PushHelper.h"
#include "player/PushService.h"
#include "support/TestClock.h"

namespace hometest {

class HttpScreenTest : public ScreenTest {
protected:
    static constexpr time_t kFixedTime = 1700000000;

    void SetUp() override {
        namespace fs = std::filesystem;
        ScreenTest::SetUp();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "." + info->name();
        for (char& ch : name) {
            if (ch == '/') ch = '_';
        }
        m_writable = fs::temp_directory_path() / ("qor_home_http_" + std::to_string(::getpid()) + "_" + name);
        fs::remove_all(m_writable);
        fs::create_directories(m_writable);
        cocos2d::CCFileUtils::sharedFileUtils()->setWritablePath(m_writable.string() + "/");
        CGameHttpSettings::reset();
        CGameHttpSettings& s = CGameHttpSettings::shared();
        s.setSalt("abcdefghijkl123");
        s.setBodyKey(CGameHttpSettings::defaultBodyKey());
        s.setEndpoints(0, "http://127.0.0.1/api_open.php", "http://127.0.0.1/social.php");
        s.setEndpoints(1, "http://test.invalid/game.php", "http://test.invalid/social.php");
        testsupport::installClock([] { return double(kFixedTime) * 1000; });
        CGameSceneHttpManager::resetRequestCounter();
        DeviceInfo::getInstance()->setDeviceId("dev-1");
        http = CGameSceneHttpManager::getInstance();
    }
    void TearDown() override {
        CGameSceneHttpManager::purgeInstance();
        // A test that started the tracking client ends it, with its connection, cache and log.
        CGameTrackManager::getInstance()->forgetIdentity();
        VXDTPurgeEventsManager();
        VXDTEventCache::Purge();
        VXDTLogger::Purge();
        CGameServerEventManager::purgeInstance();
        MVSDKHelper::reset();
        PushHelper::getInstance()->reset();
        PushService::purge();
        DeviceInfo::purge();
        testsupport::uninstallClock();
        CGameHttpSettings::reset();
        cocos2d::CCUserDefault::purgeSharedUserDefault();
        ScreenTest::TearDown();
        cocos2d::CCFileUtils::purgeFileUtils();
        std::filesystem::remove_all(m_writable);
    }

    CGameSceneHttpManager* http = nullptr;

private:
    std::filesystem::path m_writable;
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
        auto* client = cocos2d::extension::CCHttpClient::getInstance();
        // Bounded against a hang, not a slow machine: under the sanitizers and the suite's load a
        // request to the peer can take seconds.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while ((client->getPendingCount() || client->getFinishedCount()) && std::chrono::steady_clock::now() < until) {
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
    // Answers one action with a reply of "data" until reset.
    void answer(const std::string& module, const std::string& action, const std::string& dataJson,
                const std::string& optcode = "true") {
        peer.override(R"({"module":")" + module + R"(","action":")" + action +
                      R"(","reply":{"optcode":")" + optcode + R"(","errcode":"0","data":)" + dataJson + "}}");
    }

    nettest::GameServerPeer peer{"abcdefghijkl123"};
    cocos2d::CCScene* root = nullptr;
    // The device clock the badge store counts on.
    static constexpr time_t kStartClock = 1700000000;
    static inline time_t clock = kStartClock;
};

}  // namespace hometest
