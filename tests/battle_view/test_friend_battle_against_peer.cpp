// A friend battle from a friend's info page: the battle button's friend/pvp goes to the local game
// server, its reply starts battle kind 6 against the friend's fight cards, the battle plays on
// auto battle to its result screen, and the server receives friend/pvpafter for that friend.
#include <chrono>
#include <thread>

#include "app/BattlePreloadLayer.h"
#include "app/CGamePlayerInfoManager.h"
#include "app/CGameSceneManager.h"
#include "app/SceneTestSupport.h"
#include "app/data/CGameJsonHelper.h"
#include "battle/AutoBattleController.h"
#include "battle/BattleTestSupport.h"
#include "battle/view/BattleScene.h"
#include "battle/view/result/BattleResultLayer.h"
#include "home/HomeCard.h"
#include "home/HomeData.h"
#include "net/GameServerPeer.h"
#include "net/NetTestSupport.h"
#include "social/CGameFriendDataManger.h"
#include "social/CGameFriendInforLayer.h"
#include "ui/CGameNormalButton.h"

using namespace cocos2d;

void installSocialShellHooks();

namespace {

class FriendBattleAgainstPeerTest : public apptest::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        ASSERT_TRUE(peer.running()) << "node could not start the game server";
        BattleSetup::purge();
        std::string error;
        ASSERT_TRUE(data.execFile(std::string(QOR_TEST_FIXTURES) + "/battle/static.sql", &error)) << error;
        BattleStaticData::install(&data);
        httpSetup.setUp();
        CGameHttpSettings::shared().setEndpoints(0, peer.url("/api_open.php"), peer.url("/social.php"));
        start();
        installSocialShellHooks();
        player = CGamePlayerInfoManager::getInstance();
        player->setHeadId(1);
        player->setNickname(CCString::create("Ann"));
        CCArray* cards = CCArray::create();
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
        BattleScene::purgeInstance();
        DataManager::destroyInstance();
        HomeData::destroyInstance();
        CGameFriendDataManger::purgeInstance();
        CGamePlayerInfoManager::purge();
        httpSetup.tearDown();
        BattleStaticData::install(nullptr);
        BattleSetup::purge();
        SceneTest::TearDown();
        CCFileUtils::purgeFileUtils();
    }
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
        for (const Json::Value& r : peer.requests())
            if (r["module"].asString() == module && r["action"].asString() == action) return r;
        return Json::Value();
    }

    nettest::GameServerPeer peer{"abcdefghijkl123"};
    nettest::HttpSetup httpSetup;
    StaticDataFixture data;
    CGamePlayerInfoManager* player = nullptr;
};

TEST_F(FriendBattleAgainstPeerTest, TheBattleButtonFightsTheFriendsTeamAndReportsTheResult) {
    peer.override(R"({"module":"friend","action":"pvp","reply":{"optcode":"true","data":{}}})");
    peer.override(R"({"module":"friend","action":"pvpafter","reply":{"optcode":"true","data":{}}})");
    CGameFriendDataManger::getInstance()->setFriendInfo(CGameJsonHelper::parseDictionary(
        R"({"role_id":"88","user_name":"Bo","commander_id":"2","rankScore":"0","is_can_pk":"true",)"
        R"("is_can_send_energy":"false","fight_card_list":[{"id":"1","card_id":"101","card_level":"1","skill_level":"1"},)"
        R"({"id":"2","card_id":"102","card_level":"1","skill_level":"1"},{"id":"3","card_id":"103","card_level":"1","skill_level":"1"}]})"));
    CGameFriendInforLayer* page = CGameFriendInforLayer::create(CGameFriendInforLayer::kFriendMode);
    ASSERT_NE(nullptr, page);
    CCDirector::sharedDirector()->getRunningScene()->addChild(page);
    frames(1);
    page->onButton(page->getButton(CGameFriendInforLayer::kBattle));
    ASSERT_TRUE(runUntil([&] { return player->getBattleKind() == 6; }, 10));
    EXPECT_FALSE(requestFor("friend", "pvp").isNull());
    EXPECT_EQ("88", nettest::GameServerPeer::param(requestFor("friend", "pvp"), "mubiao_id"));
    ASSERT_TRUE(BattleSetup::shared().description);

    BattleScene* scene = BattleScene::getInstance();
    ASSERT_TRUE(
        runUntil([&] { return dynamic_cast<BattlePreloadLayer*>(scene->getPreloadLayer()) != nullptr; }, 5));
    ASSERT_TRUE(runUntil([&] { return !CGameSceneManager::getInstance()->isTransitionRunning(); }, 5));
    dynamic_cast<BattlePreloadLayer*>(scene->getPreloadLayer())->dismiss();
    ASSERT_TRUE(runUntil([&] { return scene->getPhase() == BattleScene::kPreparation; }, 10));
    ASSERT_TRUE(scene->endPreparation());
    ASSERT_TRUE(runUntil([&] { return scene->getPhase() == BattleScene::kFighting; }, 15));
    AutoBattleController::List* autos = AutoBattleController::getList();
    if (!AutoBattleController::isEnabled(autos, 0)) AutoBattleController::toggle(autos, 0);
    ASSERT_TRUE(runUntil([&] { return scene->getPhase() == BattleScene::kResult; }, 90));
    auto* result = dynamic_cast<BattleResultLayer*>(scene->getResultLayer());
    ASSERT_TRUE(result);
    ASSERT_TRUE(runUntil([&] { return result->replyDone; }, 10));
    Json::Value report = requestFor("friend", "pvpafter");
    ASSERT_FALSE(report.isNull());
    EXPECT_EQ("88", nettest::GameServerPeer::param(report, "mubiao_id"));
    const std::string win = nettest::GameServerPeer::param(report, "is_win");
    EXPECT_TRUE(win == "true" || win == "false") << win;
    EXPECT_FALSE(nettest::GameServerPeer::param(report, "battleRecord").empty());
}

}  // namespace
