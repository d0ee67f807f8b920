// VIP rows chosen by diamond total, the counters from the server, and the counter deltas of a
// VIP level-up.
#include "player/PlayerTestSupport.h"
#include "gamedata/PlayerVIPData.h"

// Checks which VIP row a diamond total selects, how the server's counters are read, how a level-up
// changes them, and what the player state keeps and announces. The tests read a small database
// written before each of them, so the expected numbers come from the rows in kVipSql.
// NotificationLog collects the messages it is told to listen for, in order and with their number,
// and is made just before the step under test.
USING_NS_CC;

namespace {

using playertest::NotificationLog;
using Posts = std::vector<std::pair<std::string, int>>;

// Levels 0, 1 and 2 at 0, 100 and 500 diamonds; boss fights 1, 2, 3; free mop-ups 2, 0, 1.
const char* const kVipSql =
    "CREATE TABLE VipData(Lev INTEGER PRIMARY KEY, Diamond INTEGER, BuyEnergyLimit INTEGER, BuyCoinLimit "
    "INTEGER,"
    " FriendLimit INTEGER, FightBossLimit INTEGER, PVPLimit INTEGER, EnableMopUp INTEGER, FreeMopUpTimes "
    "INTEGER,"
    " RTPVPLimit INTEGER, SupplyFightLimit INTEGER, AuctionLimit INTEGER, EnableMopUpTen INTEGER,"
    " EnableBatchSell INTEGER, ShopRefreshTimes INTEGER, EnableBossMopUp INTEGER, EnableDungeonMopUp INTEGER,"
    " StrengthSlotLimit INTEGER, ProduceSlotLimit INTEGER, DecomposeSlotLimit INTEGER);"
    "INSERT INTO VipData VALUES (0, 0, 1, 1, 20, 1, 5, 0, 2, 5, 2, 5, 0, 0, 2, 0, 0, 1, 1, 1),"
    " (1, 100, 2, 3, 25, 2, 6, 1, 0, 6, 3, 8, 0, 0, 3, 0, 0, 2, 1, 1),"
    " (2, 500, 3, 5, 30, 3, 7, 1, 1, 7, 3, 10, 1, 1, 4, 1, 1, 3, 2, 2);";

class VipTest : public playertest::PlayerStateTest {
protected:
    void SetUp() override {
        PlayerStateTest::SetUp();
        std::string error;
        // The data manager goes before the database file is written, so that no manager holding
        // the former data is carried into the test.
        CGameSceneDataManager::destroyInstance();
        ASSERT_TRUE(CGameDatabaseWriter::writeFromSql((m_root / "res" / "qor.db").string(),
                                                      std::string(playertest::playerStateSql()) + kVipSql, "",
                                                      &error))
            << error;
    }
};

TEST_F(VipTest, RowsByDiamondTotal) {
    // The row chosen is the last whose Diamond is not above the total: 99 stays at level 0 with
    // 100 as the next step, while 100 is already level 1. On the last row there is no next step,
    // and the total itself comes back: 100000 gives 100000.
    struct Case {
        int diamond, level, next, bossFights;
    } cases[] = {
        {99, 0, 100, 1},
        {100, 1, 500, 2},
        {499, 1, 500, 2},
        {100000, 2, 100000, 3},
    };
    for (const Case& c : cases) {
        CGameVIPData row(c.diamond);
        EXPECT_EQ(c.level, row.getLevel()) << c.diamond;
        EXPECT_EQ(c.next, row.getNextLevelDiamond()) << c.diamond;
        EXPECT_EQ(c.bossFights, row.getFightBossLimit()) << c.diamond;
        // The row keeps the total it was asked for, not its own threshold: 499 stays 499 though
        // level 1 starts at 100.
        EXPECT_EQ(c.diamond, row.getDiamond());
    }
    // 600 lies past the last threshold of 500, so these values come from the row of level 2.
    CGameVIPData top(600);
    EXPECT_TRUE(top.getEnableBatchSell());
    EXPECT_EQ(10, top.getAuctionLimit());
    EXPECT_EQ(2, top.getDecomposeSlotLimit());
}

TEST_F(VipTest, CountersFromTheServer) {
    PlayerVIPData vip;
    // A null reply is accepted and leaves the counters at their starting 0.
    vip.readCounters(nullptr);
    EXPECT_EQ(0, vip.getBossTickets());
    CCDictionary* reply = CCDictionary::create();
    // The values arrive as strings, the flag included. The -3 shows that a negative counter is
    // read as 0.
    const std::pair<const char*, const char*> values[] = {
        {"BuyEnergyLimit", "4"},   {"BuyCoinLimit", "5"},    {"FriendLimit", "30"},
        {"FightBossLimit", "2"},   {"RTPVPLimit", "7"},      {"SupplyFightLimit", "3"},
        {"ShopRefreshTimes", "6"}, {"BuyCoinTimes", "1"},    {"BuyEnergyTimes", "2"},
        {"EnableMopUp", "true"},   {"FreeMopUpTimes", "-3"},
    };
    for (auto [key, value] : values) reply->setObject(CCString::create(value), key);
    NotificationLog log({"MSG_BOSS_TICKET_CHANGE", "MSG_SUPPLY_TICKET_CHANGE"});
    vip.readCounters(reply);
    // Boss tickets went from 0 to 2 and supply tickets from 0 to 3, yet reading a reply posts
    // neither message.
    EXPECT_TRUE(log.entries.empty());
    EXPECT_EQ(4, vip.getEnergyBuysLeft());
    EXPECT_EQ(5, vip.getCoinBuysLeft());
    EXPECT_EQ(2, vip.getBossTickets());
    EXPECT_EQ(7, vip.getRtPvpLeft());
    EXPECT_EQ(3, vip.getSupplyTickets());
    EXPECT_EQ(6, vip.getShopRefreshesLeft());
    EXPECT_EQ(1, vip.getCoinBuysDone());
    EXPECT_EQ(2, vip.getEnergyBuysDone());
    EXPECT_EQ(0, vip.getFreeMopUpsLeft());
    // The setters do post, with the new value as the number.
    vip.setBossTickets(1);
    vip.setSupplyTickets(0);
    EXPECT_EQ((Posts{{"MSG_BOSS_TICKET_CHANGE", 1}, {"MSG_SUPPLY_TICKET_CHANGE", 0}}), log.entries);
}

TEST_F(VipTest, LevelUpGrowsTheCountersByTheRowDifference) {
    // A counter grows by the difference between the new and the old row's limit. From level 0 to 2
    // at 600 diamonds, boss tickets go to 1 + (3 - 1) = 3 and free mop-ups to 2 + (1 - 2) = 1.
    struct Case {
        const char* what;
        int diamond;
        int level;
        int bossFights;
        int freeMopUps;
        Posts posts;
    } cases[] = {
        {"inside the level", 99, 0, 1, 2, {{"MSG_VIP_EXP_CHANGED", 99}}},
        {"two levels at once",
         600,
         2,
         3,
         1,
         {{"MSG_VIP_LEVEL_UP", NotificationLog::kNoPayload}, {"MSG_VIP_EXP_CHANGED", 600}}},
        // None left, and the next row allows 2 fewer: the counter stays at 0, not below.
        {"one level, free mop-ups held at 0",
         100,
         1,
         2,
         0,
         {{"MSG_VIP_LEVEL_UP", NotificationLog::kNoPayload}, {"MSG_VIP_EXP_CHANGED", 100}}},
    };
    for (const Case& c : cases) {
        PlayerVIPData vip;
        // The row of level 0 must be in place first, because the differences are taken from it.
        vip.setLevelRowForExp(0);
        vip.setBossTickets(1);
        // The case at 100 starts with none left, so that 0 + (0 - 2) would fall to -2 without the
        // floor at 0.
        vip.setFreeMopUpsLeft(c.diamond == 100 ? 0 : 2);
        NotificationLog log({"MSG_VIP_LEVEL_UP", "MSG_VIP_EXP_CHANGED"});
        vip.setVipExp(c.diamond);
        EXPECT_EQ(c.level, vip.getVipLevel()) << c.what;
        EXPECT_EQ(c.diamond, vip.getVipExp()) << c.what;
        EXPECT_EQ(c.bossFights, vip.getBossTickets()) << c.what;
        EXPECT_EQ(c.freeMopUps, vip.getFreeMopUpsLeft()) << c.what;
        // The level-up comes before the experience and is posted once, even when two levels are
        // gained together.
        EXPECT_EQ(c.posts, log.entries) << c.what;
    }
}

TEST_F(VipTest, PlayerStateTakesACopyAndAnnouncesTheExperience) {
    PlayerVIPData login;
    // 120 lies between 100 and 500, which makes it level 1.
    login.setLevelRowForExp(120);
    login.setBossTickets(2);
    NotificationLog log({"MSG_VIP_EXP_CHANGED"});
    player->setVipData(login);
    EXPECT_EQ(1, player->getVipData().getVipLevel());
    EXPECT_EQ(2, player->getVipData().getBossTickets());
    // The message carries the whole experience total, not the level.
    EXPECT_EQ((Posts{{"MSG_VIP_EXP_CHANGED", 120}}), log.entries);
    player->reset();
    EXPECT_EQ(0, player->getVipData().getVipLevel());
    EXPECT_EQ(0, player->getVipData().getVipExp());
}

}  // namespace
