// The lockstep gate of a real-time match over a running battle, the commands at agreed frames,
// the battle end, and every time-out of the match.
#include "PvpMatchFixture.h"

USING_NS_CC;
using namespace pvptest;

namespace {

const float kFrame = 1.0f / 30;

// Frames until the gate sends a step count (at most n frames).
int framesUntilStep(PVPManager* m, DataManager* dm, int n) {
    for (int i = 0; i < n; ++i) {
        const int before = m->localStep;
        dm->update(kFrame);
        if (m->localStep != before) return i + 1;
    }
    return -1;
}

TEST_F(PvpMatchTest, TheGateWaitsForTheFormationAndRunsAtMostOneStepAhead) {
    PVPManager* m = pairedMatch();
    peer(ally(-1));
    DataManager* dm = startBattle(battletest::fiveHeroes(0), battletest::fiveHeroes(10),
                                  info({{"skip_ready_go", "true"}, {"battle_type", "3"}}));
    EXPECT_EQ(lastMove().kind, PvpMessageKind::kAdjust);  // the fight's start sent the formation
    m->selfReady = m->opponentReady = true;
    EXPECT_EQ(m->canAdvance(kFrame), 0);
    EXPECT_EQ(m->stallStart, s_nowMs);
    peer(adjust());
    EXPECT_TRUE(m->formationReceived);
    EXPECT_EQ(m->canAdvance(kFrame), 1);
    EXPECT_EQ(m->stallStart, 0);
    toRunning(dm);

    // A step every 3 s of battle time, each announced.
    EXPECT_GT(framesUntilStep(m, dm, 100), 0);
    EXPECT_EQ(m->localStep, 1);
    EXPECT_EQ(lastMove().kind, PvpMessageKind::kStep);
    EXPECT_EQ(lastMove().stepCount, 1);
    EXPECT_GT(framesUntilStep(m, dm, 100), 0);
    EXPECT_EQ(m->localStep, 2);
    // Heard nothing of the opponent's steps: two ahead, it stops.
    const int frame = dm->getFrame();
    for (int i = 0; i < 10; ++i) dm->update(kFrame);
    EXPECT_EQ(dm->getFrame(), frame);
    EXPECT_GT(m->stallStart, 0);
    peer(step(1));
    dm->update(kFrame);
    EXPECT_GT(dm->getFrame(), frame);
}

TEST_F(PvpMatchTest, AClientBehindCatchesUpToOneStepPastThePeer) {
    PVPManager* m = nullptr;
    DataManager* dm = runningMatch(m);
    peer(step(3));
    ASSERT_EQ(speedFactors.size(), 1u);
    EXPECT_GT(speedFactors[0], 3.0f);
    EXPECT_EQ(m->catchUpTarget, 4);
    for (int i = 0; i < 4 * 90 + 10 && m->localStep < 4; ++i) dm->update(kFrame);
    EXPECT_EQ(m->localStep, 4);
    EXPECT_EQ(speedFactors.back(), 1.0f);
}

TEST_F(PvpMatchTest, OwnCommandsWaitForTheAgreedFrame) {
    PVPManager* m = nullptr;
    DataManager* dm = runningMatch(m);
    for (int i = 0; i < 5; ++i) dm->update(kFrame);
    const int frame = dm->getFrame();
    dm->addCommand(0, 2, 1, 0, -1, 0, 0, 7, 0, frame, 0);
    PvpMessage sent = lastMove();
    ASSERT_EQ(sent.kind, PvpMessageKind::kOp);
    EXPECT_EQ(sent.key, 7);
    EXPECT_EQ(sent.slot, 2);
    EXPECT_EQ(sent.targetSide, 1);
    EXPECT_EQ(sent.frame, frame);
    EXPECT_EQ(m->pendingKeys, std::vector<int>{7});
    for (int i = 0; i < 5; ++i) dm->update(kFrame);
    EXPECT_EQ(dm->getFrame(), frame);  // held until the opponent answers

    PvpMessage back = simple(PvpMessageKind::kOpBack);
    back.key = 8;  // not pending: nothing
    back.frame = frame + 4;
    peer(back);
    EXPECT_EQ(m->pendingKeys, std::vector<int>{7});
    back.key = 7;
    peer(back);
    EXPECT_TRUE(m->pendingKeys.empty());
    EXPECT_EQ(dm->countPendingCommands(0), 1);
    for (int i = 0; i < 4; ++i) dm->update(kFrame);
    EXPECT_EQ(dm->getFrame(), frame + 4);
    // A frame's commands run together just before the step that leaves it.
    EXPECT_EQ(dm->countPendingCommands(0), 1);
    dm->update(kFrame);
    EXPECT_EQ(dm->getFrame(), frame + 5);
    EXPECT_EQ(dm->countPendingCommands(0), 0);
}

TEST_F(PvpMatchTest, PeerCommandsAreMirroredQueuedAtTheAgreedFrameAndAnswered) {
    PVPManager* m = nullptr;
    DataManager* dm = runningMatch(m);
    for (int i = 0; i < 20; ++i) dm->update(kFrame);
    const int now = dm->getFrame();
    struct Case {
        int frame;
        int targetSide;
        int agreed;
    };
    // A frame already past runs now; a later one when it comes.
    const Case cases[] = {{now - 10, -1, now}, {now + 30, 0, now + 30}, {now + 40, 1, now + 40}};
    int key = 100;
    for (const Case& c : cases) {
        PvpMessage o = op(key, 0, 3, c.frame);
        o.targetSide = c.targetSide;
        peer(o);
        PvpMessage back = lastMove();
        ASSERT_EQ(back.kind, PvpMessageKind::kOpBack);
        EXPECT_EQ(back.key, key);
        EXPECT_EQ(back.frame, c.agreed);
        ++key;
    }
    // Three commands of one hero, all waiting: none is dropped, so both ends run the same ones.
    EXPECT_EQ(dm->countPendingCommands(1), 3);
    EXPECT_EQ(dm->countPendingCommands(0), 0);
    EXPECT_TRUE(m->pendingKeys.empty());
}

TEST_F(PvpMatchTest, TheBattleEndWaitsForBothFinishes) {
    PVPManager* m = nullptr;
    DataManager* dm = runningMatch(m);
    dm->getCommander(1)->setHp(0);
    dm->update(kFrame);
    ASSERT_TRUE(dm->isBattleOver());
    PvpMessage bf = lastMove();
    ASSERT_EQ(bf.kind, PvpMessageKind::kBattleFinish);
    EXPECT_EQ(bf.key, -1);
    EXPECT_TRUE(bf.win);
    EXPECT_EQ(bf.frame, dm->getFrame());
    EXPECT_EQ(m->pendingKeys, std::vector<int>{-1});
    for (int i = 0; i < 3; ++i) dm->update(kFrame);
    EXPECT_NE(dm->getState(), DataManager::kEnded);  // held for the opponent's finish

    PvpMessage back = simple(PvpMessageKind::kBattleFinishBack);
    back.key = 5;  // not pending: the match goes on
    peer(back);
    EXPECT_EQ(m->state, PVPManager::kMatched);
    PvpMessage theirs = simple(PvpMessageKind::kBattleFinish);
    theirs.key = -1;
    theirs.frame = dm->getFrame();
    peer(theirs);
    EXPECT_EQ(m->peerFinishFrame, dm->getFrame());
    EXPECT_EQ(lastMove().kind, PvpMessageKind::kBattleFinishBack);
    dm->update(kFrame);
    EXPECT_EQ(dm->getState(), DataManager::kEnded);
    EXPECT_EQ(m->state, PVPManager::kIdle);
}

// How the battle ended decides what the result request and a saved record call it: only a
// battle whose time ran out with the opponent's commander still up was lost by both.
TEST_F(PvpMatchTest, OnlyATimeOutWithTheOpponentStandingIsADoubleLoss) {
    const struct {
        const char* name;
        bool opponentFalls, ownFalls, timeRunsOut;
        bool won, doubleLose;
    } kEndings[] = {
        {"opponent's commander falls", true, false, false, true, false},
        {"both commanders fall in one step", true, true, false, true, false},
        {"opponent falls as the time runs out", true, false, true, true, false},
        {"own commander falls", false, true, false, false, false},
        {"time runs out, both standing", false, false, true, false, true},
    };
    for (const auto& e : kEndings) {
        SCOPED_TRACE(e.name);
        PVPManager* m = nullptr;
        DataManager* dm = runningMatch(m);
        if (e.timeRunsOut) {
            // Up to the last frame of the battle with both commanders kept standing.
            while (dm->getFramesLeft() > 1 && !dm->isBattleOver()) {
                for (int side : {0, 1}) dm->getCommander(side)->setHp(1000000);
                m->remoteStep = m->localStep + 1;
                dm->update(kFrame);
            }
            ASSERT_FALSE(dm->isBattleOver());
        }
        if (e.opponentFalls) dm->getCommander(1)->setHp(0);
        if (e.ownFalls) dm->getCommander(0)->setHp(0);
        for (int i = 0; i < 3 && !dm->isBattleOver(); ++i) {
            m->remoteStep = m->localStep + 1;
            dm->update(kFrame);
        }
        ASSERT_TRUE(dm->isBattleOver());
        EXPECT_EQ(dm->getResult() == 1, e.won);
        EXPECT_EQ(lastMove().win, e.won);
        EXPECT_EQ(m->doubleLose, e.doubleLose);
        PVPManager::destroyInstance();
    }
}

TEST_F(PvpMatchTest, ACommandTheFinishedOpponentCanNoLongerRunIsTakenBack) {
    PVPManager* m = nullptr;
    DataManager* dm = runningMatch(m);
    for (int i = 0; i < 5; ++i) dm->update(kFrame);
    const int frame = dm->getFrame();
    dm->addCommand(0, 1, -1, -1, -1, 0, 0, 9, 0, frame, 0);
    // The opponent, ahead, ended its battle before the command reached it: its finish comes
    // before any answer, so it never ran the command, and this side takes it back.
    PvpMessage theirs = simple(PvpMessageKind::kBattleFinish);
    theirs.key = -1;
    theirs.frame = frame + 50;
    peer(theirs);
    EXPECT_TRUE(m->pendingKeys.empty());
    EXPECT_EQ(dm->countPendingCommands(0), 0);
    EXPECT_FALSE(m->takesOwnCommands());
    // The opponent counts no more steps: this side runs on to its finish all the same.
    for (int i = 0; i < 4 * 90; ++i) dm->update(kFrame);
    EXPECT_GT(dm->getFrame(), frame + 4 * 90 - 10);
    // Its late answer changes nothing, and a further tap gives no command.
    PvpMessage back = simple(PvpMessageKind::kOpBack);
    back.key = 9;
    back.frame = frame + 50;
    peer(back);
    const size_t sent = link.moves.size();
    dm->addCommand(0, 2, -1, -1, -1, 0, 0, 1202, 0, dm->getFrame(), 0);
    EXPECT_EQ(link.moves.size(), sent);
    EXPECT_EQ(dm->countPendingCommands(0), 0);
    EXPECT_TRUE(dm->getReplayLog().empty());
}

// The answer to the own finish does not close the connection while the opponent's finish is still
// to come: that finish is answered, and the battle's end then stops the match.
TEST_F(PvpMatchTest, TheAnswerToTheOwnFinishWaitsForTheOpponentsFinish) {
    PVPManager* m = nullptr;
    DataManager* dm = runningMatch(m);
    dm->getCommander(1)->setHp(0);
    dm->update(kFrame);
    ASSERT_EQ(lastMove().kind, PvpMessageKind::kBattleFinish);
    PvpMessage back = simple(PvpMessageKind::kBattleFinishBack);
    back.key = -1;
    peer(back);
    for (int i = 0; i < 3; ++i) dm->update(kFrame);
    EXPECT_TRUE(m->pendingKeys.empty());
    EXPECT_EQ(m->state, PVPManager::kMatched);
    EXPECT_FALSE(link.sent("disconnect"));
    EXPECT_NE(dm->getState(), DataManager::kEnded);

    PvpMessage theirs = simple(PvpMessageKind::kBattleFinish);
    theirs.key = -1;
    theirs.frame = dm->getFrame();
    peer(theirs);
    EXPECT_EQ(lastMove().kind, PvpMessageKind::kBattleFinishBack);
    dm->update(kFrame);
    EXPECT_EQ(dm->getState(), DataManager::kEnded);
    EXPECT_EQ(m->state, PVPManager::kIdle);
    EXPECT_TRUE(link.sent("disconnect"));
}

TEST_F(PvpMatchTest, TheCountdownPressesFightAfterThirtySeconds) {
    PVPManager* m = pairedMatch();
    m->startCountDown();
    for (int s = 1; s <= 30; ++s) {
        s_nowMs += 1000;
        pump();
        EXPECT_EQ(m->shownSeconds, s);
    }
    EXPECT_EQ(fightsPressed, 0);
    s_nowMs += 1000;  // -1 on the board
    pump();
    EXPECT_EQ(fightsPressed, 1);
    EXPECT_TRUE(m->selfReady);
    EXPECT_EQ(m->preparationStart, 0);
    EXPECT_EQ(lastMove().kind, PvpMessageKind::kStartGame);
}

// Each clock of the match on its own: one millisecond within its limit nothing happens, past it
// the match ends as the table says.
TEST_F(PvpMatchTest, EveryTimeOutEndsTheMatch) {
    struct Case {
        const char* name;
        std::function<void(PvpMatchTest&, PVPManager*)> arm;
        double limitMs;
        bool lost;  // else the opponent counts as gone
        bool onReturn = false;
    };
    const Case cases[] = {
        {"peer away", [](PvpMatchTest& t, PVPManager*) { t.peer(simple(PvpMessageKind::kEnterBackground)); },
         20000, false},
        {"no formation",
         [](PvpMatchTest&, PVPManager* m) {
             m->startCountDown();
             m->preparationStart = 0;  // the player pressed Fight
         },
         60999, false},
        {"no reply",
         [](PvpMatchTest&, PVPManager* m) {
             m->selfReady = m->opponentReady = true;
             m->sendStartGame();
         },
         30000, true},
        {"stalled", [](PvpMatchTest&, PVPManager* m) { m->canAdvance(kFrame); }, 45000, false},
        {"own away", [](PvpMatchTest&, PVPManager* m) { m->onEnterBackground(); }, 15000, true, true},
    };
    for (const Case& c : cases) {
        PVPManager* m = pairedMatch();
        c.arm(*this, m);
        s_nowMs += c.limitMs;
        if (c.onReturn) {
            // Tested on the return only: back in time, then away once more past the limit.
            m->onEnterForeground();
            EXPECT_EQ(m->state, PVPManager::kMatched) << c.name;
            EXPECT_EQ(m->ownBackgroundTime, 0) << c.name;
            m->onEnterBackground();
            s_nowMs += c.limitMs + 1;
            m->onEnterForeground();
        } else {
            pump();
            EXPECT_EQ(m->state, PVPManager::kMatched) << c.name;
            s_nowMs += 1;
            pump();
        }
        EXPECT_EQ(m->state, PVPManager::kIdle) << c.name;
        EXPECT_EQ(m->lostConnection, c.lost) << c.name;
        EXPECT_TRUE(m->opponentReady) << c.name;
    }
}

TEST_F(PvpMatchTest, AStallAfterALostConnectionIsNoSecondEnding) {
    PVPManager* m = pairedMatch();
    m->canAdvance(kFrame);
    m->lostConnection = true;
    s_nowMs += 50000;
    pump();
    EXPECT_EQ(m->state, PVPManager::kMatched);
}

}  // namespace
