#pragma once
// A director on its fixed clock, the HTTP manager on fixed settings (salt, key, endpoints, clock)
// and a device identifier; everything purged after each test.
#include <gtest/gtest.h>

#include "support/AppTestSupport.h"
#include "support/SceneTestSupport.h"
#include "cocos2d.h"
#include "device/DeviceInfo.h"
#include "device/MVSDKHelper.h"
#include "engine/EngineTestSupport.h"
#include "net/CGameHttpSettings.h"
#include "net/CGameSceneHttpManager.h"
#include "net/CGameServerEventManager.h"
#include "net/HttpTestSupport.h"
#include "player/PushHelper.h"
#include "player/PushService.h"
#include "session/CGameLoginLogic.h"
#include "support/TestClock.h"

namespace nettest {

// The HTTP manager on fixed settings, a device identifier and a writable directory of its own.
struct HttpSetup {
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
        apptest::endTrackingClient();
        CGameLoginLogic::purge();
        CGameServerEventManager::purgeInstance();
        MVSDKHelper::reset();
        // a login sets the push alias and tags
        PushHelper::getInstance()->reset();
        PushService::purge();
        DeviceInfo::purge();
        testsupport::uninstallClock();
        CGameHttpSettings::reset();
        cocos2d::CCUserDefault::purgeSharedUserDefault();
    }
    TempDir writable;
};

class HttpTest : public enginetest::DirectorTest {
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
    HttpSetup setup;
    CGameSceneHttpManager* http = nullptr;
};

// The same with the scene manager's overlays on a running root scene.
class SceneHttpTest : public apptest::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        http = setup.setUp();
    }
    void TearDown() override {
        setup.tearDown();
        SceneTest::TearDown();
        cocos2d::CCFileUtils::purgeFileUtils();
    }
    HttpSetup setup;
    CGameSceneHttpManager* http = nullptr;
};

}  // namespace nettest
