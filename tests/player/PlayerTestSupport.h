#pragma once
// The player library's tests without the client: the engine tests' director on its fixed clock, a
// timer clock the test moves, recording services with the timer service over the player's own
// timer layer on a running root scene, and the player state over a small database of its own
// (levels, PvP reward levels, potions, the static constants) with a log of the notifications
// posted. Everything is purged after each test.
#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "cocos2d.h"
#include "gamedata/CGameDatabaseWriter.h"
#include "gamedata/CGameJsonHelper.h"
#include "gamedata/CGamePurgeSteps.h"
#include "gamedata/CGameSceneDataManager.h"
#include "gamedata/MessageObj.h"
#include "player/CGamePlayerInfoManager.h"
#include "player/CGameTimerLayer.h"
#include "player/PushHelper.h"
#include "player/PushService.h"
#include "player/PlayerStateTest.h"
#include "support/RecordingServices.h"
#include "support/RootScene.h"
#include "support/TestClock.h"
#include "support/TrackingClientEnd.h"

namespace playertest {

inline double& timerClockMs() {
    return testsupport::sceneClockMs();
}

using testsupport::endTrackingClient;

// The timer service over a timer layer of the player library, as the client's runs over the one
// its scene manager keeps on the root scene; without a layer no timer is kept. The ids and
// lengths asked for and the ids removed are kept in order.
class LayerTimers : public recording::Timers {
public:
    using Timers::Timers;
    void addTimer(int id, float totalSeconds, cocos2d::CCObject* finishTarget, cocos2d::SEL_CallFunc finish,
                  float tickSeconds, cocos2d::CCObject* tickTarget, cocos2d::SEL_CallFunc tick) override {
        added.emplace_back(id, totalSeconds);
        Timers::addTimer(id, totalSeconds, finishTarget, finish, tickSeconds, tickTarget, tick);
        if (layer) layer->addTimer(id, totalSeconds, finishTarget, finish, tickSeconds, tickTarget, tick);
    }
    void removeTimer(int id) override {
        removed.push_back(id);
        Timers::removeTimer(id);
        if (layer) layer->removeTimer(id);
    }
    bool hasTimer(int id) override { return layer && layer->hasTimer(id); }

    // The layer the timers run on, kept (retained) until the fixture lets it go: the scene that
    // shows it may end first, and labels on it remove their timers as they go.
    void hold(CGameTimerLayer* timerLayer) {
        CC_SAFE_RETAIN(timerLayer);
        CC_SAFE_RELEASE(layer);
        layer = timerLayer;
    }
    CGameTimerLayer* layer = nullptr;
    std::vector<std::pair<int, float>> added;
    std::vector<int> removed;
};

class SceneTest : public testsupport::RootSceneTest {
protected:
    void SetUp() override {
        RootSceneTest::SetUp();
        services.use(timers);
    }
    // The game's teardown order takes the long-lived managers of the libraries linked away.
    void endManagers() override {
        timers.hold(nullptr);
        CGamePurgeSteps::run(CGamePurgeSteps::teardownOrder());
        endTrackingClient();
    }
    // The root scene carries the timer layer.
    void onRootScene(cocos2d::CCScene* root) override {
        timers.hold(CGameTimerLayer::create());
        root->addChild(timers.layer);
    }

    RecordingServices services;
    LayerTimers timers{services};
};

class PlayerStateTest : public PlayerStateOn<SceneTest> {};

}  // namespace playertest
