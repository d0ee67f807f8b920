#include <gtest/gtest.h>

#include <cmath>

#include "battle/view/BattleSceneClock.h"

namespace {
const float kFrame = 1.0f / 30;
}

TEST(BattleSceneClock, BeforeTheFightOnlyTheStoryStepsAndPauseHoldsEverything) {
    BattleSceneClock clock;
    auto f = clock.update(kFrame);
    EXPECT_TRUE(f.stepStory);
    EXPECT_FALSE(f.stepBattle);

    clock.setFighting(true);
    EXPECT_TRUE(clock.update(kFrame).stepBattle);
    clock.startCastFreeze(1.5f);
    clock.setPaused(true);
    for (int i = 0; i < 100; ++i) {
        f = clock.update(kFrame);
        EXPECT_FALSE(f.stepStory || f.stepBattle || f.endCastFreeze);
    }
    EXPECT_EQ(clock.getFreezePhase(), BattleSceneClock::kHolding);  // the freeze did not advance
    EXPECT_FLOAT_EQ(clock.getFreezeTimer(), 0);
    clock.setPaused(false);
    EXPECT_TRUE(clock.update(kFrame).stepBattle);
}

TEST(BattleSceneClock, CastFreezeHoldsOneSecondThenEasesTheSpeedBack) {
    BattleSceneClock clock;
    clock.setFighting(true);
    clock.setSpeedFactor(2);
    clock.startCastFreeze(1.5f);
    EXPECT_FLOAT_EQ(clock.timeScale(), 3.0f);  // game speed x speed factor
    EXPECT_TRUE(clock.isCastFreezeHolding());
    int ends = 0;
    for (int i = 0; i < 29; ++i) ends += clock.update(kFrame).endCastFreeze;
    EXPECT_TRUE(clock.isCastFreezeHolding());
    EXPECT_EQ(ends, 0);
    // The battle state's update still runs (its commands), without frames, during the hold.
    auto f = clock.update(kFrame * 1.01f);
    EXPECT_TRUE(f.endCastFreeze);
    EXPECT_TRUE(f.stepBattle);
    EXPECT_EQ(clock.getFreezePhase(), BattleSceneClock::kSpeedingUp);

    f = clock.update(0.15f);
    EXPECT_TRUE(f.gameSpeedChanged);
    EXPECT_FLOAT_EQ(clock.getGameSpeed(), std::sqrt(0.15f / 0.6f));
    clock.update(0.5f);  // 0.65 s: done, the speed stays where it was set
    EXPECT_EQ(clock.getFreezePhase(), BattleSceneClock::kNoFreeze);
    EXPECT_FLOAT_EQ(clock.getGameSpeed(), std::sqrt(0.65f / 0.6f));
    EXPECT_FALSE(clock.update(kFrame).gameSpeedChanged);
}

TEST(BattleSceneClock, ResetKeepsTheFreeze) {
    BattleSceneClock clock;
    clock.setFighting(true);
    clock.setPaused(true);
    clock.setGameSpeed(2);
    clock.startCastFreeze(2);
    clock.reset();
    EXPECT_FALSE(clock.isFighting());
    EXPECT_FALSE(clock.isPaused());
    EXPECT_FLOAT_EQ(clock.timeScale(), 1);
    EXPECT_TRUE(clock.isCastFreezeHolding());
}

TEST(BattleSceneClock, ACastCostsTheDisplayFortyFramesMoreThanTheBattle) {
    // A battle with many casts reaches its end long after its steps alone would take: the hold
    // stops the battle for a second, and the ease-in, whose timer grows by the slowed delta,
    // lets about 20 steps pass over about 30 frames.
    BattleSceneClock clock;
    clock.setFighting(true);
    clock.startCastFreeze(1.0f);
    int frames = 0;
    float battleTime = 0;
    while (clock.getFreezePhase() != BattleSceneClock::kNoFreeze && frames < 1000) {
        float dt = kFrame * clock.timeScale();
        BattleSceneClock::Frame f = clock.update(dt);
        if (f.endCastFreeze) clock.setGameSpeed(1.0f);  // the scene's end of the hold
        if (!clock.isCastFreezeHolding()) battleTime += dt;
        ++frames;
    }
    EXPECT_NEAR(frames, 60, 2);
    EXPECT_NEAR(battleTime * 30, 20, 1.5);
}
