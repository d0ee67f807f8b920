// A friend battle from a friend's info page: the battle button's friend/pvp goes to the local game
// server, its reply starts battle kind 6 against the friend's fight cards, the battle plays on
// auto battle to its result screen, and the server receives friend/pvpafter for that friend.
#include "FlowBattles.h"
#include "PeerBattleFixture.h"
#include "gamedata/CGameJsonHelper.h"
#include "social/CGameFriendDataManger.h"
#include "social/CGameFriendInforLayer.h"
#include "ui/CGameNormalButton.h"

using namespace cocos2d;

namespace {

class FriendBattleAgainstPeerTest : public peerbattle::PeerBattleTest {
protected:
    void SetUp() override {
        PeerBattleTest::SetUp();
        if (HasFatalFailure()) return;
    }
    void TearDown() override {
        CGameFriendDataManger::purgeInstance();
        PeerBattleTest::TearDown();
    }
    // The page's battle button starts the friend battle through the session's battle flow.
    recording::Substitute<battleviewtest::FlowBattles> battles;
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

    BattleResultLayer* result = playToResult();
    ASSERT_TRUE(result) << steps;
    ASSERT_TRUE(runUntil([&] { return result->replyDone; }, 10));
    Json::Value report = requestFor("friend", "pvpafter");
    ASSERT_FALSE(report.isNull());
    EXPECT_EQ("88", nettest::GameServerPeer::param(report, "mubiao_id"));
    const std::string win = nettest::GameServerPeer::param(report, "is_win");
    EXPECT_TRUE(win == "true" || win == "false") << win;
    EXPECT_FALSE(nettest::GameServerPeer::param(report, "battleRecord").empty());
}

}  // namespace
