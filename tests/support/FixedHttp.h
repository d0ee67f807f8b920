#pragma once
// The HTTP manager on fixed settings (salt, key, endpoints, a fixed clock), a device identifier and
// a writable directory of its own; the tear-down takes the network layer's managers away, with
// those of the libraries above that a fixture names (endAbove).
#include <ctime>

#include "cocos2d.h"
#include "device/DeviceInfo.h"
#include "device/MVSDKHelper.h"
#include "net/CGameHttpSettings.h"
#include "net/CGameSceneHttpManager.h"
#include "net/CGameServerEventManager.h"
#include "support/AppTestSupport.h"
#include "support/TestClock.h"
#include "support/TrackingClientEnd.h"

namespace testsupport {

constexpr time_t kFixedTime = 1700000000;

// The settings again from their defaults, with the fixed salt and body key.
inline CGameHttpSettings& fixedHttpSettings() {
    CGameHttpSettings::reset();
    CGameHttpSettings& s = CGameHttpSettings::shared();
    s.setSalt("abcdefghijkl123");
    s.setBodyKey(CGameHttpSettings::defaultBodyKey());
    return s;
}

// The fixed salt and key, every environment's endpoints on the discard port: nothing listens
// there, the tests look at what was built.
inline void useDiscardPortHttp() {
    CGameHttpSettings& s = fixedHttpSettings();
    for (int env = 0; env < CGameHttpSettings::kFixedEnvironments; ++env)
        s.setEndpoints(env, "http://127.0.0.1:9/api_open.php", "http://127.0.0.1:9/social.php");
}

class FixedHttp {
public:
    virtual ~FixedHttp() = default;

    CGameSceneHttpManager* setUp() {
        cocos2d::CCFileUtils::sharedFileUtils()->setWritablePath(writable.path());
        CGameHttpSettings& s = fixedHttpSettings();
        s.setEndpoints(0, "http://127.0.0.1/api_open.php", "http://127.0.0.1/social.php");
        s.setEndpoints(1, "http://test.invalid/game.php", "http://test.invalid/social.php");
        installClock([] { return double(kFixedTime) * 1000; });
        CGameSceneHttpManager::resetRequestCounter();
        DeviceInfo::getInstance()->setDeviceId("dev-1");
        return CGameSceneHttpManager::getInstance();
    }
    // Before the director goes.
    void tearDown() {
        CGameSceneHttpManager::purgeInstance();
        endTrackingClient();
        endAbove();
        CGameServerEventManager::purgeInstance();
        MVSDKHelper::reset();
        DeviceInfo::purge();
        uninstallClock();
        CGameHttpSettings::reset();
        cocos2d::CCUserDefault::purgeSharedUserDefault();
    }

    TempDir writable;

protected:
    // The managers of the libraries above the network that the requests' replies reached.
    virtual void endAbove() {}
};

// A fixture with the HTTP manager set up after its own set-up and taken down before its own
// tear-down.
template <class Base, class Setup = FixedHttp>
class HttpOn : public Base {
protected:
    void SetUp() override {
        Base::SetUp();
        http = setup.setUp();
    }
    void TearDown() override {
        setup.tearDown();
        Base::TearDown();
        cocos2d::CCFileUtils::purgeFileUtils();
    }

    Setup setup;
    CGameSceneHttpManager* http = nullptr;
};

}  // namespace testsupport
