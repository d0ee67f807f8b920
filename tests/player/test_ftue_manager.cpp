// The tutorial manager over a small step tree of our own: groups, chains and branches, the
// level rule, the tap gate and the lock, the step report, the aliases and the restore from the
// login reply.
#include <filesystem>

#include "player/PlayerTestSupport.h"
#include "net/CGameSceneHttpManager.h"
#include "player/FTUEManager.h"
#include "ui/CGameHelpers.h"

// Runs the tutorial manager over a fixture tree copied into the test's resources before the
// manager is first created. Each group of steps keeps one record under the identifier of its head,
// naming the last step completed. That record decides which step may run next: starting a step
// makes it current, and finishing it writes the record, sends the report and calls the screen
// back. While a step runs, or while the manager is locked, the tap gate refuses other actions.
USING_NS_CC;

namespace {

// The guide's talks and the step its overlay shows last.
struct ShownGuide : recording::Guide {
    using Guide::Guide;
    // Keeps the step for the test to compare, then passes the call on so that it is still recorded
    // as usual.
    bool showTutorialGuide(FTUEData* step, const CCPoint& at) override {
        shown = step;
        return Guide::showTutorialGuide(step, at);
    }
    FTUEData* shown = nullptr;
};

class FTUETest : public playertest::PlayerStateTest {
protected:
    void SetUp() override {
        PlayerStateTest::SetUp();
        services.use(guide);
        namespace fs = std::filesystem;
        // The tree has to be in place before the first getInstance() below, because a manager
        // created without it knows no steps.
        fs::copy(fs::path(QOR_TEST_FIXTURES) / "app" / "ftue", m_root / "res", fs::copy_options::recursive);
        start();
        ftue = FTUEManager::getInstance();
    }
    void TearDown() override {
        // The manager goes first, while the player and services set up by the base class still
        // exist.
        FTUEManager::purge();
        PlayerStateTest::TearDown();
    }
    // Starts and finishes one step; false when it did not start.
    bool run(const char* id) {
        if (!ftue->startStep(id, nullptr, nullptr, CCPointZero)) return false;
        // With false the gate is open again after the step; with true it would stay locked.
        ftue->finishStep(id, false);
        return true;
    }

