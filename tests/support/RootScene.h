#pragma once
// A running root scene on the engine tests' director: the game's clock reads a variable the test
// moves, the frames step it by a thirtieth of a second, placeholder art stands in for missing
// images, and touches go through the GL view in design points (y up). The fixtures above it say
// which managers go after each test (endManagers) and what the root scene carries (onRootScene).
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "cocos2d.h"
#include "engine/EngineTestSupport.h"
#include "support/TestClock.h"

namespace testsupport {

// The milliseconds the game's clock reads while a root-scene test runs.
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

class RootSceneTest : public enginetest::DirectorTest {
protected:
    static constexpr int kNotRegistered = 1;

    void SetUp() override {
        sceneClockMs() = 1000000;
        installClock([] { return sceneClockMs(); });
        cocos2d::CCTextureCache::setPlaceholdersEnabled(true);
        DirectorTest::SetUp();
    }
    void TearDown() override {
        // As at the game's end the scenes end and the engine's caches go first (a scene's exit
        // may still reach a manager), then the managers the fixture names.
        endScenes();
        purgeEngineCaches();
        endManagers();
        DirectorTest::TearDown();
        cocos2d::CCTextureCache::setPlaceholdersEnabled(false);
        uninstallClock();
    }
    // The long-lived managers of the libraries the binary links, before the director goes.
    virtual void endManagers() {}
    // What the root scene carries, before it runs.
    virtual void onRootScene(cocos2d::CCScene*) {}

    // A running root scene.
    cocos2d::CCScene* start() {
        cocos2d::CCScene* root = cocos2d::CCScene::create();
        onRootScene(root);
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
};

}  // namespace testsupport
