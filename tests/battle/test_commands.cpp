/*
 * Follows commands from the queue to the replay log. A command enters through addCommand and waits
 * for its frame, or goes straight to executeCommand, which answers whether it was accepted; a cast
 * is then logged according to the battle type and released in a following step. The fixture puts
 * in fake skills that count their casts and gives both sides full mana, so a refusal has the cause
 * the test sets up. Replayed and injected commands must be in the shared setup before the battle
 * starts.
 */
#include "BattleTestSupport.h"
#include "battle/AutoBattleController.h"

using namespace battletest;

namespace {
const float kFrame = 1.0f / 30;
}

class BattleCommandTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        // Each test starts with the fake skills again; one that needs its own kind sets the
        // factory before castBattle.
        Skill::setFactory(makeFakeSkill);
    }
    // Both sides with full mana and castable skills (heroes 101: skill 11, instant, cost 2).
    DataManager* castBattle(const char* type, bool view = false, bool replay = false) {
        std::vector<HeroSpec> own(5, {101, 0}), enemy(5, {101, 0});
        // Fixed uids let the statistics be checked by number: own slot 2 is object 3, enemy slot 3
        // is object 14.
        for (int i = 0; i < 5; ++i) own[i].uid = i + 1, enemy[i].uid = i + 11;
        DataManager* dm = startBattle(
            own, enemy,
            info(
                {{"skip_ready_go", "true"}, {"battle_type", type}, {"is_replay", replay ? "true" : "false"}}),
            true, view);
        toRunning(dm);
        for (int s = 0; s < 2; ++s) dm->getCommander(s)->addMana(100);
        return dm;
    }
    // The seventh field is the kind and the tenth the frame; the literals below with 0 in seventh
    // place are casts as well. A target of -1 stands for no target.
    static BattleCommand cast(int side, int slot, int frame, int targetSide = -1, int targetSlot = -1) {
        return {side, slot, targetSide, targetSlot, -1, 0, BattleCommand::kCast, 0, 0, frame, 0};
    }
};

TEST_F(BattleCommandTest, ACastStartsLogsCountsAndClearsTheSelection) {
    DataManager* dm = castBattle("1");
    dm->setSelection(0, 2);
    dm->addCommand(cast(0, 2, 0, 1, 3));
    dm->addCommand(cast(0, 2, 0, 1, 4));  // a second drag on the same hero is dropped
    ASSERT_EQ(dm->getPendingCommands().size(), 1u);
    EXPECT_TRUE(dm->isCommandPending(0, 2));
    dm->update(kFrame);
    EXPECT_FALSE(dm->isCommandPending(0, 2));
    ASSERT_EQ(dm->getReplayLog().size(), 1u);
    EXPECT_EQ(dm->getReplayLog()[0], (BattleCommand{0, 2, 1, 3, -1, 0, 0, 0, 0, 0, 0}));
    EXPECT_TRUE(dm->hasNoSelection());
    EXPECT_EQ(FakeSkill::casts, 1);  // released at the next step
    EXPECT_FLOAT_EQ(dm->getCommander(0)->getMana(),
                    10 - 2 + 0.1f);  // capped at 10, paid 2, one frame of regen
    const BattleStatRecord& stat = dm->getStatistics().back();
    EXPECT_EQ(stat.kind, 6);
    EXPECT_EQ(stat.heroObjectId, 3);
    EXPECT_EQ(stat.targetObjectId, 14);
    // On cooldown now: a further cast is refused.
    EXPECT_FALSE(dm->executeCommand(cast(0, 2, 1)));
}

TEST_F(BattleCommandTest, AnInvalidTargetCountsAsExecutedButStartsNothing) {
    DataManager* dm = castBattle("1");
    FakeSkill::targetValid = false;
    // True here says only that the command is done with. Nothing reaches the skill, the log or the
    // statistics, so a replay would not see it.
    EXPECT_TRUE(dm->executeCommand(cast(0, 1, 0, 1, 1)));
    dm->update(kFrame);
    EXPECT_EQ(FakeSkill::casts, 0);
    EXPECT_TRUE(dm->getReplayLog().empty());
    EXPECT_TRUE(dm->getStatistics().empty());
}

TEST_F(BattleCommandTest, RefusedCommands) {
    DataManager* dm = castBattle("1");
    EXPECT_FALSE(dm->executeCommand(cast(2, 0, 0)));  // a whole-battle side is no hero
    EXPECT_FALSE(dm->executeCommand(cast(0, 5, 0)));
    EXPECT_FALSE(dm->executeCommand(cast(-1, 0, 0)));
    EXPECT_FALSE(dm->executeCommand({0, 0, -1, -1, -1, 0, 9, 0, 0, 0, 0}));  // unknown kind
    // With a view and battle type 5 the same command opens the dialog, as the next test shows.
    EXPECT_FALSE(dm->executeCommand({2, 0, -1, -1, -1, 0, BattleCommand::kPause, 0, 0, 0, 0}));
    dm->getHero(0, 3)->setHp(0);
    dm->update(kFrame);
    EXPECT_FALSE(dm->executeCommand(cast(0, 3, 1)));  // dead
    dm->getCommander(1)->spendMana(100);
    EXPECT_FALSE(dm->executeCommand(cast(1, 0, 1)));  // no mana
    EXPECT_TRUE(dm->getReplayLog().empty());
}

