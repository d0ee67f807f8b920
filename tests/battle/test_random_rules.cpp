/*
 * Pins the number sequence of the battle's random generator, the helpers that turn a draw into an
 * index or replace a bad seed, and the rules for manual sides and real-time matches. The generator
 * tests need no battle and stand alone. The rule tests use the battle fixture because the rules
 * read shared state: battleParams, the auto-battle list and the match instance.
 */
#include "BattleTestSupport.h"
#include "battle/AutoBattleController.h"
#include "battle/BattleRules.h"
#include "battle/CGameRandom.h"

using namespace battletest;

namespace {

// The generator belongs to the autorelease pool, so it is not released by hand; the tests that use
// it pop the pool at their end.
CGameRandom* generator(double seed) {
    return CGameRandom::create(seed);
}

}  // namespace

TEST(CGameRandomTest, PinnedOutputsOfSeedOne) {
    CGameRandom* r = generator(1.0);
    // Each state is the last one times 16807, modulo 2147483647: 16807 x 16807 = 282475249. The
    // value returned is the state over 2^31, as the modulus rounds to 2^31 in float.
    const int32_t states[] = {16807, 282475249, 1622650073, 984943658, 1144108930};
    for (int32_t s : states) {
        float v = r->nextFloat();
        EXPECT_EQ(r->getState(), s);
        EXPECT_EQ(v, static_cast<float>(s) / 2147483648.0f);
    }
    while (r->getDraws() < 10000) r->nextFloat();
    // The well-known check value of this generator: state 10000 from seed 1.
    EXPECT_EQ(r->getState(), 1043618065);
    cocos2d::CCPoolManager::sharedPoolManager()->pop();
}

TEST(CGameRandomTest, SeedConversionAndDegenerateSeeds) {
    // A seed of 2.9 is stored as 2, and 2 x 16807 = 33614. The lowest int leaves a remainder of
    // -1, hence -16807.
    struct Case {
        double seed;
        int32_t stored;
        int32_t firstState;
    } cases[] = {
        {2.9, 2, 33614},       // truncated toward zero
        {-2.9, -2, -33614},    // the remainder keeps the dividend's sign
        {5e9, 2147483647, 0},  // clamped to the range: the modulus itself, 0 for ever
        {-5e9, -2147483647 - 1, -16807},
        {0.0, 0, 0},
    };
    for (const Case& c : cases) {
        CGameRandom* r = generator(c.seed);
        EXPECT_EQ(r->getSeed(), c.stored) << c.seed;
        r->nextFloat();
        EXPECT_EQ(r->getState(), c.firstState) << c.seed;
    }
    CGameRandom* r = generator(5e9);
    r->nextFloat();
    // 0 x 16807 is 0 again, so a state of 0 never recovers.
    EXPECT_EQ(r->nextFloat(), 0.0f);
    // The tutorial seeds replay.
    for (double seed : {35.0, 2.0, 1.0}) {
        CGameRandom* a = generator(seed);
        CGameRandom* b = generator(seed);
        for (int i = 0; i < 50; ++i) ASSERT_EQ(a->nextFloat(), b->nextFloat());
    }
    cocos2d::CCPoolManager::sharedPoolManager()->pop();
}

TEST(CGameRandomTest, HighStatesGiveExactlyOneAndIndicesStayInRange) {
    // 2147483584 and above convert to 2^31 as floats.
    EXPECT_EQ(static_cast<float>(2147483584) / static_cast<float>(2147483647), 1.0f);
    // 1.0 x 5 would give index 5, one past the end, so the result is held at 4. 0.99 x 5 = 4.95 is
    // cut to 4 without help.
    EXPECT_EQ(randomIndex(1.0f, 5), 4);
    EXPECT_EQ(randomIndex(0.0f, 5), 0);
    EXPECT_EQ(randomIndex(0.99f, 5), 4);
    EXPECT_EQ(randomIndex(0.5f, 1), 0);
}

TEST(CGameRandomTest, UnusableSeedsFallBackToTheClock) {
    EXPECT_EQ(usableSeed(12345.0), 12345.0);
    for (double bad : {0.0, -3.0, 2147483647.0, 5e9}) {
        double s = usableSeed(bad);
        EXPECT_GT(s, 0) << bad;
        // A multiple of the modulus would make the first state 0 and every draw after it 0.
        EXPECT_NE(static_cast<int64_t>(s) % 2147483647, 0) << bad;
    }
    EXPECT_GT(clockSeed(), 0);
}

class BattleRulesTest : public BattleTest {};

TEST_F(BattleRulesTest, ManualSidePerBattleType) {
    struct Case {
        int type;
        bool replay;
        bool side0;
        bool side1;
    } cases[] = {
        {1, false, true, true},   {2, false, false, false}, {3, false, true, false},
        {4, false, true, false},  {5, false, true, false},  {6, false, false, true},
        {7, false, false, false}, {1, true, false, false},  {6, true, false, false},
    };
    for (const Case& c : cases) {
        battleParams().battle_type = c.type;
        battleParams().is_replay = c.replay;
        // Drops the auto-battle switches, so each row depends on type and replay flag alone. A
        // replay has no manual side, even for types 1 and 6.
        AutoBattleController::destroyList();
        EXPECT_EQ(isManualSide(0, c.type), c.side0) << c.type;
        EXPECT_EQ(isManualSide(1, c.type), c.side1) << c.type;
    }
    // Type 5: side 0 only while its auto battle is off.
    battleParams().is_replay = false;
    battleParams().battle_type = 5;
    startBattle(fiveHeroes(0), fiveHeroes(10));
    EXPECT_TRUE(isManualSide(0, 5));
    AutoBattleController::toggle(AutoBattleController::getList(), 0);
    EXPECT_FALSE(isManualSide(0, 5));
    EXPECT_FALSE(isManualSide(1, 5));
}

TEST_F(BattleRulesTest, RealtimePvpNeedsTypeNoReplayAndAMatch) {
    battleParams().battle_type = 3;
    EXPECT_FALSE(isRealtimePVPBattle());
    // Type and replay flag already fit; until now only the match was lacking.
    RecordingMatch::createInstance();
    EXPECT_TRUE(isRealtimePVPBattle());
    battleParams().battle_type = 4;
    EXPECT_TRUE(isRealtimePVPBattle());
    battleParams().is_replay = true;
    EXPECT_FALSE(isRealtimePVPBattle());
    battleParams().is_replay = false;
    // The match still exists here, so the type alone turns the answer to false.
    battleParams().battle_type = 5;
    EXPECT_FALSE(isRealtimePVPBattle());
}