    FTUEManager* ftue = nullptr;
    ShownGuide guide{services};
};

// A screen that chains steps from the finish callback.
class Callback : public CCObject {
public:
    void onFinished(CCObject* step) {
        steps.push_back(step ? static_cast<FTUEData*>(step)->ftue_id : "(none)");
    }
    std::vector<std::string> steps;
};

TEST_F(FTUETest, TreeIsReadWithItsFieldsAndGroups) {
    FTUEData* a2 = ftue->getStep("kFTUE_A2");
    // The checks below read through this pointer, so the test stops here if the step is missing.
    ASSERT_NE(nullptr, a2);
    EXPECT_EQ("kFTUE_A1", a2->parent_id);
    EXPECT_EQ(2, a2->ui_type);
    EXPECT_EQ("kFTUE_A3", a2->goto_id);
    EXPECT_TRUE(a2->local);
    EXPECT_FLOAT_EQ(45, a2->rotate);
    // Adapted points follow the screen's width scale; anchors never do.
    EXPECT_FLOAT_EQ(100 * getScreenWidthScale(), a2->p1.x);
    EXPECT_FLOAT_EQ(50 * getScreenWidthScale(), a2->p1.y);
    EXPECT_FLOAT_EQ(1, a2->a1.x);
    EXPECT_EQ(ftue->getStep("kFTUE_A1"), a2->getParent());
    EXPECT_EQ(1u, a2->getChildren()->count());
    EXPECT_EQ(nullptr, ftue->getStep("-1"));
    EXPECT_EQ(nullptr, ftue->getStep("kFTUE_NONE"));

    // Each step with the head of its group. A group follows a single chain and ends at a branching
    // step: both children of kFTUE_B2 are heads of their own, so kFTUE_B2_y2 leads back to
    // kFTUE_B2_y and not to kFTUE_B1. The root belongs to no group.
    const std::pair<const char*, const char*> heads[] = {
        {"kFTUE_A1", "kFTUE_A1"}, {"kFTUE_A2", "kFTUE_A1"},     {"kFTUE_A3", "kFTUE_A1"},
        {"kFTUE_B2", "kFTUE_B1"}, {"kFTUE_B2_x", "kFTUE_B2_x"}, {"kFTUE_B2_y2", "kFTUE_B2_y"},
        {"kFTUE_T2", "kFTUE_T1"}, {"ftue_root", nullptr},
    };
    for (auto [id, head] : heads) {
        FTUEData* found = ftue->getGroupStep(id);
        EXPECT_EQ(head ? std::string(head) : std::string("(none)"), found ? found->ftue_id : "(none)") << id;
    }
}

// On the 1024 x 768 test screen, anchor 0 adds the point to the left or bottom edge and 0.5 adds
// it to the centre, 512 + 10 = 522. Anchor 1 takes it off the far edge, 1024 - 10 = 1014.
TEST_F(FTUETest, PointsOnScreenMeasureFromTheAnchoredEdge) {
    struct Case {
        CCPoint point, anchor, expected;
    } cases[] = {
        {ccp(10, 20), ccp(0, 0), ccp(10, 20)},
        {ccp(10, 20), ccp(0.5f, 0.5f), ccp(522, 404)},
        {ccp(10, 20), ccp(1, 1), ccp(1014, 748)},
    };
    for (const Case& c : cases) {
        CCPoint p = FTUEManager::pointOnScreen(c.point, c.anchor);
        EXPECT_FLOAT_EQ(c.expected.x, p.x);
        EXPECT_FLOAT_EQ(c.expected.y, p.y);
    }
}

TEST_F(FTUETest, ChainRunsInOrderAndEachGroupStartsOnce) {
    EXPECT_TRUE(ftue->canRunStep("kFTUE_A1"));
    // A later step needs its parent as the group's record, and the group has none yet.
    EXPECT_FALSE(ftue->canRunStep("kFTUE_A2"));
    ASSERT_TRUE(run("kFTUE_A1"));
    EXPECT_FALSE(ftue->canRunStep("kFTUE_A1"));
    EXPECT_TRUE(ftue->canRunStep("kFTUE_A2"));
    ASSERT_TRUE(run("kFTUE_A2"));
    ASSERT_TRUE(run("kFTUE_A3"));
    EXPECT_FALSE(ftue->canRunStep("kFTUE_A2"));
    // One record serves the whole group and moves on with each step, so after the last one neither
    // the head nor kFTUE_A2 can run again.
    EXPECT_EQ("kFTUE_A3", ftue->getCompletedStep("kFTUE_A1"));
    // The record is also written to the user defaults, under the prefix and the head's identifier.
    EXPECT_EQ("kFTUE_A3", CCUserDefault::sharedUserDefault()->getStringForKey("FTUE_KEY_kFTUE_A1"));
    EXPECT_FALSE(ftue->canRunStep("ftue_root"));  // outside every group
}

TEST_F(FTUETest, BranchHeadsFollowTheBranchingStepOnce) {
    EXPECT_FALSE(ftue->canRunStep("kFTUE_B1"));  // level 3 and up
    player->setExp(260);
    ASSERT_EQ(3, player->getLevel());
    ASSERT_TRUE(run("kFTUE_B1"));
    // The group's record is still kFTUE_B1, so the branches wait until kFTUE_B2 itself is
    // completed.
    EXPECT_FALSE(ftue->canRunStep("kFTUE_B2_x"));
    ASSERT_TRUE(run("kFTUE_B2"));
    EXPECT_TRUE(ftue->canRunStep("kFTUE_B2_x"));
    EXPECT_TRUE(ftue->canRunStep("kFTUE_B2_y"));
    ASSERT_TRUE(run("kFTUE_B2_x"));
    EXPECT_FALSE(ftue->canRunStep("kFTUE_B2_x"));
    // Each branch keeps a record of its own, so finishing one does not use up the other.
    EXPECT_TRUE(ftue->canRunStep("kFTUE_B2_y"));
    EXPECT_FALSE(ftue->canRunStep("kFTUE_C1"));  // level -1 never runs
    // One runnable step is enough: the first is barred by its level and the second is unknown, so
    // the result rests on kFTUE_B2_y. The first argument says how many identifiers follow.
    EXPECT_TRUE(ftue->canRunAnyStep(3, "kFTUE_C1", "kFTUE_NONE", "kFTUE_B2_y"));
    EXPECT_FALSE(ftue->canRunAnyStep(0));
}

TEST_F(FTUETest, StartingShowsTheStepAndReportsItsEnd) {
    Callback* screen = new Callback();
    ASSERT_TRUE(ftue->startStep("kFTUE_A1", screen, callfuncO_selector(Callback::onFinished), CCPointZero));
    EXPECT_TRUE(services.saw("showTalk:Talk.FTUE.Id.kFTUE_A1"));  // a talk step
    EXPECT_TRUE(ftue->isCurrentStep("kFTUE_A1"));
    // A second step is refused while one runs, and the refusal must leave the running step as it
    // was.
    EXPECT_FALSE(ftue->startStep("kFTUE_T1", nullptr, nullptr, CCPointZero));
    EXPECT_TRUE(ftue->isCurrentStep("kFTUE_A1"));
    ftue->finishStep("kFTUE_T1", false);  // not the running step
    EXPECT_TRUE(ftue->isRunning());

    // The end of the talk finishes the step: the record, the report to the server and the screen's
    // callback all follow from this call.
    ftue->onTalkFinished();
    EXPECT_FALSE(ftue->isRunning());
    EXPECT_EQ(std::vector<std::string>{"kFTUE_A1"}, screen->steps);
    CGameSceneHttpManager* http = CGameSceneHttpManager::getInstance();
    EXPECT_EQ(500005, http->getLastOptcode());
    EXPECT_STREQ("kFTUE_A1", http->getLastParams()->valueForKey("ftue_id")->getCString());
    EXPECT_STREQ("kFTUE_A1", http->getLastParams()->valueForKey("ftue_key")->getCString());

    // The callback stays for the next step; a guide step shows the overlay.
    ASSERT_TRUE(ftue->startStep("kFTUE_A2", screen, callfuncO_selector(Callback::onFinished), ccp(3, 4)));
    EXPECT_EQ(ftue->getStep("kFTUE_A2"), guide.shown);
    // Records the step's goto target, kFTUE_A3, as completed instead of kFTUE_A2 itself, so the
    // group is over. The callback still receives the step that was running.
    ftue->skipToGoto();
    EXPECT_FALSE(ftue->isRunning());
    EXPECT_EQ("kFTUE_A3", ftue->getCompletedStep("kFTUE_A1"));
    EXPECT_EQ((std::vector<std::string>{"kFTUE_A1", "kFTUE_A2"}), screen->steps);
    // The object was made with new, so the test holds a reference of its own and has to give it
    // up.
    screen->release();
}

TEST_F(FTUETest, TypedStepsByTypeAndTag) {
    // Type and tag must both match; the next two lines change one of them at a time.
    EXPECT_TRUE(ftue->canRunStepByType("1000000", 1010101));
    EXPECT_FALSE(ftue->canRunStepByType("1000000", 1010102));
    EXPECT_FALSE(ftue->canRunStepByType("2000000", 1010101));
    ASSERT_TRUE(ftue->startStepByType("1000000", 1010101, nullptr, nullptr));
    ftue->finishStepByType("1000000", 1010101);
    EXPECT_FALSE(ftue->isRunning());
    // kFTUE_T1 was completed through its type above, so the call passes over it and starts the
    // next identifier that can run.
    EXPECT_TRUE(ftue->startAnyStep(nullptr, nullptr, 2, "kFTUE_T1", "kFTUE_T2"));
    EXPECT_TRUE(ftue->isCurrentStep("kFTUE_T2"));
}

TEST_F(FTUETest, TapGateAndLock) {
    EXPECT_TRUE(FTUEManager::isActionAllowed(1, "kFTUEMAX"));
    ftue->setLocked(true);
    EXPECT_FALSE(FTUEManager::isActionAllowed(1, "kFTUEMAX"));
    ASSERT_TRUE(ftue->startStep("kFTUE_T1", nullptr, nullptr, CCPointZero));  // unlocks
    ftue->setLocked(true);                                                    // ignored while a step runs
    // While kFTUE_T1 runs, an action is allowed when one of its counted identifiers is the running
    // step. A counted kFTUEMAX refuses it even beside a match, and a count of 0 matches nothing.
    struct Case {
        bool expected;
        int count;
        const char* a;
        const char* b;
    } cases[] = {
        {false, 1, "kFTUEMAX", nullptr},   {false, 0, "kFTUE_T1", nullptr},
        {true, 1, "kFTUE_T1", nullptr},    {false, 1, "kFTUE_A1", nullptr},
        {true, 2, "kFTUE_A1", "kFTUE_T1"}, {false, 2, "kFTUE_T1", "kFTUEMAX"},
        {true, 1, "kFTUE_T1", "kFTUEMAX"},  // only count arguments are read
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.expected, FTUEManager::isActionAllowed(c.count, c.a, c.b)) << c.count << " " << c.a;
    }
    // Finishing with true locks the gate again, so even with no step running the action is refused
    // until setLocked(false).
    ftue->finishStep("kFTUE_T1", true);
    EXPECT_FALSE(FTUEManager::isActionAllowed(1, "kFTUEMAX"));
    ftue->setLocked(false);
    EXPECT_TRUE(FTUEManager::isActionAllowed(1, "kFTUEMAX"));
}

