// The journey manager and its tasks: the task list by finished numbers, progress rules, the two
// progress texts to and from the server, the finish and the save with their replies.
#include "JourneyFixture.h"

using namespace cocos2d;
using journeytest::JourneyTest;

namespace {

struct Listener : public CCObject, public JourneyFinishListener {
    void onTaskFinished(int index) override { finished.push_back(index); }
    void onSaved(CCObject*) { ++saves; }
    std::vector<int> finished;
    int saves = 0;
};

class JourneyManagerTest : public JourneyTest {
protected:
    // Finishes the listed task at index and waits for the reply.
    void TearDown() override {
        drainRequests();
        listener->release();
        JourneyTest::TearDown();
    }
    void finish(unsigned index) {
        const int before = loadingHidden;
        journey->finishTask(listener, int(index));
        ASSERT_TRUE(waitUntil([&] { return loadingHidden > before; }));
    }
    Listener* listener = new Listener();
};

TEST_F(JourneyManagerTest, TheListHoldsThreeUnfinishedTasksByNumber) {
    // A chain of three: finishing 2 leaves 1 and 3 (no number above 3), then 3 alone.
    journey->setCurrentHero(addCard(77, 2));
    EXPECT_EQ(taskNumbers(), (std::vector<int>{1, 2, 3}));
    finish(1);
    EXPECT_EQ(taskNumbers(), (std::vector<int>{1, 3}));
    EXPECT_EQ(listener->finished, (std::vector<int>{1}));
    finish(0);
    EXPECT_EQ(taskNumbers(), (std::vector<int>{3}));
    auto finishes = requestsOf("card/setfinishcomponents");
    ASSERT_EQ(finishes.size(), 2u);
    EXPECT_EQ(param(finishes[0], "cardId"), "77");
    EXPECT_EQ(param(finishes[0], "components"), "s_2");
    EXPECT_EQ(param(finishes[1], "components"), "s_2_1");
    EXPECT_EQ(loadingShown, 2);
    EXPECT_EQ(loadingHidden, 2);

    // Finished 1 and 3 in a chain of six: 2, 4 and 5.
    journey->setCurrentHero(addCard(78, 3, {1, 3}));
    EXPECT_EQ(taskNumbers(), (std::vector<int>{2, 4, 5}));
    // The last of 24 is the final task.
    journey->setCurrentHero(addCard(79, 4, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20}));
    EXPECT_EQ(taskNumbers(), (std::vector<int>{21, 22, 23}));
    journey->setCurrentHero(addCard(80, 4, {1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23}));
    EXPECT_EQ(taskNumbers(), (std::vector<int>{3, 24}));
    EXPECT_TRUE(task(1)->isFinal());
    EXPECT_FALSE(task(0)->isFinal());
}

TEST_F(JourneyManagerTest, FinishingIsRefusedOrAlreadyDone) {
    HomeCard* card = addCard(77, 2);
    journey->setCurrentHero(card);
    answer("card", "setfinishcomponents", "{}", "false");
    finish(0);
    // The task stays, its number is out again, no panel is told.
    EXPECT_EQ(taskNumbers(), (std::vector<int>{1, 2, 3}));
    EXPECT_FALSE(card->hasComponent(1));
    EXPECT_TRUE(listener->finished.empty());
    EXPECT_TRUE(errors.empty());
    peer.reset();
    // A number the card already holds sends nothing.
    card->getComponents()->addObject(CCString::create("2"));
    journey->finishTask(listener, 1);
    drainRequests();
    EXPECT_TRUE(requestsOf("card/setfinishcomponents").empty());
    EXPECT_EQ(loadingShown, 1);
}

TEST_F(JourneyManagerTest, ProgressNeverPassesTheCountAndFallsOnlyWhenForced) {
    journey->setCurrentHero(addCard(77, 3));
    JourneyTask* t = task(2);  // task 3: win 5 times at level 101
    ASSERT_EQ(t->getCount(), 5);
    t->setProgress(4, 0);
    t->setProgress(12, 0);
    EXPECT_EQ(t->getProgress(), 5);
    t->setProgress(3, 0);
    EXPECT_EQ(t->getProgress(), 5);
    t->setProgress(3, 1);
    EXPECT_EQ(t->getProgress(), 3);
    // A level goal starts at the card's level; a skill goal at its skill level.
    EXPECT_EQ(task(1)->getTaskType(), 3);
    EXPECT_EQ(task(1)->getProgress(), 10);
    EXPECT_EQ(task(0)->getSkipCost(), 10);
    EXPECT_TRUE(task(0)->isSkippable());
    EXPECT_FALSE(task(1)->isSkippable());
}

