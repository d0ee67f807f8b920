/*
 * Builds message payloads through their create functions and checks which fields the arguments
 * fill and which take a default. The payloads are autoreleased, so the fixture pops the pool after
 * each test and a pointer from create is good only until then. The journey tests gather six battle
 * numbers into one array to compare them at once.
 */
#include <gtest/gtest.h>

#include <array>

#include "gamedata/MessageObj.h"

USING_NS_CC;

namespace {

class PayloadTest : public ::testing::Test {
protected:
    void TearDown() override { CCPoolManager::sharedPoolManager()->pop(); }
    // The expected arrays below rely on this order of fields.
    static std::array<int, 6> params(const JourneyMsgObj* o) {
        return {o->bossId, o->dungeonId, o->levelId, o->secondsLeft, o->commanderHp, o->commanderMaxHp};
    }
};

TEST_F(PayloadTest, MessageAndPlayerInfoKeepNameAndValue) {
    const char* name = "MSG_FINISH_TASK";
    MessageObj* m = MessageObj::create(name);
    // The payload does not copy its name, so the string must outlive it; a literal does.
    EXPECT_EQ(m->getName(), name);  // the pointer itself is kept
    EXPECT_TRUE(m->setName("MSG_PVP_STARTPAIR"));
    EXPECT_STREQ(m->getName(), "MSG_PVP_STARTPAIR");

    PlayerInfoMsgObj* p = PlayerInfoMsgObj::create("MSG_COINS_CHANGE", -250);
    EXPECT_STREQ(p->getName(), "MSG_COINS_CHANGE");
    EXPECT_EQ(p->getValue(), -250);
    EXPECT_EQ(p->retainCount(), 1u);  // held only by the pool
}

TEST_F(PayloadTest, JourneyCreateFunctionsFillTheirDefaults) {
    JourneyMsgObj* plain = JourneyMsgObj::create("MSG_HERO_LEVEL_UP", 12, 30);
    EXPECT_EQ(plain->heroCardId, 12);
    EXPECT_EQ(plain->value, 30);
    EXPECT_EQ(plain->otherId, -1);
    // Numbers this create function isn't given read -1, so that 0 stays usable as a real value.
    EXPECT_EQ(params(plain), (std::array<int, 6>{-1, -1, -1, -1, -1, -1}));
    EXPECT_FALSE(plain->won || plain->ownSide || plain->noHeroLost || plain->allEnemiesKilled || plain->rankBattle);
    EXPECT_EQ(plain->count, 0);

    JourneyMsgObj* detail = JourneyMsgObj::createWithDetail("MSG_HERO_KILL", 3, 4, 5, true, 6, true);
    EXPECT_STREQ(detail->getName(), "MSG_HERO_KILL");
    EXPECT_EQ(detail->otherId, 5);
    EXPECT_TRUE(detail->won);
    EXPECT_TRUE(detail->ownSide);
    EXPECT_EQ(params(detail), (std::array<int, 6>{6, -1, -1, -1, -1, -1}));

    JourneyMsgObj* attend =
        JourneyMsgObj::createAttendBattle(1, 2, 3, false, 10, 20, 30, 40, 50, 60, true, false, true);
    EXPECT_STREQ(attend->getName(), "MSG_HERO_ATTEND_BATTLE");
    EXPECT_TRUE(attend->ownSide);
    EXPECT_FALSE(attend->won);
    // Six different numbers, so two swapped arguments would show.
    EXPECT_EQ(params(attend), (std::array<int, 6>{10, 20, 30, 40, 50, 60}));
    EXPECT_TRUE(attend->noHeroLost);
    EXPECT_FALSE(attend->allEnemiesKilled);
    EXPECT_TRUE(attend->rankBattle);

    JourneyMsgObj* batch = JourneyMsgObj::createBattleBatch(8, 1, 2, 3, 99);
    EXPECT_STREQ(batch->getName(), "MSG_HERO_BATTLE_BATCH");
    EXPECT_EQ(batch->heroCardId, 8);
    EXPECT_EQ(batch->value, 0);
    EXPECT_EQ(batch->otherId, 0);
    // A batch fills what it isn't given with 0 rather than -1, as it does value and otherId above.
    EXPECT_EQ(params(batch), (std::array<int, 6>{1, 2, 3, 0, 0, 0}));
    EXPECT_EQ(batch->count, 99);
    EXPECT_FALSE(batch->won || batch->ownSide);
}

}  // namespace
