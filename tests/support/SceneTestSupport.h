#pragma once
// The engine tests' director on its fixed clock, a timer clock the test moves, and the scene manager's
// overlays on a running root scene; everything is purged after each test.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "cocos2d.h"
#include "gamedata/CGamePurgeSteps.h"
#include "player/CGameTimerLayer.h"
#include "session/CGameSceneManager.h"
#include "support/RootScene.h"
#include "support/TestClock.h"
#include "support/TrackingClientEnd.h"

namespace apptest {

inline double& timerClockMs() {
    return testsupport::sceneClockMs();
}

using testsupport::endTrackingClient;
using testsupport::useListedImageSizes;

class SceneTest : public testsupport::RootSceneTest {
protected:
    // The game's own teardown order takes every long-lived manager away, the scene manager too.
    void endManagers() override {
        CGamePurgeSteps::run(CGamePurgeSteps::teardownOrder());
        endTrackingClient();
    }
    // The root scene carries the overlays.
    void onRootScene(cocos2d::CCScene* root) override {
        manager = CGameSceneManager::getInstance();
        manager->setRootScene(root);
    }

    CGameSceneManager* manager = nullptr;
};

}  // namespace apptest
