#include "BattleTestSupport.h"

using namespace battletest;

namespace {
const float kFrame = 1.0f / 30;
}

class RealtimeBattleTest : public BattleTest {
protected:
    DataManager* match(const char* type, const char* replay = "false") {
        if (std::string(replay) == "false") RecordingMatch::createInstance();
        DataManager* dm =
            startBattle(fiveHeroes(0), fiveHeroes(10),
                        info({{"skip_ready_go", "true"}, {"battle_type", type}, {"is_replay", replay}}));
        return dm;
    }
};

TEST_F(RealtimeBattleTest, TheLockstepGateHoldsTheWholeLoop) {
    DataManager* dm = match("3");
    RecordingMatch::getInstance()->stop();  // a stopped match never lets the battle advance
    for (int i = 0; i < 5; ++i) dm->update(kFrame);
    EXPECT_EQ(dm->getState(), DataManager::kSetUp);
}

TEST_F(RealtimeBattleTest, TheEndedMatchLosesAndTheFinishIsSent) {
    DataManager* dm = match("3");
    toRunning(dm);
    dm->update(kFrame);
    RecordingMatch* pvp = RecordingMatch::getInstance();
    EXPECT_FALSE(pvp->finishReason);
    dm->getCommander(1)->setHp(0);
    dm->update(kFrame);
    EXPECT_EQ(dm->getResult(), 1);
    EXPECT_TRUE(pvp->finishReason);  // side 1 is not standing
    EXPECT_EQ(pvp->sentFinishes, 1);
    dm->update(kFrame);
    EXPECT_TRUE(pvp->isStopped());
    EXPECT_EQ(dm->getState(), DataManager::kEnded);
    DataManager::destroyInstance();
    EXPECT_EQ(RecordingMatch::getInstance(), nullptr);  // the match goes with the battle

    dm = match("4");
    toRunning(dm);
    RecordingMatch::getInstance()->matchEnded = true;
    dm->update(kFrame);
    EXPECT_EQ(dm->getResult(), 2);
}

TEST_F(RealtimeBattleTest, HeroesArePreparedOnceBothFormationsAreKnown) {
    // Live: the fight's start prepares nothing; the service calls prepareSides later.
    DataManager* dm = match("3");
    EXPECT_EQ(dm->getRandom()->getDraws(), 0);
    EXPECT_EQ(dm->getCommander(0)->getHp(), 20);
    dm->prepareSides();
    EXPECT_EQ(dm->getRandom()->getDraws(), 10);
    DataManager::destroyInstance();
    // A replay of a real-time battle prepares them in its set-up frame.
    dm = match("3", "true");
    EXPECT_EQ(dm->getRandom()->getDraws(), 0);
    dm->update(kFrame);
    EXPECT_EQ(dm->getRandom()->getDraws(), 10);
}

TEST_F(RealtimeBattleTest, TheSideOrderOfTypeFourIsTheRemoteSideFirst) {
    // Both ends of a match draw the same numbers for the same player's heroes.
    DataManager* a = match("3");
    a->prepareSides();
    std::vector<float> type3;
    for (int s = 0; s < 5; ++s) type3.push_back(a->getHero(0, s)->getAttackTimer());
    DataManager::destroyInstance();
    DataManager* b = match("4");
    b->prepareSides();
    // The own side in type 3 and the remote side in type 4 are drawn for first; the two lineups
    // are built alike here, so the first side drawn gets the same timers.
    for (int s = 0; s < 5; ++s) EXPECT_EQ(b->getHero(1, s)->getAttackTimer(), type3[s]) << s;
}

TEST_F(RealtimeBattleTest, AnUnusableSeedFallsBackToTheClock) {
    for (double seed : {2147483647.0, 4294967294.0, 0.0}) {
        DataManager* dm = startBattle(fiveHeroes(0), fiveHeroes(10), nullptr, false);
        DataManager::destroyInstance();
        dm = DataManager::create(seed, false);
        EXPECT_NE(dm->getSeed(), seed);
        EXPECT_EQ(battleParams().random_seed, dm->getSeed());  // battle records carry the seed used
        float first = dm->random(), second = dm->random();
        EXPECT_FALSE(first == 0 && second == 0) << seed;
        DataManager::destroyInstance();
    }
}
