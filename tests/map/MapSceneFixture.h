#pragma once
// The map's own scenes on the engine tests' director: a timer clock the test moves, a running root
// scene of the test's own (the overlays and the pages above the map are the recording fakes, no
// scene manager), and after each test the engine's caches and the long-lived managers below the
// session purged in the game's teardown order.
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
#include "support/MapPurgeSteps.h"
#include "support/TestClock.h"

namespace maptest {

inline double& sceneClockMs() {
    static double ms = 0;
    return ms;
}

// The stand-ins of missing art take the sizes data/resources/image_sizes.txt lists, the sizes the
// screens are laid out for.
inline void useListedImageSizes() {
    std::ifstream listing(QOR_SOURCE_DIR "/data/resources/image_sizes.txt");
    std::stringstream sizes;
    sizes << listing.rdbuf();
    cocos2d::CCTextureCache::addPlaceholderSizes(sizes.str(), nullptr);
}

class MapSceneTest : public enginetest::DirectorTest {
protected:
    void SetUp() override {
        sceneClockMs() = 1000000;
        testsupport::installClock([] { return sceneClockMs(); });
        cocos2d::CCTextureCache::setPlaceholdersEnabled(true);
        bindMapPurgeSteps();
        DirectorTest::SetUp();
    }
    void TearDown() override {
        // The scenes end and the engine's caches go first (a scene's exit may still reach a
        // manager), then the managers in the game's teardown order.
        testsupport::endScenes();
        testsupport::purgeEngineCaches();
        runBoundSteps(CGamePurgeSteps::teardownOrder());
        CGameTrackManager::getInstance()->forgetIdentity();
        VXDTPurgeEventsManager();
        VXDTEventCache::Purge();
        VXDTLogger::Purge();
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
            sceneClockMs() += 1000.0 / 30;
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
};

}  // namespace maptest
