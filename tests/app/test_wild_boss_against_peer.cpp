// The wild and the boss dungeon panels against the local game server: an exploration spins the
// knob while the server draws the monsters and its wild battle plays to its report; the boss
// panel loads the boss from the server and its fight plays to its report; a wild mop-up charges
// the sweep the server answered. The panels start their battles through the client's battle
// service, which shows the battle view's scene.
#include "app/ClientServices.h"
#include "battle_view/PeerBattleFixture.h"
#include "gamedata/CGameJsonHelper.h"
#include "map/screens/BossDungeonLevelLayer.h"
#include "map/screens/BossDungeonUI.h"
#include "map/screens/WildeDungeonLevelLayer.h"
#include "ui/ChooseItemKnob.h"

using namespace cocos2d;

namespace {

constexpr int kWild = 3, kBoss = 5, kEnergyCost = 6;

class WildBossAgainstPeerTest : public peerbattle::PeerBattleTest {
protected:
    void SetUp() override {
        PeerBattleTest::SetUp();
        MapDungeonRegistry* registry = MapDungeonRegistry::getInstance();
        for (int id : {kWild, kBoss}) {
            MapWildDungeon* area = MapWildDungeon::create(id, 1, id == kWild ? 2 : 5);
            area->setEnergyCost(kEnergyCost);
            registry->registerDungeon(area);
        }
        player->buildDungeonProgress(1);
        player->setCardBagSize(60);
        player->setItemBagSize(80);
        // Monster draws ask for five until the second group opens at level 20.
        for (const char* key : {"second_group_index_1", "second_group_index_3"})
            CGameJsonHelper::getInstance()->setStaticValue(CCString::create("20"), key);
    }
    MapWildDungeon* dungeon(int id) {
        return dynamic_cast<MapWildDungeon*>(MapDungeonRegistry::getInstance()->findDungeon(id));
    }
    static std::string param(const Json::Value& request, const char* key) {
        return nettest::GameServerPeer::param(request, key);
    }
};

TEST_F(WildBossAgainstPeerTest, AnExplorationSpinsTheKnobAndItsWildBattlePlaysToItsReport) {
    WildeDungeonLevelLayer* panel = WildeDungeonLevelLayer::create(dungeon(kWild), 0);
    ASSERT_NE(panel, nullptr);
    root->addChild(panel);
    ASSERT_TRUE(runUntil([&] { return panel->getTable() != nullptr; }, 10));  // the task list came
    ASSERT_FALSE(requestFor("task", "wild").isNull());

    panel->getKnob()->onTopButton();
    EXPECT_EQ(ChooseItemKnob::kSpinning, panel->getKnob()->getState());
    ASSERT_TRUE(runUntil([&] { return panel->getRemoteSide() != nullptr; }, 10));
    EXPECT_EQ(ChooseItemKnob::kStopping, panel->getKnob()->getState());
    Json::Value draw = requestFor("monster", "randMonster");
    EXPECT_EQ("3", param(draw, "dungeon_id"));
    EXPECT_EQ("1", param(draw, "average_level"));  // five level-1 cards over five monsters
    EXPECT_EQ("5", param(draw, "monseter_num"));

    // 2.5 s for the knob to rest, 2 s more for the status bar, then the battle.
    ASSERT_TRUE(runUntil([&] { return player->isInBattle(); }, 10));
    EXPECT_EQ(2, player->getBattleKind());
    BattleResultLayer* result = playToResult();
    ASSERT_TRUE(result) << steps;
    Json::Value report = requestFor("monster", "pkAfter");
    ASSERT_FALSE(report.isNull());
    EXPECT_EQ("3", param(report, "dungeon_id"));
    EXPECT_EQ(result->battleRank == 8 ? "false" : "true", param(report, "is_win"));
    EXPECT_FALSE(player->isInBattle());
}

TEST_F(WildBossAgainstPeerTest, TheBossPanelsFightPlaysToItsReport) {
    player->getVipData().setBossTickets(2);
    BossDungeonLevelLayer* panel = BossDungeonLevelLayer::create(dungeon(kBoss), 0);
    ASSERT_NE(panel, nullptr);
    root->addChild(panel);
    ASSERT_TRUE(runUntil([&] { return panel->getBossCard() != nullptr; }, 10));
    EXPECT_EQ(4001, panel->getBossStatus().bossId);
    EXPECT_TRUE(dungeon(kBoss)->hasActiveBoss());
    EXPECT_EQ(2u, panel->getBossTasks()->count());

    panel->onBossFight();
    ASSERT_TRUE(runUntil([&] { return player->isInBattle(); }, 10));
    EXPECT_EQ(5, player->getBattleKind());
    EXPECT_EQ(1, player->getVipData().getBossTickets());
    EXPECT_EQ("4001", param(requestFor("boss", "hitBossBefore"), "bossId"));
    BattleResultLayer* result = playToResult();
    ASSERT_TRUE(result) << steps;
    Json::Value report = requestFor("boss", "hitBossAfter");
    ASSERT_FALSE(report.isNull());
    EXPECT_EQ("5", param(report, "dungeon_id"));
    EXPECT_EQ("4001", param(report, "bossId"));
}

TEST_F(WildBossAgainstPeerTest, AWildMopUpChargesTheSweepTheServerAnswered) {
    player->findDungeonProgress(kWild)->wildValue = 2;
    // VIP 2 on both sides: dungeon mop-ups open, one of the day's free ones left on the screen.
    peer.player(R"({"vipDiamond":300})");
    CGameVIPData row;
    row.setEnableDungeonMopUp(true);
    row.setFreeMopUpTimes(3);
    player->getVipData().setLevelRow(row);
    player->getVipData().setFreeMopUpsLeft(1);
    WildeDungeonLevelLayer* panel = WildeDungeonLevelLayer::create(dungeon(kWild), 0);
    root->addChild(panel);
    panel->onMopUp();
    ASSERT_TRUE(runUntil([&] { return player->getEnergy() < 30; }, 10));
    EXPECT_EQ(30 - kEnergyCost, player->getEnergy());
    EXPECT_EQ(0, player->getVipData().getFreeMopUpsLeft());
    Json::Value sweep = requestFor("monster", "PkRush");
    EXPECT_EQ("1", param(sweep, "average_level"));  // five level-1 cards over five monsters
    EXPECT_EQ("5", param(sweep, "monseter_num"));
}

// The screen has the energy for the sweep, the server's world has none: the sweep is refused
// and neither side's energy, gems or free mop-ups change.
TEST_F(WildBossAgainstPeerTest, AWildMopUpTheServerRefusesChangesNeitherSide) {
    player->findDungeonProgress(kWild)->wildValue = 2;
    peer.player(R"({"vipDiamond":300,"energy":0})");
    CGameVIPData row;
    row.setEnableDungeonMopUp(true);
    row.setFreeMopUpTimes(3);
    player->getVipData().setLevelRow(row);
    player->getVipData().setFreeMopUpsLeft(1);
    const int cash = player->getCash();
    const Json::Value before = peer.holdings();
    WildeDungeonLevelLayer* panel = WildeDungeonLevelLayer::create(dungeon(kWild), 0);
    root->addChild(panel);
    panel->onMopUp();
    ASSERT_TRUE(runUntil([&] { return !requestFor("monster", "PkRush").isNull(); }, 10));
    frames(30);
    EXPECT_EQ(30, player->getEnergy());
    EXPECT_EQ(cash, player->getCash());
    EXPECT_EQ(1, player->getVipData().getFreeMopUpsLeft());
    EXPECT_EQ(before, peer.holdings());
}

}  // namespace
