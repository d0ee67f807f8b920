// The toolkit's calls up into the game go through its hooks: what a countdown label asks of the
// timer service, and what the widgets do when no game above has installed anything.
#include <set>
#include <vector>

#include "UiTestSupport.h"
#include "ui/CGameStrokeLabel.h"
#include "ui/TimerLabel.h"
#include "ui/UiShellHooks.h"

// Each test starts from an empty set of hooks, installs only the callbacks it needs, then drives a
// label or the touch query and looks at what reached those callbacks. The hooks are one object
// shared by the whole process, so the fixture keeps a copy and puts it back afterwards.
USING_NS_CC;

namespace {

class ToolkitHooksTest : public uitest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        saved = uiShellHooks();
        uiShellHooks() = UiShellHooks{};
        // The id test expects an exact number, so ids used up by an earlier test must not count.
        TimerLabel::resetTimerIds();
    }
    void TearDown() override {
        // A test's lambdas capture its locals by reference, so they must leave the shared hooks
        // before anything else can call them.
        uiShellHooks() = saved;
        UiTest::TearDown();
    }
    UiShellHooks saved;
};

TEST_F(ToolkitHooksTest, WithoutHooksTouchesPassAndLabelsStandStill) {
    EXPECT_TRUE(uiTouchAllowed());
    TimerLabel* l = TimerLabel::create(10, 20, "font", 0, 2);
    ASSERT_NE(nullptr, l);
    root->addChild(l);
    EXPECT_EQ("0:10", std::string(l->getText()->getString()));
    seconds(3);
    EXPECT_EQ("0:10", std::string(l->getText()->getString()));
    root->removeChild(l, true);
}

TEST_F(ToolkitHooksTest, TheTutorialHoldsTouches) {
    bool allowed = false;
    uiShellHooks().touchAllowed = [&] { return allowed; };
    EXPECT_FALSE(uiTouchAllowed());
    allowed = true;
    EXPECT_TRUE(uiTouchAllowed());
}

TEST_F(ToolkitHooksTest, ALabelTakesAFreeIdAndGivesItBack) {
    // With the first two ids reported as taken, the label has to settle on kFirstTimerId + 2.
    std::set<int> held = {TimerLabel::kFirstTimerId, TimerLabel::kFirstTimerId + 1};
    std::vector<int> added, removed;
    uiShellHooks().hasTimer = [&](int id) { return held.count(id) > 0; };
    uiShellHooks().addTimer = [&](int id, float total, CCObject*, SEL_CallFunc finish, float tick, CCObject*,
                                  SEL_CallFunc onTick) {
        EXPECT_FLOAT_EQ(12.0f, total);
        EXPECT_FLOAT_EQ(1.0f, tick);
        EXPECT_TRUE(finish && onTick);
        added.push_back(id);
    };
    uiShellHooks().removeTimer = [&](int id) { removed.push_back(id); };
    TimerLabel* l = TimerLabel::create(12, 20, "font", 0, 2);
    ASSERT_NE(nullptr, l);
    root->addChild(l);
    ASSERT_EQ(1u, added.size());
    EXPECT_EQ(TimerLabel::kFirstTimerId + 2, added[0]);
    seconds(0.1);
    EXPECT_TRUE(removed.empty());
    root->removeChild(l, true);
    seconds(0.1);
    // Comparing whole vectors demands exactly one removal, with the id that was added.
    EXPECT_EQ(added, removed);
}

}  // namespace
