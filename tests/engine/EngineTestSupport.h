#pragma once
// A director on a fixed 1/30 s clock with a running scene, torn down after each test as the
// game's end does (support/EngineEnd.h).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "cocos2d.h"
#include "support/EngineEnd.h"

namespace enginetest {

class DirectorTest : public ::testing::Test {
protected:
    void SetUp() override {
        director = cocos2d::CCDirector::sharedDirector();
        director->setClock(cocos2d::CCFixedClock::create());
        director->setAnimationInterval(1.0 / 30);
        cocos2d::CCEGLView* view = cocos2d::CCEGLView::sharedOpenGLView();
        view->setFrameSize(1024, 768);
        view->setDesignResolutionSize(1024, 768, cocos2d::kResolutionFixedHeight);
        director->setOpenGLView(view);
    }
    void TearDown() override {
        testsupport::endScenes();
        testsupport::purgeEngineCaches();
        cocos2d::CCNotificationCenter::purgeNotificationCenter();
    }
    // Runs a fresh scene and steps into its first frame.
    cocos2d::CCScene* runScene() {
        cocos2d::CCScene* scene = cocos2d::CCScene::create();
        director->runWithScene(scene);
        director->mainLoop();
        return scene;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) director->mainLoop();
    }

    cocos2d::CCDirector* director = nullptr;
};

// Records what happens, in order, for callback-order checks.
class Recorder : public cocos2d::CCObject {
public:
    std::vector<std::string> log;
    void call(const char* what) { log.push_back(what); }
    void a() { call("a"); }
    void b() { call("b"); }
    void c() { call("c"); }
    void tick(float) { call("tick"); }
    void node(cocos2d::CCNode*) { call("node"); }
};

}  // namespace enginetest