TEST_F(BattleCommandTest, PauseOpensTheDialogAndQuitLosesTheNextStep) {
    DataManager* dm = castBattle("5", true);
    dm->addCommand({2, 0, -1, -1, -1, 0, BattleCommand::kPause, 0, 0, 0, 0});
    dm->update(kFrame);
    EXPECT_EQ(viewLog.pauses, 1);
    EXPECT_FALSE(dm->isBattleOver());
    // Turns the slow ending off at once, while the result, 2, is read only after a further update.
    dm->quitFromPause();
    EXPECT_FALSE(battleParams().slow_after_battle);
    dm->update(kFrame);
    EXPECT_EQ(dm->getResult(), 2);
}

TEST_F(BattleCommandTest, CastLoggingByBattleType) {
    struct Case {
        const char* type;
        std::vector<int> loggedSides;
    } cases[] = {{"1", {0, 1}}, {"3", {0, 1}}, {"4", {0, 1}}, {"5", {0}}, {"6", {1}}, {"2", {}}, {"7", {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        DataManager* dm = castBattle(c.type);
        // Both sides cast in each battle, so a side absent from the log was left out by the type,
        // not for want of a command.
        dm->addCommand(cast(0, 0, 0));
        dm->addCommand(cast(1, 0, 0));
        dm->update(kFrame);
        std::vector<int> sides;
        for (const BattleCommand& e : dm->getReplayLog()) sides.push_back(e.side);
        EXPECT_EQ(sides, c.loggedSides);
        DataManager::destroyInstance();
    }
}

TEST_F(BattleCommandTest, RealtimeOrderRunsTheFirstSideFirstAndKeepsFutureCommands) {
    for (const char* type : {"3", "4"}) {
        SCOPED_TRACE(type);
        RecordingMatch::createInstance();
        DataManager* dm = castBattle(type);
        while (dm->getFrame() < 10) dm->update(kFrame);
        // Queued with side 1 first. Type 3 still runs side 0 first (2, then 10), while type 4 runs
        // side 1 first (10, then 2). The command for frame 12 stays queued because the battle
        // stands at frame 10.
        dm->addCommand(cast(1, 0, 10));
        dm->addCommand(cast(0, 1, 12));
        dm->addCommand(cast(0, 2, 10));
        // Own commands go to the other player too.
        EXPECT_EQ(RecordingMatch::getInstance()->sentOperations.size(), 2u);
        dm->processCommands();
        std::vector<int> order;
        for (const BattleCommand& e : dm->getReplayLog()) order.push_back(e.side * 10 + e.slot);
        EXPECT_EQ(order, std::string(type) == "3" ? (std::vector<int>{2, 10}) : (std::vector<int>{10, 2}));
        ASSERT_EQ(dm->getPendingCommands().size(), 1u);
        EXPECT_EQ(dm->getPendingCommands()[0].frame, 12);
        DataManager::destroyInstance();
    }
}

TEST_F(BattleCommandTest, AcknowledgementsAdjustTheFirstPendingCommand) {
    RecordingMatch::createInstance();
    DataManager* dm = castBattle("3");
    // The eighth field, 401, is the number by which the acknowledgements find the command. Frame
    // 30 keeps it waiting in the queue while they arrive.
    dm->addCommand({0, 1, -1, -1, 4, 0, 0, 401, 0, 30, 0});
    dm->updateCommandParams(401, 7, 1234);
    dm->setCommandFrame(401, 33);
    dm->setCommandFrame(999, 1);  // no longer pending: nothing
    const BattleCommand& c = dm->getPendingCommands()[0];
    EXPECT_EQ(c.counter, 7);
    EXPECT_EQ(c.timing, 1234);
    EXPECT_EQ(c.frame, 33);
}

TEST_F(BattleCommandTest, CommandsAddedDuringAStepWaitForTheNextStep) {
    // Queues an enemy cast from within cast(), which runs inside a step. Such a command does not
    // join the pending list then and there; it is held back until the next step starts.
    struct AddingSkill : FakeSkill {
        using FakeSkill::FakeSkill;
        void cast() override {
            FakeSkill::cast();
            DataManager::getInstance()->addCommand({1, 4, -1, -1, -1, 0, 0, 0, 0, 0, 0});
        }
    };
    Skill::setFactory([](const SkillLevelInfo& i) -> Skill* { return new AddingSkill(i); });
    DataManager* dm = castBattle("1");
    dm->addCommand(cast(0, 0, 0));
    dm->update(kFrame);  // executed, then released in step 1, whose cast adds an in-step command
    EXPECT_EQ(dm->getReplayLog().size(), 1u);
    EXPECT_TRUE(dm->getPendingCommands().empty());
    dm->update(kFrame);  // moved to pending at step 2's start, executed after step 2
    ASSERT_EQ(dm->getReplayLog().size(), 2u);
    EXPECT_EQ(dm->getReplayLog()[1].side, 1);
    // The log holds the frame of execution, 2, not the 0 the command was built with; a replay
    // needs the former to cast at the same moment.
    EXPECT_EQ(dm->getReplayLog()[1].frame, 2);
}

TEST_F(BattleCommandTest, ScheduledCommandsReplayIncludingACastAtFrameZero) {
    // Record a type-1 battle with casts at frames 0 and 40.
    DataManager* dm = castBattle("1");
    dm->addCommand(cast(0, 0, 0, 1, 2));
    dm->update(kFrame);
    while (dm->getFrame() < 40) dm->update(kFrame);
    dm->addCommand(cast(1, 3, 40));
    // Goes on to frame 70, where the replay stops too: the state hashes can be compared only at
    // equal frames.
    for (int i = 0; i < 30; ++i) dm->update(kFrame);
    std::vector<BattleCommand> log = dm->getReplayLog();
    uint64_t recorded = dm->stateHash();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].frame, 0);
    DataManager::destroyInstance();

    // Replay it: the same casts at the same frames, and the same state.
    BattleSetup::shared().replayCommands = log;
    dm = castBattle("1", false, true);
    while (dm->getFrame() < 70) dm->update(kFrame);
    ASSERT_EQ(dm->getReplayLog().size(), 2u);
    EXPECT_EQ(dm->getReplayLog()[0], log[0]);
    EXPECT_EQ(dm->getReplayLog()[1], log[1]);
    // Replays differ only in the is_replay flag, which the hash does not cover.
    EXPECT_EQ(dm->stateHash(), recorded);
}

