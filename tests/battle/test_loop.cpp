/*
 * Drives whole battles through DataManager's update and step and checks when each state begins,
 * how display time turns into steps and what decides a result. A battle passes set-up and ready-go
 * before it runs, and toRunning takes the tests past both. Deciding and finishing happen in
 * separate updates, so many tests call update twice after a fall: the first sets the result, the
 * second ends the battle. The fixture builds the line-ups, while viewLog records what the display
 * was told. Results read 1 for a win, 2 for a loss and 0 while undecided.
 */
#include "BattleTestSupport.h"

using namespace battletest;

namespace {
const float kFrame = 1.0f / 30;
}

class BattleLoopTest : public BattleTest {
protected:
    DataManager* skipReadyGo() {
        return startBattle(fiveHeroes(0), fiveHeroes(10), info({{"skip_ready_go", "true"}}));
    }
    // Only sets HP to 0; the deaths are processed when the heroes are next updated. Empty slots
    // are passed over.
    static void killActive(DataManager* dm, int side) {
        for (int s = 0; s < 5; ++s)
            if (Hero* h = dm->getHero(side, s)) h->setHp(0);
    }
};

TEST_F(BattleLoopTest, SetUpThenReadyGoThenSteps) {
    DataManager* dm = skipReadyGo();
    dm->update(kFrame);
    // The first update does the set-up and leaves ready-go waiting. With skip_ready_go the second
    // ends it at once, but without stepping, so the frame count is still 0.
    EXPECT_EQ(dm->getState(), DataManager::kReadyGo);
    dm->update(kFrame);
    EXPECT_EQ(dm->getState(), DataManager::kRunning);
    EXPECT_EQ(dm->getFrame(), 0);
    dm->update(kFrame);  // the third update runs the first step
    EXPECT_EQ(dm->getFrame(), 1);
    // The default limit of 90 s is 2700 frames, and one has been used.
    EXPECT_EQ(dm->getFramesLeft(), 90 * 30 - 1);
}

TEST_F(BattleLoopTest, ReadyGoCountsDownDisplayTimeAndShowsTheBanner) {
    DataManager* dm = startBattle(fiveHeroes(0), fiveHeroes(10), nullptr, true, true);
    dm->update(0.25f);  // set-up: the time board shows (limit + 1) / 30
    ASSERT_EQ(viewLog.boards.size(), 1u);
    // In whole numbers (2700 + 1) / 30 = 90, so the board opens on the full limit.
    EXPECT_EQ(viewLog.boards[0], 90);
    // Four updates of 0.25 s make 1 s, which is not yet enough; the fifth ends the countdown.
    // Until then no banner may show.
    for (int i = 0; i < 4; ++i) {
        dm->update(0.25f);
        EXPECT_EQ(dm->getState(), DataManager::kReadyGo) << i;
    }
    EXPECT_EQ(viewLog.banners, 0);
    dm->update(0.25f);
    EXPECT_EQ(dm->getState(), DataManager::kRunning);
    EXPECT_EQ(viewLog.banners, 1);
    EXPECT_EQ(dm->getFrame(), 0);
}

TEST_F(BattleLoopTest, DisplayTimeBecomesWholeStepsWithCarry) {
    DataManager* dm = skipReadyGo();
    toRunning(dm);
    // The rows build on each other, so their order matters. 0.1 s gives 3 steps; 0.02 s is less
    // than a step and is carried; the next 0.02 s makes 0.04 s, one step with about 0.007 s left
    // over. 0.5 s then adds 15 steps, from 5 to 20, and 0 adds none.
    struct Case {
        float dt;
        int frame;
    } cases[] = {{0.1f, 3}, {0.02f, 3}, {0.02f, 4}, {kFrame, 5}, {0.5f, 20}, {0.0f, 20}};
    for (const Case& c : cases) {
        dm->update(c.dt);
        EXPECT_EQ(dm->getFrame(), c.frame) << c.dt;
    }
}

TEST_F(BattleLoopTest, CastFreezeHoldsTheClock) {
    DataManager* dm =
        startBattle(fiveHeroes(0), fiveHeroes(10), info({{"skip_ready_go", "true"}}), true, true);
    toRunning(dm);
    viewLog.freeze = true;
    // Half a second would be 15 steps. Were it carried over, the next update would show frame 16
    // instead of 1.
    dm->update(0.5f);
    EXPECT_EQ(dm->getFrame(), 0);
    viewLog.freeze = false;
    dm->update(kFrame);
    EXPECT_EQ(dm->getFrame(), 1);  // held time is not made up
}