TEST_F(JourneyManagerTest, RestoreReadsTheComponentsTextAndSaveWritesIt) {
    addCard(80, 4, {1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23});
    CCDictionary* data = CCDictionary::create();
    data->setObject(CCString::create("80_3_7_24_2_0_1_9"), "components");
    journey->restoreCurrentHero(data);
    ASSERT_EQ(journey->getCurrentHeroCardId(), 80);
    EXPECT_EQ(task(0)->getProgress(), 5);  // 7 beyond the count of 5
    auto* final = dynamic_cast<JourneyFinalTask*>(task(1));
    ASSERT_NE(final, nullptr);
    EXPECT_EQ(final->getProgress(), 2);
    EXPECT_EQ(final->getSecondProgress(), 0);
    EXPECT_EQ(final->getThirdProgress(), 1);  // and the fourth value changes nothing

    // A task that is not listed drops its value; the next token is a number again.
    addCard(81, 3);
    data->setObject(CCString::create("81_9_4_3_2"), "components");
    journey->restoreCurrentHero(data);
    EXPECT_EQ(taskNumbers(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(task(0)->getProgress(), 0);
    EXPECT_EQ(task(2)->getProgress(), 2);

    journey->saveProgress(listener, callfuncO_selector(Listener::onSaved));
    // No card of that id: nothing is current, and the save carries an empty text.
    data->setObject(CCString::create("5012_1_1"), "components");
    journey->restoreCurrentHero(data);
    EXPECT_EQ(journey->getCurrentHero(), nullptr);
    EXPECT_EQ(journey->buildSaveDictionary()->count(), 0u);
    journey->saveProgress(listener, callfuncO_selector(Listener::onSaved));
    ASSERT_TRUE(waitUntil([&] { return listener->saves == 2; }));
    auto saves = requestsOf("card/setcardcomponents");
    ASSERT_EQ(saves.size(), 2u);
    EXPECT_EQ(param(saves[0], "components"), "81_1_0_2_10_3_2");
    EXPECT_EQ(param(saves[1], "components"), "");
}

TEST_F(JourneyManagerTest, ARefusedTaskSaveIsSentAgainAFewTimes) {
    journey->setCurrentHero(addCard(77, 2));
    answer("card", "setcardcomponents", "{}", "false");
    task(0)->setProgressAndSave(2);
    ASSERT_TRUE(waitUntil([&] { return task(0)->getSaveRetries() == JourneyTask::kMaxSaveRetries; }));
    drainRequests();
    EXPECT_EQ(requestsOf("card/setcardcomponents").size(), size_t(1 + JourneyTask::kMaxSaveRetries));
    EXPECT_EQ(task(0)->getProgress(), 2);
}

TEST_F(JourneyManagerTest, TaskTextsByTargetKind) {
    journey->setCurrentHero(addCard(77, 3));
    EXPECT_EQ(task(0)->getShortName(), "Fight 3 battles");
    EXPECT_EQ(task(0)->getFullName(), "Take the hero into 3 battles");
    EXPECT_EQ(task(2)->getShortName(), "Win 5: Green Hills");
    // Tasks 4 to 6: task 6 has target kind 5, which names nothing.
    journey->setCurrentHero(addCard(78, 3, {1, 2, 3}));
    ASSERT_EQ(taskNumbers(), (std::vector<int>{4, 5, 6}));
    EXPECT_EQ(task(1)->getShortName(), "Hand in 10: Ore");
    EXPECT_EQ(task(2)->getShortName(), "");

    journey->setCurrentHero(addCard(80, 4, {1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23}));
    auto* final = dynamic_cast<JourneyFinalTask*>(task(1));
    ASSERT_NE(final, nullptr);
    EXPECT_EQ(final->getShortName(), "The last step");
    EXPECT_EQ(final->getGoalText(0), "0/5 Ore");
    EXPECT_EQ(final->getGoalText(2), "0/1 Resin");
    EXPECT_EQ(final->getGoalText(3), "");
    EXPECT_EQ(final->getTargetKind(), JourneyTask::kTargetMaterial);
    EXPECT_EQ(final->getSkipCost(), 100);
}

TEST_F(JourneyManagerTest, StartCardAndSacrifices) {
    HomeCard* start = addCard(77, 4);
    HomeCard* a = addCard(78, 4);
    HomeCard* b = addCard(79, 4);
    journey->setStartCard(start);
    EXPECT_EQ(journey->getRequiredCardCount(), 3);
    journey->addSacrificeCard(a);
    journey->addSacrificeCard(b);
    journey->addSacrificeCard(a);
    EXPECT_EQ(journey->getSacrificeCards()->count(), 2u);
    journey->removeSacrificeCard(a);
    EXPECT_EQ(journey->getSacrificeCards()->objectAtIndex(0), b);
    journey->setStartCard(start);  // the same card keeps its sacrifices
    EXPECT_EQ(journey->getSacrificeCards()->count(), 1u);
    journey->setStartCard(nullptr);
    EXPECT_EQ(journey->getRequiredCardCount(), 0);
    EXPECT_EQ(journey->getSacrificeCards()->count(), 0u);
}

}  // namespace