TEST_F(FTUETest, ProgressIsRestoredFromTheLoginReply) {
    // The record names the last completed step, so resuming at kFTUE_A3 stores kFTUE_A2, and
    // resuming at a head leaves no record. With flag 1 the reported step counts as completed and
    // is stored itself.
    struct Case {
        const char* what;
        const char* id;
        int flag;
        const char* head;
        const char* recorded;  // "" when the group has no record
    } cases[] = {
        {"resume names the step before", "kFTUE_A3", 0, "kFTUE_A1", "kFTUE_A2"},
        {"resume before the head starts the group again", "kFTUE_A2", 0, "kFTUE_A1", ""},
        {"flag 1 records the step itself", "kFTUE_A2", 1, "kFTUE_A1", "kFTUE_A2"},
        {"no resume records the step", "kFTUE_B1", 0, "kFTUE_B1", "kFTUE_B1"},
        {"a branching step records itself", "kFTUE_B2", 0, "kFTUE_B1", "kFTUE_B2"},
        {"a server alias", "kFTUE_OLD_A3", 0, "kFTUE_A1", "kFTUE_A2"},
        {"an unknown identifier", "kFTUE_GONE", 0, "kFTUE_A1", ""},
    };
    for (const Case& c : cases) {
        // Each row starts with a new manager and must not see the row before: the unknown
        // identifier expects no record, although the alias row has just stored kFTUE_A2 in the
        // same group.
        FTUEManager::purge();
        ftue = FTUEManager::getInstance();
        ftue->restoreProgress(c.id, c.flag);
        EXPECT_EQ(c.recorded, ftue->getCompletedStep(c.head)) << c.what;
    }
    FTUEManager::purge();
    ftue = FTUEManager::getInstance();
    ftue->restoreProgress("kFTUE_A3", 1);
    // The later reply wins: it takes away the record kFTUE_A3 left by the first one, so the group
    // can start from its head.
    ftue->restoreProgress("kFTUE_A2", 0);
    EXPECT_TRUE(ftue->canRunStep("kFTUE_A1"));
}

TEST_F(FTUETest, MissingTreeLeavesOnlyTheLock) {
    // The present manager has already read the tree, so it has to be replaced after the directory
    // is removed.
    FTUEManager::purge();
    std::filesystem::remove_all(m_root / "res" / "Editor");
    ftue = FTUEManager::getInstance();
    EXPECT_EQ(nullptr, ftue->getStep("kFTUE_A1"));
    EXPECT_FALSE(ftue->startStep("kFTUE_A1", nullptr, nullptr, CCPointZero));
    // These two calls have no result to check; they must simply return when there are no steps to
    // look up.
    ftue->restoreProgress("kFTUE_OLD_A3", 0);
    ftue->jumpToStep("kFTUE_A1");
    EXPECT_TRUE(FTUEManager::isActionAllowed(1, "kFTUEMAX"));
    ftue->setLocked(true);
    EXPECT_FALSE(FTUEManager::isActionAllowed(1, "kFTUEMAX"));
}

}  // namespace
