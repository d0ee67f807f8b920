// The journey's counters: which hero statistics advance which task types and by how much, and
// the battle queue counted once per accepted result. Task 1 of texture 1000 + t has type t.
#include <functional>

#include "JourneyFixture.h"
#include "gamedata/MessageObj.h"

using namespace cocos2d;
using journeytest::JourneyTest;

namespace {

// Card id of the journey's hero. Payloads that name 5 or 9 instead stand for other heroes.
constexpr int kHero = 77;

// The defaults describe an ordinary battle with no boss, 60 seconds left and a commander at full
// HP, so each case spells out just the arguments its rule depends on.
JourneyMsgObj* summary(bool won, int bossId = -1, int dungeonId = 1, int levelId = 1, int secondsLeft = 60,
                       int hp = 100, int maxHp = 100, bool noLoss = false, bool allKilled = false, bool rank = false) {
    return JourneyMsgObj::createAttendBattle(kHero, -1, -1, won, bossId, dungeonId, levelId, secondsLeft, hp, maxHp,
                                             noLoss, allKilled, rank);
}
// The meaning of value and other depends on the message. For a kill, value holds the id of the
// hero credited with it; for damage, value is the amount and other the one who was hit.
JourneyMsgObj* detail(const char* name, int hero, int value, int other, int bossId = -1, bool ownSide = true) {
    return JourneyMsgObj::createWithDetail(name, hero, value, other, true, bossId, ownSide);
}

// The manager entry point a payload goes through; deliver maps each to its calls.
enum Route { kQueued, kLevelUp, kSkillUp, kBatch };

struct CounterCase {
    const char* name;
    int taskType;
    Route route;
    // A function rather than a ready object, because the table is built during static
    // initialization and the cocos2d payload should be created inside the running test.
    std::function<JourneyMsgObj*()> payload;
    int expected;  // progress after the payload
};

// Several rows sit on a boundary. A commander at 50 of 100 HP is a narrow win and 51 is not; five
// siege hits make one step of type 35 and four make none. A boss battle reports HP as -1 of -1,
// which a bare half-or-less comparison would accept, so type 12 has to exclude it separately. Ten
// sweeps add ten to type 18 but one to type 19, and a level-up to 30 stops at the goal of 25.
const CounterCase kCases[] = {
    {"KillOfTheHeroAdvancesType8", 8, kQueued, [] { return detail("MSG_HERO_KILL", 5, kHero, 11); }, 1},
    {"KillOfTheHeroAdvancesType31", 31, kQueued, [] { return detail("MSG_HERO_KILL", 5, kHero, 11); }, 1},
    {"KillOfAnotherHeroLeavesType31", 31, kQueued, [] { return detail("MSG_HERO_KILL", kHero, 5, 11); }, 0},
    {"BuffKillAdvancesType5", 5, kQueued, [] { return detail("MSG_HERO_BUFF_KILL", kHero, 3, -1); }, 3},
    {"DebuffKillAdvancesType5", 5, kQueued, [] { return detail("MSG_HERO_DEBUFF_KILL", kHero, 2, -1); }, 2},
    {"LostBattleAdvancesType10", 10, kQueued, [] { return summary(false); }, 1},
    {"LostBossBattleAdvancesType16", 16, kQueued, [] { return summary(false, 4001); }, 1},
    {"LostRankBattleAdvancesType24", 24, kQueued,
     [] { return summary(false, -1, 1, 1, 60, 100, 100, false, false, true); }, 1},
    {"LostBattleLeavesType11", 11, kQueued, [] { return summary(false); }, 0},
    {"LostFlawlessBattleLeavesType13", 13, kQueued,
     [] { return summary(false, -1, 1, 1, 60, 100, 100, true, true); }, 0},
    {"LostLateBattleLeavesType25", 25, kQueued, [] { return summary(false, -1, 1, 1, 5); }, 0},
    {"NarrowWinAdvancesType12", 12, kQueued, [] { return summary(true, -1, 1, 1, 60, 50, 100); }, 1},
    {"CommanderAboveHalfLeavesType12", 12, kQueued, [] { return summary(true, -1, 1, 1, 60, 51, 100); }, 0},
    {"BossBattleNeverAdvancesType12", 12, kQueued, [] { return summary(true, 4001, 1, 1, 60, -1, -1); }, 0},
    {"WinAtTheLevelAdvancesType18", 18, kQueued, [] { return summary(true, -1, 1, 101); }, 1},
    {"TenSweepsAdvanceType18ByTen", 18, kBatch,
     [] { return JourneyMsgObj::createBattleBatch(kHero, 4001, 1, 101, 10); }, 10},
    {"TenSweepsAdvanceType19ByOne", 19, kBatch,
     [] { return JourneyMsgObj::createBattleBatch(kHero, 4001, 1, 101, 10); }, 1},
    {"SweepsOfAnotherHeroLeaveType18", 18, kBatch,
     [] { return JourneyMsgObj::createBattleBatch(5, -1, 1, 101, 10); }, 0},
    {"WildWinAdvancesType21", 21, kQueued, [] { return summary(true, -1, 3); }, 1},
    {"WildSweepsAdvanceType21", 21, kBatch, [] { return JourneyMsgObj::createBattleBatch(kHero, -1, 3, -1, 4); }, 4},
    {"LateWinAdvancesType25", 25, kQueued, [] { return summary(true, -1, 1, 1, 20); }, 1},
    {"KillOfTheTargetHeroAdvancesType26", 26, kQueued, [] { return detail("MSG_HERO_KILL", 5, 9, 2001); }, 1},
    {"EnemyKillOfTheTargetLeavesType26", 26, kQueued,
     [] { return detail("MSG_HERO_KILL", 5, 9, 2001, -1, false); }, 0},
    {"NormalDamageToTheBossAdvancesType29", 29, kQueued,
     [] { return detail("MSG_HERO_DAMAGE_NORMAL", kHero, 300, 4001, 4001); }, 300},
    {"SkillDamageToTheBossAdvancesType29", 29, kQueued,
     [] { return detail("MSG_HERO_DAMAGE_SKILL", kHero, 200, 4001, 4001); }, 200},
    {"DamageOutsideBossBattlesLeavesType30", 30, kQueued,
     [] { return detail("MSG_HERO_DAMAGE_SKILL", kHero, 200, 12); }, 0},
    {"DamageTakenAdvancesType33", 33, kQueued, [] { return detail("MSG_HERO_DAMAGE_NORMAL", 5, 40, kHero); }, 40},
    {"FiveSiegeHitsAdvanceType35", 35, kQueued, [] { return detail("MSG_HERO_SIEGE", kHero, 5, -1); }, 1},
    {"FourSiegeHitsLeaveType35", 35, kQueued, [] { return detail("MSG_HERO_SIEGE", kHero, 4, -1); }, 0},
    {"SiegeHitsAdvanceType36", 36, kQueued, [] { return detail("MSG_HERO_SIEGE", kHero, 4, -1); }, 4},
    {"AnyOwnKillAdvancesType37", 37, kQueued, [] { return detail("MSG_HERO_KILL", 5, 9, 12); }, 1},
    {"BattleTimeAdvancesType15", 15, kQueued, [] { return detail("MSG_HERO_BATTLE_TIME", kHero, 42, -1); }, 42},
    {"AnyLevelUpAdvancesType38", 38, kLevelUp, [] { return JourneyMsgObj::create("MSG_HERO_LEVEL_UP", 5, 30); }, 1},
    {"AnySkillUpAdvancesType39", 39, kSkillUp, [] { return JourneyMsgObj::create("MSG_HERO_SKILL_UP", 5, 3); }, 1},
    {"SkillUpOfTheHeroSetsType2", 2, kSkillUp,
     [] { return JourneyMsgObj::create("MSG_HERO_SKILL_UP", kHero, 7); }, 7},
    {"LevelUpBeyondTheCountStopsAtIt", 3, kLevelUp,
     [] { return JourneyMsgObj::create("MSG_HERO_LEVEL_UP", kHero, 30); }, 25},
    {"MaterialGoalsAreNeverCounted", 40, kQueued, [] { return summary(true); }, 0},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// CounterCase. Without it a failure prints the raw bytes of the struct.
void PrintTo(const CounterCase& c, std::ostream* os) {
    *os << c.name;
}

// WithParamInterface adds the parameter to a fixture that already gets its test base from
// JourneyTest.
class JourneyCounterTest : public JourneyTest, public ::testing::WithParamInterface<CounterCase> {
protected:
    // The journey hero, with the task type's chain: task 1 of that type, no other task.
    JourneyTask* heroWithTask(int taskType) {
        HomeCard* card = addCard(kHero, 2, {}, 1);
        // The texture selects the task chain, so it has to be set before the card becomes the
        // current hero.
        card->setTextureId(1000 + taskType);
        journey->setCurrentHero(card);
        // The pointer is borrowed from the manager's task list. Fetch a new one after setting
        // another hero.
        return static_cast<JourneyTask*>(journey->getTasks()->objectAtIndex(0));
    }
    // Queued payloads need two calls, one to store and one to count; the other routes count at
    // once.
    void deliver(Route route, JourneyMsgObj* payload) {
        switch (route) {
            case kQueued:
                journey->queueBattleMessage(payload);
                journey->processPendingMessages();
                break;
            case kLevelUp:
                journey->onHeroLevelUp(payload);
                break;
            case kSkillUp:
                journey->onHeroSkillUp(payload);
                break;
            case kBatch:
                journey->onBattleBatch(payload);
                break;
        }
    }
};

TEST_P(JourneyCounterTest, AdvancesByTheRuleOfItsType) {
    const CounterCase& c = GetParam();
    JourneyTask* t = heroWithTask(c.taskType);
    // Stops if the sample data maps the texture to another type. Otherwise the rows expecting 0
    // could pass without testing their rule.
    ASSERT_EQ(t->getTaskType(), c.taskType);
    // The payload is built after the hero is in place, and delivered once, so the progress below
    // is the effect of a single message.
    deliver(c.route, c.payload());
    EXPECT_EQ(t->getProgress(), c.expected);
    // Saves are sent asynchronously, so the requests have to be drained before they can be
    // counted.
    drainRequests();
    // One save per advanced task and payload, none otherwise.
    EXPECT_EQ(requestsOf("card/setcardcomponents").size(), c.expected > 0 ? 1u : 0u);
}

// The case name becomes the test name's suffix, so names must be unique and limited to characters
// GoogleTest accepts.
INSTANTIATE_TEST_SUITE_P(Rules, JourneyCounterTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A suite of its own, because GoogleTest does not allow TEST_F and TEST_P to share one. These
// tests have no parameter and must not call GetParam.
class JourneyQueueTest : public JourneyCounterTest {};

// Counting leaves the queue as it is (a second count would count the battle again: the result
// screen counts it once, on the accepted result); the next fight's begin empties it.
TEST_F(JourneyQueueTest, TheQueueLastsUntilTheNextFightBegins) {
    JourneyTask* t = heroWithTask(10);
    // Progress is capped at the task's count, so a goal below 4 would hide the second pass over
    // the queue.
    ASSERT_GE(t->getCount(), 4);
    // The counter is compared with its starting value, not with zero.
    const int before = journey->getProcessedCount();
    journey->queueBattleMessage(summary(true));
    journey->queueBattleMessage(summary(true));
    // An object of another class is skipped: it moves neither the progress nor the processed
    // count, which rises by two for three queued entries.
    journey->queueBattleMessage(CCString::create("not a payload"));
    journey->processPendingMessages();
    EXPECT_EQ(t->getProgress(), 2);
    EXPECT_EQ(journey->getProcessedCount(), before + 2);
    journey->processPendingMessages();
    EXPECT_EQ(t->getProgress(), 4) << "the queue was kept";
    journey->clearPendingMessages();
    journey->processPendingMessages();
    EXPECT_EQ(t->getProgress(), 4);
    drainRequests();
    // Two payloads counted in two passes make four saves; the pass over the emptied queue adds
    // none.
    EXPECT_EQ(requestsOf("card/setcardcomponents").size(), 4u);
}

// Progress that would not move sends no save: a goal already met, a lower level on a level goal.
TEST_F(JourneyQueueTest, NoSaveGoesWhenProgressWouldNotMove) {
    JourneyTask* level = heroWithTask(3);
    // Level 30 is cut to the goal of 25 and saved. Level 20 would lower the progress and level 40
    // is cut to the same 25, so neither sends anything.
    journey->onHeroLevelUp(JourneyMsgObj::create("MSG_HERO_LEVEL_UP", kHero, 30));
    journey->onHeroLevelUp(JourneyMsgObj::create("MSG_HERO_LEVEL_UP", kHero, 20));
    journey->onHeroLevelUp(JourneyMsgObj::create("MSG_HERO_LEVEL_UP", kHero, 40));
    EXPECT_EQ(level->getProgress(), 25);
    drainRequests();
    EXPECT_EQ(requestsOf("card/setcardcomponents").size(), 1u);

    JourneyTask* battles = heroWithTask(10);
    // Two battles more than the goal needs. With a goal of 4, six are queued and the last two
    // change nothing.
    for (int i = 0; i < battles->getCount() + 2; ++i) journey->queueBattleMessage(summary(false));
    journey->processPendingMessages();
    EXPECT_EQ(battles->getProgress(), battles->getCount());
    drainRequests();
    // The request list still holds the save from the level goal above, hence the extra one.
    EXPECT_EQ(requestsOf("card/setcardcomponents").size(), 1u + unsigned(battles->getCount()));
}

// Both the direct and the queued route must tolerate having no current hero, even when the payload
// names a valid-looking card id.
TEST_F(JourneyQueueTest, NothingCountsWithoutAJourneyHero) {
    journey->onHeroSkillUp(JourneyMsgObj::create("MSG_HERO_SKILL_UP", kHero, 3));
    journey->queueBattleMessage(summary(true));
    journey->processPendingMessages();
    drainRequests();
    EXPECT_TRUE(requestsOf("card/setcardcomponents").empty());
}

}  // namespace
