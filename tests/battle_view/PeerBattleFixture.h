#pragma once
// Battles started from the local game server's answers and played in their scene without a
// display: the server on a free port, the battle fixture's static data, a player with a team of
// five, and the scene's own flow from the loading screen to the result on auto battle.
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "support/SceneTestSupport.h"
#include "battle/AutoBattleController.h"
#include "battle/BattleTestSupport.h"
#include "battle/view/BattlePreloadLayer.h"
#include "battle/view/BattleScene.h"
#include "battle/view/result/BattleResultLayer.h"
#include "home/HomeCard.h"
#include "home/HomeData.h"
#include "map/model/MapDungeonRegistry.h"
#include "net/GameServerPeer.h"
#include "net/NetTestSupport.h"
#include "player/CGamePlayerInfoManager.h"
#include "session/CGameSceneManager.h"

namespace peerbattle {

class PeerBattleTest : public apptest::SceneTest {
protected:
    // Tables the test adds to the battle's static data.
    virtual const char* extraSql() const { return ""; }
    void SetUp() override {
        SceneTest::SetUp();
        ASSERT_TRUE(peer.running()) << "node could not start the game server";
        BattleSetup::purge();
        std::string error;
        ASSERT_TRUE(data.execFile(std::string(QOR_TEST_FIXTURES) + "/battle/static.sql", &error)) << error;
        data.exec(extraSql());
        BattleStaticData::install(&data);
        httpSetup.setUp();
        CGameHttpSettings::shared().setEndpoints(0, peer.url("/api_open.php"), peer.url("/social.php"));
        root = start();
        player = CGamePlayerInfoManager::getInstance();
        player->setEnergy(30);
        player->setHeadId(1);  // the own commander
        player->setNickname(cocos2d::CCString::create("Ann"));
        cocos2d::CCArray* cards = cocos2d::CCArray::create();
        for (int i = 0; i < 5; ++i) {
            auto* card = new HomeCard(501 + i, 101 + i % 4, 1, 1, 0, 1);
            cards->addObject(card);
            card->release();
        }
        auto* group = new Group(cards);
        HomeData::getInstance()->getGroups()->addObject(group);
        group->release();
    }
    void TearDown() override {
        // The battle leaves the stage as in the game: the cache purge its exit schedules runs on
        // the next frame. Ended with the director, the purge would stay pending in later tests.
        director->replaceScene(cocos2d::CCScene::create());
        frames(2);
        BattleScene::purgeInstance();
        DataManager::destroyInstance();
        HomeData::destroyInstance();
        MapDungeonRegistry::purge();
        CGamePlayerInfoManager::purge();
        httpSetup.tearDown();
        BattleStaticData::install(nullptr);
        BattleSetup::purge();
        SceneTest::TearDown();
        cocos2d::CCFileUtils::purgeFileUtils();
    }
    // Frames with a little wall time for the HTTP worker, until the condition or the limit.
    template <class Condition>
    bool runUntil(Condition done, double limitSeconds) {
        auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(limitSeconds);
        while (!done() && std::chrono::steady_clock::now() < until) {
            frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }
    Json::Value requestFor(const char* module, const char* action) {
        for (const Json::Value& r : peer.requests()) {
            if (r["module"].asString() == module && r["action"].asString() == action) return r;
        }
        return Json::Value();
    }
    // The started battle through its loading screen, preparation and fight with the own side on
    // auto battle, to the result screen once its report was answered; null when a step stalls.
    // The limits catch a hang, not a slow machine: each step waits on real threads (the texture
    // loader, the HTTP worker, the peer), whose pace follows the machine's load. `steps` tells
    // how long each step took, the stalled one last.
    BattleResultLayer* playToResult() {
        BattleScene* scene = BattleScene::getInstance();
        auto preload = [scene] { return dynamic_cast<BattlePreloadLayer*>(scene->getPreloadLayer()); };
        auto step = [this](const char* name, auto done, double limit) {
            auto start = std::chrono::steady_clock::now();
            bool reached = runUntil(done, limit);
            char took[96];
            std::snprintf(took, sizeof took, "%s%s %.2f s%s", steps.empty() ? "" : ", ", name,
                          std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
                          reached ? "" : " (stalled)");
            steps += took;
            return reached;
        };
        if (!step("the loading screen", [&] { return preload() != nullptr; }, 30)) return nullptr;
        if (!step("the scene transition",
                  [&] { return !CGameSceneManager::getInstance()->isTransitionRunning(); }, 30))
            return nullptr;
        preload()->dismiss();
        if (!step("the preparation", [&] { return scene->getPhase() == BattleScene::kPreparation; }, 30))
            return nullptr;
        if (!scene->endPreparation()) {
            steps += ", the preparation would not end";
            return nullptr;
        }
        if (!step("the fight", [&] { return scene->getPhase() == BattleScene::kFighting; }, 30)) return nullptr;
        AutoBattleController::List* autos = AutoBattleController::getList();
        if (!AutoBattleController::isEnabled(autos, 0)) AutoBattleController::toggle(autos, 0);
        if (!step("the result", [&] { return scene->getPhase() == BattleScene::kResult; }, 120)) return nullptr;
        auto* result = dynamic_cast<BattleResultLayer*>(scene->getResultLayer());
        if (!result) {
            steps += ", no result screen";
            return nullptr;
        }
        if (!step("the report's answer", [&] { return result->replyDone; }, 30)) return nullptr;
        return result;
    }
    std::string steps;

    nettest::GameServerPeer peer{"abcdefghijkl123"};
    nettest::HttpSetup httpSetup;
    StaticDataFixture data;
    CGamePlayerInfoManager* player = nullptr;
    cocos2d::CCScene* root = nullptr;
};

}  // namespace peerbattle
