#pragma once
// The home screens on a running root scene of their own, with no client above them: the director
// on its fixed clock, the timers' clock the test moves, placeholder art, and every service a
// recording fake (support/RecordingServices.h) installed for the test. After each test the scenes
// end, the engine's caches go and the game's teardown order purges the managers.
#include <gtest/gtest.h>

#include <optional>

#include "cocos2d.h"
#include "gamedata/CGamePurgeSteps.h"
#include "support/RecordingServices.h"
#include "support/RootScene.h"

namespace hometest {

class ScreenTest : public testsupport::RootSceneTest {
protected:
    void SetUp() override {
        RootSceneTest::SetUp();
        services.emplace();
    }
    void endManagers() override {
        CGamePurgeSteps::run(CGamePurgeSteps::teardownOrder());
        services.reset();
    }

    std::optional<RecordingServices> services;
};

}  // namespace hometest
