/*
 * Steps the stage story manager through story files and the built-in script, and checks the order
 * in which a recording scene is called. Loading settles who is shown at the start; the steps then
 * work through the events before the battle, those after the preparation point and those after the
 * battle, with a phase and an index marking the place. A scene that is not idle halts this
 * progress, and without a scene nothing runs. The manager and the battle parameters are shared
 * state, so the fixture purges them after each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/BattleSetup.h"
#include "cocos2d.h"
#include "map/StageStoryEvent.h"
#include "map/StageStoryManager.h"
#include "map/StageStoryScene.h"

using namespace cocos2d;

namespace {
// Records every call; idle unless an action says otherwise.
class FakeScene : public StageStoryScene {
public:
    std::vector<std::string> calls;
    bool idle = true;
    // A talk holds the story until the test closes it.
    bool talkHolds = false;

    // The manager depends on this to go on: while it is false, a step runs nothing and the index
    // stays.
    bool isStoryIdle() override { return idle; }
    void storyHeroesEnter() override { calls.push_back("ph_in"); }
    void storyCommandersEnter() override { calls.push_back("pc_in"); }
    void storyEnemyEnter() override { calls.push_back("oh_in"); }
    void storyEnemyCommanderShow() override { calls.push_back("oc_in"); }
    void storyEmptyAction5() override { calls.push_back("ph_out"); }
    void storyOwnCommanderHide() override { calls.push_back("pc_out"); }
    void storyEmptyAction7() override { calls.push_back("oh_out"); }
    void storyEnemyCommanderHide() override { calls.push_back("oc_out"); }
    void storyTalk(const char* text) override {
        calls.push_back(std::string("talk:") + text);
        // Set during the call, so the talk's own step completes and the next one finds the scene
        // busy.
        if (talkHolds) idle = false;
    }
    void loadStoryLevel(const char* name) override { calls.push_back(std::string("level:") + name); }
    void enterTutorialBossPhase1() override { calls.push_back("titan"); }
    void enterTutorialBossPhase2() override { calls.push_back("dragon"); }
    void showFTUEText() override { calls.push_back("ftue_login"); }
    void startPreparation() override { calls.push_back("prepare"); }
    void startFight() override { calls.push_back("fight"); }
    void runPostBattleTalk() override { calls.push_back("post"); }
    void hideCommandPanels() override { calls.push_back("hide_panels"); }
};

class StageStoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A pool of the test's own, so that autoreleased objects made in the test are let go at
        // the pop in TearDown.
        CCPoolManager::sharedPoolManager()->push();
        CCFileUtils::sharedFileUtils()->setResourceRoot(QOR_TEST_FIXTURES "/map");
        story = StageStoryManager::getInstance();
        story->setScene(&scene);
        // Tests run as an ordinary battle unless they set this to 0, which takes the first-battle
        // path.
        battleParams().ftue_status = -1;
    }
    void TearDown() override {
        // The manager was given the fixture's scene, so it goes while that scene still exists.
        StageStoryManager::purgeInstance();
        BattleSetup::purge();
        CCPoolManager::sharedPoolManager()->pop();
        CCFileUtils::purgeFileUtils();
    }
    void steps(int n) {
        for (int i = 0; i < n; ++i) story->step();
    }
    FakeScene scene;
    StageStoryManager* story = nullptr;
};
}  // namespace

TEST_F(StageStoryTest, EveryEventTypeReachesItsActionAndUnknownOnesAreSkipped) {
    battleParams().enable_battle_prepare = true;
    story->loadStory("Data/Every_Story.dat");
    // Read before the first step, so these flags come from loading alone.
    EXPECT_FALSE(story->getPlayerHeroesShown());
    EXPECT_FALSE(story->getPlayerCommanderShown());
    EXPECT_TRUE(story->getOpponentHeroesShown());
    EXPECT_TRUE(story->getOpponentCommanderShown());
    EXPECT_EQ(BattleSetup::shared().storyPath, "Data/Every_Story.dat");
    steps(20);
    const std::vector<std::string> expected = {
        "ph_in", "pc_in", "oh_in", "oc_in", "ph_out", "pc_out", "oh_out", "oc_out",
        // A number in the file still reaches the talk as its text.
        "talk:Talk.Intro", "talk:42", "level:FTUE_2", "titan", "dragon", "ftue_login",
        // End of "before" with the preparation on, then the end of "after".
        "prepare", "pc_in", "fight", "talk:Talk.End", "post"};
    EXPECT_EQ(scene.calls, expected);
    EXPECT_EQ(story->getPhase(), StageStoryManager::kDone);
    // The run events gave their texts back; stepping after the end does nothing.
    auto* talk = static_cast<StageStoryEvent*>(story->getBefore()->objectAtIndex(8));
    EXPECT_EQ(talk->getParam(), nullptr);
    steps(3);
    EXPECT_EQ(scene.calls.size(), expected.size());
}

TEST_F(StageStoryTest, EmptyPathRunsTheBuiltInScript) {
    story->loadStory("");
    EXPECT_FALSE(story->getPlayerHeroesShown());
    EXPECT_FALSE(story->getPlayerCommanderShown());
    EXPECT_TRUE(story->getOpponentHeroesShown());
    EXPECT_TRUE(story->getOpponentCommanderShown());
    steps(5);
    // No preparation without the option; the heroes walk on before it, the commanders after.
    EXPECT_EQ(scene.calls, (std::vector<std::string>{"ph_in", "pc_in", "fight", "post"}));
}

TEST_F(StageStoryTest, EmptyBeforeStartsThePreparationOnTheFirstStep) {
    battleParams().enable_battle_prepare = true;
    story->loadStory("Data/Empty_Story.dat");
    EXPECT_TRUE(story->getPlayerHeroesShown());
    EXPECT_FALSE(story->getOpponentCommanderShown());
    // With no events to run, a single step both starts the preparation and moves the phase on.
    story->step();
    EXPECT_EQ(scene.calls, std::vector<std::string>{"prepare"});
    EXPECT_EQ(story->getPhase(), StageStoryManager::kAfter);
}

TEST_F(StageStoryTest, FirstBattleHidesPanelsAndNeverLeavesItsLastList) {
    battleParams().ftue_status = 0;
    story->loadStory("Data/Empty_Story.dat");
    // Six steps are more than the two calls need, so a phase still at kAfterBattle shows that the
    // story stays there, without the post-battle talk.
    steps(6);
    EXPECT_EQ(scene.calls, (std::vector<std::string>{"hide_panels", "fight"}));
    EXPECT_EQ(story->getPhase(), StageStoryManager::kAfterBattle);
}

TEST_F(StageStoryTest, BusySceneHoldsTheStory) {
    scene.talkHolds = true;
    story->loadStory("Data/Every_Story.dat");
    steps(8);
    story->step();  // the talk
    ASSERT_EQ(scene.calls.back(), "talk:Talk.Intro");
    steps(5);
    EXPECT_EQ(scene.calls.size(), 9u);
    // The index moved past the talk when it ran, so the story resumes with event 9 and does not
    // repeat event 8.
    EXPECT_EQ(story->getIndex(), 9);
    scene.idle = true;
    story->step();
    EXPECT_EQ(scene.calls.back(), "talk:42");
}

TEST_F(StageStoryTest, UnreadableFilesFallBackToTheBuiltInScriptAndReloadRestarts) {
    for (const char* path : {"Data/Broken_Story.dat", "Data/Missing_Story.dat"}) {
        story->loadStory(path);
        // The requested path is kept even though the built-in script, with its single event before
        // the battle, is loaded in its place.
        EXPECT_EQ(story->getStoryPath(), path);
        ASSERT_EQ(story->getBefore()->count(), 1u) << path;
        EXPECT_FALSE(story->getPlayerHeroesShown()) << path;
    }
    story->loadStory("Data/Every_Story.dat");
    steps(3);
    // The reload drops the progress of the three steps and starts the same file over.
    story->reload();
    EXPECT_EQ(story->getPhase(), StageStoryManager::kBefore);
    EXPECT_EQ(story->getIndex(), 0);
    EXPECT_EQ(story->getBefore()->count(), 14u);
    // Without a scene nothing runs.
    story->setScene(nullptr);
    story->step();
    EXPECT_EQ(story->getIndex(), 0);
}
