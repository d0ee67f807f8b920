#pragma once
// The map's own scenes on the engine tests' director: a timer clock the test moves, a running root
// scene of the test's own (the overlays and the pages above the map are the recording fakes, no
// scene manager), and after each test the engine's caches and the long-lived managers below the
// session purged in the game's teardown order.
#include <gtest/gtest.h>

#include "cocos2d.h"
#include "gamedata/CGamePurgeSteps.h"
#include "support/MapPurgeSteps.h"
#include "support/RootScene.h"
#include "support/TrackingClientEnd.h"

namespace maptest {

using testsupport::useListedImageSizes;

class MapSceneTest : public testsupport::RootSceneTest {
protected:
    void SetUp() override {
        bindMapPurgeSteps();
        RootSceneTest::SetUp();
    }
    // The managers in the game's teardown order.
    void endManagers() override {
        runBoundSteps(CGamePurgeSteps::teardownOrder());
        testsupport::endTrackingClient();
    }
};

}  // namespace maptest
