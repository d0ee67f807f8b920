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
#include "gamedata/CGamePurgeSteps.h"
#include "player/PushHelper.h"
#include "player/PushService.h"
#include "support/AppTestSupport.h"
#include "support/EngineEnd.h"
#include "support/FixedHttp.h"
#include "support/RootScene.h"
#include "support/TestClock.h"
#include "support/TrackingClientEnd.h"

namespace roottest {

using testsupport::kFixedTime;

using testsupport::endTrackingClient;

class SceneTest : public testsupport::RootSceneTest {
protected:
    void endManagers() override {
        CGamePurgeSteps::run(CGamePurgeSteps::teardownOrder());
        endTrackingClient();
    }
};

// The HTTP manager on fixed settings; the push service a login reached goes too.
struct HttpSetup : testsupport::FixedHttp {
protected:
    void endAbove() override {
        PushHelper::getInstance()->reset();
        PushService::purge();
    }
};

class SceneHttpTest : public testsupport::HttpOn<SceneTest, HttpSetup> {};

}  // namespace roottest
