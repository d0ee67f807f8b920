#pragma once
// The HTTP manager on fixed settings (salt, key, endpoints, clock), a device identifier and a
// writable directory of its own, over the recording services, on the engine tests' director;
// everything the network layer keeps is purged after each test.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "cocos2d.h"
#include "device/DeviceInfo.h"
#include "device/MVSDKHelper.h"
#include "engine/EngineTestSupport.h"
#include "external/vxtrack_sdk/Classes/VXDTCommon.h"
#include "external/vxtrack_sdk/Classes/VXDTEventCache.h"
#include "external/vxtrack_sdk/Classes/VXDTEventsManager.h"
#include "net/CGameHttpSettings.h"
#include "net/CGameSceneHttpManager.h"
#include "net/CGameServerEventManager.h"
#include "net/CGameTrackManager.h"
#include "support/AppTestSupport.h"
#include "support/RecordingServices.h"
#include "support/TestClock.h"

namespace nettest {

constexpr time_t kFixedTime = 1700000000;
inline time_t fixedClock() {
    return kFixedTime;
}

// The query of a plain request as key/value pairs in order.
inline std::vector<std::pair<std::string, std::string>> queryPairs(const std::string& query) {
    std::vector<std::pair<std::string, std::string>> pairs;
    size_t start = 0;
    while (start <= query.size()) {
        size_t end = query.find('&', start);
        if (end == std::string::npos) end = query.size();
        std::string item = query.substr(start, end - start);
        if (!item.empty()) {
            size_t eq = item.find('=');
            pairs.emplace_back(item.substr(0, eq), eq == std::string::npos ? "" : item.substr(eq + 1));
        }
        start = end + 1;
    }
    return pairs;
}

inline std::vector<std::string> keysOf(cocos2d::CCDictionary* dict) {
    std::vector<std::string> keys;
    CCDICT_FOREACH(dict, e) keys.push_back(e->getStrKey());
    return keys;
}

inline std::string textOf(cocos2d::CCDictionary* dict, const char* key) {
    cocos2d::CCString* s = dict ? dynamic_cast<cocos2d::CCString*>(dict->objectForKey(key)) : nullptr;
    return s ? s->getCString() : "";
}

// The tracking client a test started ends, with its connection, cache and log, so the next test
// finds none.
inline void endNetTrackingClient() {
    CGameTrackManager::getInstance()->forgetIdentity();
    VXDTPurgeEventsManager();
    VXDTEventCache::Purge();
    VXDTLogger::Purge();
}

// The HTTP manager on fixed settings, a device identifier and a writable directory of its own;
// the tear-down takes the network layer's managers away.
struct NetHttpSetup {
    CGameSceneHttpManager* setUp() {
        cocos2d::CCFileUtils::sharedFileUtils()->setWritablePath(writable.path());
        CGameHttpSettings::reset();
        CGameHttpSettings& s = CGameHttpSettings::shared();
        s.setSalt("abcdefghijkl123");
        s.setBodyKey(CGameHttpSettings::defaultBodyKey());
        s.setEndpoints(0, "http://127.0.0.1/api_open.php", "http://127.0.0.1/social.php");
        s.setEndpoints(1, "http://test.invalid/game.php", "http://test.invalid/social.php");
        testsupport::installClock([] { return double(fixedClock()) * 1000; });
        CGameSceneHttpManager::resetRequestCounter();
        DeviceInfo::getInstance()->setDeviceId("dev-1");
        return CGameSceneHttpManager::getInstance();
    }
    // Before the director goes.
    void tearDown() {
        CGameSceneHttpManager::purgeInstance();
        endNetTrackingClient();
        CGameServerEventManager::purgeInstance();
        MVSDKHelper::reset();
        DeviceInfo::purge();
        testsupport::uninstallClock();
        CGameHttpSettings::reset();
        cocos2d::CCUserDefault::purgeSharedUserDefault();
    }
    TempDir writable;
};

// The HTTP manager over the recording services: what it asks of the client (boxes, error codes,
// the scenes) is in the services' log.
class ServicesHttpTest : public enginetest::DirectorTest {
protected:
    void SetUp() override {
        DirectorTest::SetUp();
        http = setup.setUp();
    }
    void TearDown() override {
        setup.tearDown();
        DirectorTest::TearDown();
        cocos2d::CCFileUtils::purgeFileUtils();
    }
    // A running root scene, for what steps on the director's frames.
    cocos2d::CCScene* start() { return runScene(); }
    // Runs the last message box's first button, as a tap on it would.
    void runBoxButton() {
        const MessageBox& box = services.lastBox();
        if (box.target && box.callback1) (box.target->*box.callback1)(nullptr);
    }

    RecordingServices services;
    NetHttpSetup setup;
    CGameSceneHttpManager* http = nullptr;
};

}  // namespace nettest