TEST_F(BattleLoopTest, TimeLimitIsExactAndTheSecondHookCountsFromTheStart) {
    DataManager* dm = startBattle(fiveHeroes(0), fiveHeroes(10),
                                  info({{"skip_ready_go", "true"}, {"total_game_time", "2"}}), true, true);
    toRunning(dm);
    for (int i = 0; i < 60; ++i) dm->update(kFrame);
    // Two seconds are 60 frames, and the last one is played in full. The battle is not over yet,
    // because the end test that sees the empty clock runs in the next update, which takes no
    // further step: the frame count stays at 60.
    EXPECT_EQ(dm->getFrame(), 60);
    EXPECT_EQ(dm->getFramesLeft(), 0);
    EXPECT_FALSE(dm->isBattleOver());
    // The hook fires at frames 30 and 60 with the seconds played. Seconds left would have read 1
    // and 0.
    EXPECT_EQ(viewLog.seconds, (std::vector<int>{1, 2}));
    // Flashing below four seconds: both ticks flash.
    EXPECT_EQ(viewLog.boards.back(), 0);
    dm->update(kFrame);
    EXPECT_TRUE(dm->isBattleOver());
    EXPECT_EQ(dm->getResult(), 2);
    EXPECT_EQ(dm->getFrame(), 60);
}