TEST_F(BattleCommandTest, InjectedCommandsFeedOnePerStepAndNeverOutliveTheirBattle) {
    // Starting the battle takes this list over and empties it, so it must be filled first.
    BattleSetup::shared().injectedCommands = {cast(0, 0, 3), cast(0, 1, 3), cast(0, 2, 4)};
    DataManager* dm = castBattle("5");
    EXPECT_TRUE(BattleSetup::shared().injectedCommands.empty());
    while (dm->getFrame() < 10) dm->update(kFrame);
    std::vector<int> slots;
    // Slot and frame in one number: slot 0 at frame 3 gives 3, slot 1 at frame 3 would give 103.
    for (const BattleCommand& e : dm->getReplayLog()) slots.push_back(e.slot * 100 + e.frame);
    // One per step at its frame: the second of frame 3 waits behind it for ever (frame 4 passes).
    EXPECT_EQ(slots, (std::vector<int>{3}));
    DataManager::destroyInstance();
    // The leftovers went with that battle: the next starts with none.
    dm = castBattle("5");
    while (dm->getFrame() < 10) dm->update(kFrame);
    EXPECT_TRUE(dm->getReplayLog().empty());
}

TEST_F(BattleCommandTest, TutorialGateTakesTheFirstSlotTwoCast) {
    setTutorialBattleParams(0, 1);
    DataManager* dm = castBattle("2", true);
    battleParams().ftue_status = 0;
    // The first cast from slot 2 is held back and reported to the view; the same command then
    // passes, without a second report.
    EXPECT_FALSE(dm->executeCommand(cast(0, 2, 0)));
    EXPECT_EQ(viewLog.tutorialCasts, 1);
    EXPECT_TRUE(dm->executeCommand(cast(0, 2, 0)));
    EXPECT_EQ(viewLog.tutorialCasts, 1);
}

TEST_F(BattleCommandTest, OnlyCastsReachTheEnemyAutoBattle) {
    // The replay log holds casts only: a talk the enemy answered would never be answered again.
    DataManager* dm = castBattle("5");
    EXPECT_TRUE(dm->executeCommand({0, 1, -1, -1, -1, 0, BattleCommand::kTalk, 0, 0, 0, 7}));
    EXPECT_EQ(FakeSkill::counters, 0);
    EXPECT_TRUE(dm->executeCommand(cast(0, 1, 0)));
    // Five, as many as the enemy has heroes with a fake skill; the talk before left the count at
    // 0.
    EXPECT_EQ(FakeSkill::counters, 5);
}

TEST_F(BattleCommandTest, TalkBubblesNeedAnIdleHero) {
    DataManager* dm = castBattle("1", true);
    EXPECT_TRUE(dm->executeCommand({0, 1, -1, -1, -1, 0, BattleCommand::kTalk, 0, 0, 0, 7}));
    // A false answer does not mean that nothing was shown: bubble 8 still reaches the view. The
    // last field carries the bubble's number.
    EXPECT_FALSE(dm->executeCommand({0, 1, -1, -1, -1, 0, BattleCommand::kScriptedTalk, 0, 0, 0, 8}));
    EXPECT_EQ(viewLog.bubbles, (std::vector<int>{7, 8}));
}
