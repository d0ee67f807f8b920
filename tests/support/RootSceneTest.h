#pragma once
// A running root scene on the director's fixed clock, a timer clock the test moves, and the HTTP
// manager on fixed settings, for the screens' tests of the libraries under the session: no scene
// manager and no login logic, the overlays and scenes the screens ask for are the recording
// services'. After each test the scenes end, the engine's caches go and the game's teardown order
// runs with the steps the binary binds.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "cocos2d.h"
#include "device/DeviceInfo.h"
#include "device/MVSDKHelper.h"
#include "engine/EngineTestSupport.h"
#include "external/vxtrack_sdk/Classes/VXDTCommon.h"
#include "external/vxtrack_sdk/Classes/VXDTEventCache.h"
#include "external/vxtrack_sdk/Classes/VXDTEventsManager.h"
#include "gamedata/CGamePurgeSteps.h"
#include "net/CGameHttpSettings.h"
#include "net/CGameSceneHttpManager.h"
#include "net/CGameServerEventManager.h"
#include "net/CGameTrackManager.h"
#include "player/PushHelper.h"
#include "player/PushService.h"
#include "support/AppTestSupport.h"
#include "support/EngineEnd.h"
#include "support/TestClock.h"

namespace roottest {

constexpr time_t kFixedTime = 1700000000;

inline double& timerClockMs() {
    static double ms = 0;
    return ms;
}

// A test that started the tracking client ends it, with its connection, cache and log.
inline void endTrackingClient() {
    CGameTrackManager::getInstance()->forgetIdentity();
    VXDTPurgeEventsManager();
    VXDTEventCache::Purge();
    VXDTLogger::Purge();
}

class SceneTest : public enginetest::DirectorTest {
protected:
    static constexpr int kNotRegistered = 1;

    void SetUp() override {
        timerClockMs() = 1000000;
        testsupport::installClock([] { return timerClockMs(); });
        cocos2d::CCTextureCache::setPlaceholdersEnabled(true);
        DirectorTest::SetUp();
    }
    void TearDown() override {
        testsupport::endScenes();
        testsupport::purgeEngineCaches();
        CGamePurgeSteps::run(CGamePurgeSteps::teardownOrder());
        endTrackingClient();
        DirectorTest::TearDown();
        cocos2d::CCTextureCache::setPlaceholdersEnabled(false);
        testsupport::uninstallClock();
    }
    cocos2d::CCScene* start() {
        cocos2d::CCScene* root = cocos2d::CCScene::create();
        director->runWithScene(root);
        frames(1);
        return root;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            timerClockMs() += 1000.0 / 30;
            director->mainLoop();
        }
    }
    void seconds(double s) { frames(int(s * 30 + 0.5)); }
    // A tap at a point of the 1024 x 768 window.
    void tap(float x, float y) {
        int id = 1;
        float viewY = 768 - y;
        cocos2d::CCEGLView::sharedOpenGLView()->handleTouchesBegin(1, &id, &x, &viewY);
        cocos2d::CCEGLView::sharedOpenGLView()->handleTouchesEnd(1, &id, &x, &viewY);
    }
    void touchFromTo(const cocos2d::CCPoint& down, const cocos2d::CCPoint& up) {
        int id = 1;
        float x = down.x, y = 768 - down.y;
        cocos2d::CCEGLView* view = cocos2d::CCEGLView::sharedOpenGLView();
        view->handleTouchesBegin(1, &id, &x, &y);
        x = up.x;
        y = 768 - up.y;
        view->handleTouchesMove(1, &id, &x, &y);
        view->handleTouchesEnd(1, &id, &x, &y);
    }
    // The priority a layer's handler is registered with, or kNotRegistered.
    int priorityOf(cocos2d::CCLayer* layer) {
        cocos2d::CCTouchHandler* h = director->getTouchDispatcher()->findHandler(layer);
        return h ? h->getPriority() : kNotRegistered;
    }
};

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
        testsupport::installClock([] { return double(kFixedTime) * 1000; });
        CGameSceneHttpManager::resetRequestCounter();
        DeviceInfo::getInstance()->setDeviceId("dev-1");
        return CGameSceneHttpManager::getInstance();
    }
    // Before the director goes.
    void tearDown() {
        CGameSceneHttpManager::purgeInstance();
        endTrackingClient();
        CGameServerEventManager::purgeInstance();
        MVSDKHelper::reset();
        PushHelper::getInstance()->reset();
        PushService::purge();
        DeviceInfo::purge();
        testsupport::uninstallClock();
        CGameHttpSettings::reset();
        cocos2d::CCUserDefault::purgeSharedUserDefault();
    }
    TempDir writable;
};

class SceneHttpTest : public SceneTest {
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

}  // namespace roottest
