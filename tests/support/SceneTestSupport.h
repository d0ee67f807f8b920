#pragma once
// The engine tests' director on its fixed clock, a timer clock the test moves, and the scene manager's
// overlays on a running root scene; everything is purged after each test.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "cocos2d.h"
#include "engine/EngineTestSupport.h"
#include "external/vxtrack_sdk/Classes/VXDTCommon.h"
#include "external/vxtrack_sdk/Classes/VXDTEventCache.h"
#include "external/vxtrack_sdk/Classes/VXDTEventsManager.h"
#include "gamedata/CGamePurgeSteps.h"
#include "net/CGameTrackManager.h"
#include "player/CGameTimerLayer.h"
#include "session/CGameSceneManager.h"
#include "support/TestClock.h"

namespace apptest {

inline double& timerClockMs() {
    static double ms = 0;
    return ms;
}

// The game keeps its tracking client for the run; a test that started it (the splash does) ends it,
// with its connection, cache and log, so the next test finds none.
inline void endTrackingClient() {
    CGameTrackManager::getInstance()->forgetIdentity();
    VXDTPurgeEventsManager();
    VXDTEventCache::Purge();
    VXDTLogger::Purge();
}

// The stand-ins of missing art take the sizes data/resources/image_sizes.txt lists, the sizes the
// screens are laid out for.
inline void useListedImageSizes() {
    std::ifstream listing(QOR_SOURCE_DIR "/data/resources/image_sizes.txt");
    std::stringstream sizes;
    sizes << listing.rdbuf();
    cocos2d::CCTextureCache::addPlaceholderSizes(sizes.str(), nullptr);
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
        // As at the game's end the scenes end and the engine's caches go first (a scene's exit
        // may still reach a manager); then the game's own teardown order takes every long-lived
        // manager away, the scene manager too.
        testsupport::endScenes();
        testsupport::purgeEngineCaches();
        CGamePurgeSteps::run(CGamePurgeSteps::teardownOrder());
        endTrackingClient();
        DirectorTest::TearDown();
        cocos2d::CCTextureCache::setPlaceholdersEnabled(false);
        testsupport::uninstallClock();
    }
    // A running root scene carrying the overlays.
    cocos2d::CCScene* start() {
        manager = CGameSceneManager::getInstance();
        cocos2d::CCScene* root = cocos2d::CCScene::create();
        manager->setRootScene(root);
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
    // A touch that goes down at one point and is lifted at another.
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

    CGameSceneManager* manager = nullptr;
};

}  // namespace apptest