TEST_F(BattleLoopTest, EndTestCases) {
    enum Fall { kNone, kOwnCommander, kEnemyCommander, kBoth, kEnemyAndTime, kQuit, kEnemyHeroes };
    // Falls in the same step go to the own side: with both commanders down, or the clock empty as
    // the enemy commander falls, the result is 1. The two wipe rows differ only in battle type:
    // type 5 goes on while its commander stands, type 2 is won.
    struct Case {
        const char* name;
        int battleType;
        Fall fall;
        int result;
    } cases[] = {
        {"own commander falls", 5, kOwnCommander, 2},
        {"enemy commander falls", 5, kEnemyCommander, 1},
        {"both commanders fall in one step", 5, kBoth, 1},
        {"time runs out as the enemy falls", 5, kEnemyAndTime, 1},
        {"quit from the pause dialog", 5, kQuit, 2},
        {"enemy heroes dead, ordinary battle", 5, kEnemyHeroes, 0},
        {"scripted wipe", 2, kEnemyHeroes, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DataManager* dm =
            startBattle(fiveHeroes(0), fiveHeroes(10),
                        info({{"skip_ready_go", "true"},
                              {"total_game_time", "3"},  // over before the heroes' attacks could decide it
                              {"battle_type", std::to_string(c.battleType).c_str()}}));
        toRunning(dm);
        dm->update(kFrame);
        if (c.fall == kEnemyAndTime) {
            // The last frame of the clock runs, and the enemy commander falls within it.
            while (dm->getFramesLeft() > 0 && !dm->isBattleOver()) dm->step(kFrame);
            // The clock is at 0 but no end test has seen it yet. Had it done so, the battle would
            // be lost already and the fall below could not count.
            ASSERT_FALSE(dm->isBattleOver());
        }
        if (c.fall == kOwnCommander || c.fall == kBoth) dm->getCommander(0)->setHp(0);
        if (c.fall == kEnemyCommander || c.fall == kBoth || c.fall == kEnemyAndTime)
            dm->getCommander(1)->setHp(0);
        if (c.fall == kQuit) dm->quitFromPause();
        if (c.fall == kEnemyHeroes) killActive(dm, 1);
        // One update decides, one finishes and one is spare, which also shows that the result does
        // not change afterwards.
        for (int i = 0; i < 3; ++i) dm->update(kFrame);
        EXPECT_EQ(dm->getResult(), c.result);
        EXPECT_EQ(dm->isBattleOver(), c.result != 0);
        if (c.result != 0) {
            EXPECT_FALSE(dm->isFighting());
            ASSERT_NE(dm->getResultDictionary(), nullptr);
        }
        // Each row needs a battle of its own; the next pass starts another.
        DataManager::destroyInstance();
    }
}

TEST_F(BattleLoopTest, AWipeEndsTheBattleOnlyOnceItsDeathsAreProcessed) {
    DataManager* dm = startBattle(fiveHeroes(0), fiveHeroes(10),
                                  info({{"skip_ready_go", "true"}, {"battle_type", "2"}}));
    battleParams().enable_item_drop = true;
    battleParams().drop_rate = 2;  // every death drops
    toRunning(dm);
    killActive(dm, 1);
    // The step that finds them at HP 0 lets their own updates run the deaths.
    dm->step(kFrame);
    // The step that processes the deaths does not end the battle, so all five kills and drops are
    // counted before the result is fixed. The next step finds the wipe.
    EXPECT_FALSE(dm->isBattleOver());
    EXPECT_EQ(dm->getEnemyHeroesKilled(), 5);
    EXPECT_EQ(dm->getItemDropCount(), 5);
    dm->step(kFrame);
    EXPECT_TRUE(dm->isBattleOver());
    EXPECT_EQ(dm->getResult(), 1);
}

TEST_F(BattleLoopTest, BossBattleLosesOnlyByWipeAndWaitsForTheDeath) {
    FakeBoss* boss = nullptr;
    DataManager* dm = startBossBattle(boss, true);
    // In an ordinary battle this is a loss. Against a boss the fight goes on, and the boss is
    // still updated.
    dm->getCommander(0)->setHp(0);
    dm->update(kFrame);
    dm->update(kFrame);
    EXPECT_FALSE(dm->isBattleOver());
    EXPECT_GT(boss->updates, 0);

    // Two flags act apart: alive decides the result, deathShown lets the hand-over go ahead.
    boss->alive = false;
    dm->update(kFrame);
    EXPECT_EQ(dm->getResult(), 1);
    dm->update(kFrame);  // finishes
    EXPECT_EQ(dm->getState(), DataManager::kEnded);
    // 200 frames are about 6.7 s, well past the 2.6 s delay of an ordinary battle, so time alone
    // does not release it.
    for (int i = 0; i < 200; ++i) dm->update(kFrame);
    EXPECT_FALSE(dm->isHandedOver());  // waits for the boss's death, not the delay
    boss->deathShown = true;
    dm->update(kFrame);
    EXPECT_TRUE(dm->isHandedOver());
}

TEST_F(BattleLoopTest, HeadlessBossDeathCountsAsShown) {
    FakeBoss* boss = nullptr;
    DataManager* dm = startBossBattle(boss);
    boss->alive = false;
    // deathShown is not set here; the hand-over must come within three updates all the same.
    for (int i = 0; i < 3 && !dm->isHandedOver(); ++i) dm->update(kFrame);
    EXPECT_TRUE(dm->isHandedOver());  // nothing shows the death, so nothing waits for it
}

TEST_F(BattleLoopTest, BossBattleWipeLoses) {
    FakeBoss* boss = nullptr;
    DataManager* dm = startBossBattle(boss);
    // The commander is left standing: losing the five heroes is enough to lose to a boss.
    killActive(dm, 0);
    dm->update(kFrame);
    dm->update(kFrame);
    EXPECT_EQ(dm->getResult(), 2);
}

TEST_F(BattleLoopTest, EndedStateHandsOverAfterTheDelay) {
    DataManager* dm =
        startBattle(fiveHeroes(0), fiveHeroes(10), info({{"skip_ready_go", "true"}}), true, true);
    toRunning(dm);
    dm->getCommander(1)->setHp(0);
    dm->update(kFrame);  // the end test decides
    dm->update(kFrame);  // finishBattle
    EXPECT_EQ(dm->getState(), DataManager::kEnded);
    EXPECT_EQ(viewLog.results, 1);
    int updates = 0;
    while (!dm->isHandedOver() && updates < 1000) dm->update(0.125f), ++updates;
    EXPECT_EQ(updates, 22);  // 2.6 s take 21 frames of 0.125 s, then the hand-over frame
    dm->update(0.125f);
    EXPECT_EQ(viewLog.handOvers, 2);  // repeated every frame from then on
}

TEST_F(BattleLoopTest, QueriesOutsideTheBattleAreNull) {
    // Valid sides are 0 and 1 and valid slots 0 to 4. A query beyond them, below zero included,
    // answers null instead of reading outside the arrays.
    DataManager* dm = skipReadyGo();
    EXPECT_EQ(dm->getHero(2, 0), nullptr);
    EXPECT_EQ(dm->getHero(0, 5), nullptr);
    EXPECT_EQ(dm->getHero(0, -1), nullptr);
    EXPECT_EQ(dm->getSide(2), nullptr);
    EXPECT_EQ(dm->getHeroAt(2, 0, 0), nullptr);
    EXPECT_EQ(dm->getHeroAt(0, 1, 0), nullptr);  // one row
    EXPECT_NE(dm->getHero(1, 4), nullptr);
    // Ids from 10 up belong to the line-up made by fiveHeroes(10), the remote side.
    EXPECT_EQ(dm->findHeroByObjectId(13)->getSide(), 1);
    EXPECT_EQ(dm->getCommander(2), nullptr);
    EXPECT_EQ(DataManager::getInstance(), dm);
    DataManager::destroyInstance();
    EXPECT_EQ(DataManager::getInstance(), nullptr);
}
