// The toolkit's calls up into the game: what a countdown label asks of the timer service, and the
// tutorial's hold on touches.
#include <set>
#include <vector>

#include "player/PlayerTestSupport.h"
#include "ui/UiTestSupport.h"
#include "player/FTUEManager.h"
#include "support/RecordingServices.h"
#include "ui/CGameStrokeLabel.h"
#include "ui/TimerLabel.h"

// Checks what a TimerLabel asks of the timer service and how the tutorial's lock refuses actions.
// Without a service the label must keep its text; with one it must register under an id that is
// not held, and remove that same id after it leaves the scene. The fixture resets the tutorial
// singleton and the label ids before each test, since both outlive a single test.
USING_NS_CC;

namespace {

// A timer service holding the ids the test gives it, recording what the labels add and remove.
struct HeldTimers : recording::Timers {
    using Timers::Timers;
    void addTimer(int id, float total, CCObject*, SEL_CallFunc finish, float tick, CCObject*,
                  SEL_CallFunc onTick) override {
        // These values fit a label created with 12, as in the last test; a label with another
        // start value would fail here.
        EXPECT_FLOAT_EQ(12.0f, total);
        EXPECT_FLOAT_EQ(1.0f, tick);
        EXPECT_TRUE(finish && onTick);
        added.push_back(id);
    }
    void removeTimer(int id) override { removed.push_back(id); }
    // An id in held counts as taken, so a label has to step past it.
    bool hasTimer(int id) override { return held.count(id) > 0; }

    std::set<int> held;
    std::vector<int> added, removed;
};

class ToolkitHooksTest : public uitest::UiTestOn<playertest::SceneTest> {
protected:
    void SetUp() override {
        uitest::UiTestOn<playertest::SceneTest>::SetUp();
        FTUEManager::purge();
        TimerLabel::resetTimerIds();
    }
    void TearDown() override {
        FTUEManager::purge();
        uitest::UiTestOn<playertest::SceneTest>::TearDown();
    }
};

TEST_F(ToolkitHooksTest, WithoutATimerServiceLabelsStandStill) {
    RecordingServices services;
    TimerLabel* l = TimerLabel::create(10, 20, "font", 0, 2);
    ASSERT_NE(nullptr, l);
    root->addChild(l);
    EXPECT_EQ("0:10", std::string(l->getText()->getString()));
    // Three seconds pass and no timer is there to tick, so the text must not move on to 0:07.
    seconds(3);
    EXPECT_EQ("0:10", std::string(l->getText()->getString()));
    root->removeChild(l, true);
}

TEST_F(ToolkitHooksTest, TheTutorialHoldsTouches) {
    FTUEManager* tutorial = FTUEManager::getInstance();
    EXPECT_TRUE(FTUEManager::isActionAllowed(0));
    tutorial->setLocked(true);
    EXPECT_FALSE(FTUEManager::isActionAllowed(0));
    tutorial->setLocked(false);
    EXPECT_TRUE(FTUEManager::isActionAllowed(0));
}

TEST_F(ToolkitHooksTest, ALabelTakesAFreeIdAndGivesItBack) {
    RecordingServices services;
    HeldTimers timers{services};
    services.use(timers);
    // The first two ids are taken, so the label must settle on kFirstTimerId + 2. The reset in
    // SetUp makes that number predictable.
    timers.held = {TimerLabel::kFirstTimerId, TimerLabel::kFirstTimerId + 1};
    TimerLabel* l = TimerLabel::create(12, 20, "font", 0, 2);
    ASSERT_NE(nullptr, l);
    root->addChild(l);
    ASSERT_EQ(1u, timers.added.size());
    EXPECT_EQ(TimerLabel::kFirstTimerId + 2, timers.added[0]);
    seconds(0.1);
    EXPECT_TRUE(timers.removed.empty());
    root->removeChild(l, true);
    // Time runs on before the comparison, so the id may also be given back a little after
    // removeChild.
    seconds(0.1);
    EXPECT_EQ(timers.added, timers.removed);
}

}  // namespace
