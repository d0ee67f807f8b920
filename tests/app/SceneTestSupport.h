#pragma once
// A director on a fixed 1/30 s clock, a timer clock the test moves, and the scene manager's
// overlays on a running root scene; everything is purged after each test.
#include <gtest/gtest.h>

#include "app/CGameSceneManager.h"
#include "app/CGameTimerLayer.h"
#include "app/data/CGamePurgeSteps.h"
#include "cocos2d.h"

namespace apptest {

inline double& timerClockMs() {
    static double ms = 0;
    return ms;
}

class SceneTest : public ::testing::Test {
protected:
    static constexpr int kNotRegistered = 1;

    void SetUp() override {
        timerClockMs() = 1000000;
        CGameTimerLayer::setClock([] { return timerClockMs(); });
        cocos2d::CCTextureCache::setPlaceholdersEnabled(true);
        director = cocos2d::CCDirector::sharedDirector();
        director->setClock(cocos2d::CCFixedClock::create());
        director->setAnimationInterval(1.0 / 30);
        cocos2d::CCEGLView* view = cocos2d::CCEGLView::sharedOpenGLView();
        view->setFrameSize(1024, 768);
        view->setDesignResolutionSize(1024, 768, cocos2d::kResolutionFixedHeight);
        director->setOpenGLView(view);
    }
    void TearDown() override {
        // The game's own teardown order takes every long-lived manager away, the scene manager too.
        CGamePurgeSteps::run(CGamePurgeSteps::teardownOrder());
        cocos2d::CCDirector::purgeSharedDirector();
        cocos2d::CCPoolManager::sharedPoolManager()->pop();
        cocos2d::CCNotificationCenter::purgeNotificationCenter();
        cocos2d::CCTextureCache::setPlaceholdersEnabled(false);
        CGameTimerLayer::setClock(nullptr);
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
    // The priority a layer's handler is registered with, or kNotRegistered.
    int priorityOf(cocos2d::CCLayer* layer) {
        cocos2d::CCTouchHandler* h = director->getTouchDispatcher()->findHandler(layer);
        return h ? h->getPriority() : kNotRegistered;
    }

    cocos2d::CCDirector* director = nullptr;
    CGameSceneManager* manager = nullptr;
};

}  // namespace apptest
