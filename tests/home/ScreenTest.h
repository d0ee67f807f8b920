#pragma once
// The home screens on a running root scene of their own, with no client above them: the director
// on its fixed clock, the timers' clock the test moves, placeholder art, and every service a
// recording fake (support/RecordingServices.h) installed for the test. After each test the scenes
// end, the engine's caches go and the game's teardown order purges the managers.
#include <gtest/gtest.h>

#include <optional>

#include "cocos2d.h"
#include "engine/EngineTestSupport.h"
#include "gamedata/CGamePurgeSteps.h"
#include "support/RecordingServices.h"
#include "support/TestClock.h"

namespace hometest {

inline double& screenClockMs() {
    static double ms = 0;
    return ms;
}

class ScreenTest : public enginetest::DirectorTest {
protected:
    static constexpr int kNotRegistered = 1;

    void SetUp() override {
        screenClockMs() = 1000000;
        testsupport::installClock([] { return screenClockMs(); });
        cocos2d::CCTextureCache::setPlaceholdersEnabled(true);
        DirectorTest::SetUp();
        services.emplace();
    }
    void TearDown() override {
        testsupport::endScenes();
        testsupport::purgeEngineCaches();
        CGamePurgeSteps::run(CGamePurgeSteps::teardownOrder());
        services.reset();
        DirectorTest::TearDown();
        cocos2d::CCTextureCache::setPlaceholdersEnabled(false);
        testsupport::uninstallClock();
    }
    // A running root scene.
    cocos2d::CCScene* start() {
        cocos2d::CCScene* root = cocos2d::CCScene::create();
        director->runWithScene(root);
        frames(1);
        return root;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            screenClockMs() += 1000.0 / 30;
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
    // The priority a layer's handler is registered with, or kNotRegistered.
    int priorityOf(cocos2d::CCLayer* layer) {
        cocos2d::CCTouchHandler* h = director->getTouchDispatcher()->findHandler(layer);
        return h ? h->getPriority() : kNotRegistered;
    }

    std::optional<RecordingServices> services;
};

}  // namespace hometest
