// The switch tab: its kinds, taps and drags on the fixed clock, and which changes it reports.
#include "ListTestSupport.h"
#include "HeldTutorial.h"
#include "ui/CGameShadeLabel.h"
#include "ui/CGameSwitchTab.h"

// Taps and drags a two-tab switch on the fixed clock and checks three things: where the marker
// rests, which index is selected and which numbers the receiver got. A touch starts a slide, and
// the report comes only when the slide has ended, so tests let time pass before reading the
// receiver. Changes made without animation are applied at once and are not reported.
USING_NS_CC;
using uitest::NumberReceiver;

namespace {

class SwitchTabTest : public uitest::ListTest {
protected:
    void SetUp() override {
        ListTest::SetUp();
        got = new NumberReceiver();
    }
    void TearDown() override {
        got->release();
        ListTest::TearDown();
    }
    // Kind 1's bar is 300 x 60 and its marker 100 x 50 in the test art; the switch sits in a
    // parent moved away from the origin so that spaces differ.
    CGameSwitchTab* make(int kind = 1) {
        // The parent's (100, 50) and the switch's (400, 250) add up to (500, 300), so kind 1's bar
        // runs from 350 to 650 across and 270 to 330 up. Code that mixed up local and window
        // positions would miss it.
        CCNode* parent = CCNode::create();
        parent->setPosition(ccp(100, 50));
        root->addChild(parent);
        CGameSwitchTab* tab = CGameSwitchTab::create(kind, 2, got, int_selector(NumberReceiver::onNumber));
        tab->setPosition(ccp(400, 250));
        parent->addChild(tab);
        return tab;
    }
    std::string caption(CGameSwitchTab* tab, int i) { return tab->getCaption(i)->getString(); }
    ccColor3B colour(CGameSwitchTab* tab, int i) { return tab->getCaption(i)->getFrontLabel()->getColor(); }
    NumberReceiver* got = nullptr;
};

// The switch's centre is at (500, 300) in the window.
TEST_F(SwitchTabTest, ATapOnTheRightSlidesThereAndReportsOnce) {
    CGameSwitchTab* tab = make();
    EXPECT_FLOAT_EQ(-90, tab->getSelector()->getPositionX());  // -150 + 50 + 10 at the start
    tap(600, 300);
    EXPECT_TRUE(tab->isSliding());
    EXPECT_TRUE(got->numbers.empty());
    seconds(0.1);
    EXPECT_TRUE(got->numbers.empty());
    // The slide ends somewhere between 0.1 and 0.25 s after the tap, and the report arrives with
    // it.
    seconds(0.15);
    EXPECT_EQ((std::vector<int>{1}), got->numbers);
    EXPECT_EQ(1, tab->getSelectedIndex());
    EXPECT_FLOAT_EQ(90, tab->getSelector()->getPositionX());  // 150 - 50 - 10
    EXPECT_TRUE(ccc3BEqual(ccc3(0, 0, 0), colour(tab, 1)));
    EXPECT_TRUE(ccc3BEqual(ccc3(165, 165, 165), colour(tab, 0)));

    // Tapping the tab that is already selected adds no report.
    tap(600, 300);
    seconds(0.3);
    EXPECT_EQ((std::vector<int>{1}), got->numbers);
    tap(380, 300);
    seconds(0.3);
    EXPECT_EQ((std::vector<int>{1, 0}), got->numbers);
    // Coming back, the marker rests 15 points inside the bar's end, -150 + 50 + 15, and not at the
    // 10 of a new switch.
    EXPECT_FLOAT_EQ(-85, tab->getSelector()->getPositionX());
}

TEST_F(SwitchTabTest, TheHitAreaIsTheBarAndTwentyPointsMoreToTheRight) {
    CGameSwitchTab* tab = make();
    struct {
        float x, y;
        bool claimed;
    } cases[] = {{345, 300, false}, {355, 300, true}, {665, 300, true}, {675, 300, false}, {500, 335, false}};
    for (const auto& c : cases) {
        tab->setSelectedIndex(0, false);
        tap(c.x, c.y);
        // A claimed tap slides even on the tab already selected, as at x = 355, so isSliding() can
        // stand for the claim. The right edge is 650 + 20 = 670, which puts 665 inside and 675
        // outside, and y = 335 lies above the bar's 330.
        EXPECT_EQ(c.claimed, tab->isSliding()) << c.x << "," << c.y;
        seconds(0.3);
    }
}

TEST_F(SwitchTabTest, ChangesWithoutAnimationAndOutsideTheTabsReportNothing) {
    CGameSwitchTab* tab = make();
    tab->setSelectedIndex(1, false);
    EXPECT_EQ(1, tab->getSelectedIndex());
    EXPECT_FLOAT_EQ(90, tab->getSelector()->getPositionX());
    // Indexes on either side of the two tabs are dropped: no slide starts and the selection stays
    // at 1.
    tab->setSelectedIndex(2, true);
    tab->setSelectedIndex(-1, true);
    EXPECT_FALSE(tab->isSliding());
    EXPECT_EQ(1, tab->getSelectedIndex());
    seconds(0.3);
    EXPECT_TRUE(got->numbers.empty());
}

TEST_F(SwitchTabTest, SlidesTheTutorialAndDisablingRefuseTouches) {
    CGameSwitchTab* tab = make();
    tap(600, 300);
    seconds(0.1);
    // A touch during a slide is dropped, not kept for later, so only the first change is reported.
    tap(380, 300);  // during the slide
    seconds(0.3);
    EXPECT_EQ((std::vector<int>{1}), got->numbers);

    HeldTutorial tutorial;
    tutorial.locked = true;
    tap(380, 300);
    seconds(0.3);
    // The lock is lifted before the switch is disabled, so that each refusal is tested by itself.
    tutorial.locked = false;
    tab->setEnabled(false);
    tap(380, 300);
    seconds(0.3);
    EXPECT_EQ((std::vector<int>{1}), got->numbers);
    tab->setEnabled(true);
    tap(380, 300);
    seconds(0.3);
    EXPECT_EQ((std::vector<int>{1, 0}), got->numbers);
}

TEST_F(SwitchTabTest, DraggingMovesTheMarkerWithinTheBarAndSettlesWhereItIsLet_go) {
    CGameSwitchTab* tab = make();
    touch(kCCTouchPhaseBegan, 420, 300);
    touch(kCCTouchPhaseMoved, 470, 300);
    EXPECT_FLOAT_EQ(-40, tab->getSelector()->getPositionX());
    touch(kCCTouchPhaseMoved, 470, 340);  // outside the bar: ignored
    EXPECT_FLOAT_EQ(-40, tab->getSelector()->getPositionX());
    // The ignored move did not count: this step is measured from x = 470, so 90 points take the
    // marker from -40 to 50. The next 60 would reach 110 and are held at 85.
    touch(kCCTouchPhaseMoved, 560, 300);
    EXPECT_FLOAT_EQ(50, tab->getSelector()->getPositionX());
    touch(kCCTouchPhaseMoved, 620, 300);
    EXPECT_FLOAT_EQ(85, tab->getSelector()->getPositionX());  // clamped: 150 - 50 - 15
    touch(kCCTouchPhaseEnded, 620, 300);
    // Let go in the right half, the marker settles on tab 1, and the whole drag gives a single
    // report.
    seconds(0.3);
    EXPECT_EQ((std::vector<int>{1}), got->numbers);
}

TEST_F(SwitchTabTest, KindsPickTheirCaptionsAndUnknownKindsLookLikeTheFirst) {
    struct {
        int kind;
        const char* left;
        const char* right;
    } cases[] = {
        {1, "MapScene.DungeonType.Name1", "MapScene.DungeonType.Name3"},
        {5, "MapScene.Dungeons.Name9", "MapScene.DungeonType.Name4"},
        {6, "HomeScene.Group.Name1", "HomeScene.Group.Name2"},
        {8, "Account.title.14", "Account.title.13"},
        {9, "MapScene.DungeonType.Name1", "MapScene.DungeonType.Name4"},
    };
    for (const auto& c : cases) {
        CGameSwitchTab* tab = make(c.kind);
        ASSERT_NE(nullptr, tab);
        EXPECT_EQ(c.left, caption(tab, 0)) << c.kind;
        EXPECT_EQ(c.right, caption(tab, 1)) << c.kind;
    }
    CGameSwitchTab* nine = make(9);
    EXPECT_EQ(CCSizeMake(300, 60), nine->getContentSize());  // kind 1's bar
    CGameSwitchTab* six = make(6);
    EXPECT_FLOAT_EQ(0.7f, six->getSelector()->getScaleX());
    six->setTabText(1, "Guild");
    // An index past the last tab and a null text are both ignored, so the captions stay as they
    // were.
    six->setTabText(2, "nothing");
    six->setTabText(0, nullptr);
    EXPECT_EQ("Guild", caption(six, 1));
    EXPECT_EQ("HomeScene.Group.Name1", caption(six, 0));
}

TEST_F(SwitchTabTest, ASwitchWithoutTargetReportsToNobody) {
    CGameSwitchTab* tab = CGameSwitchTab::create(1, 2, nullptr, int_selector(NumberReceiver::onNumber));
    tab->setPosition(ccp(500, 300));
    root->addChild(tab);
    tap(600, 300);
    seconds(0.3);
    // The selector is set but has no target, so the slide finishes and the selection changes
    // without any call.
    EXPECT_EQ(1, tab->getSelectedIndex());
}

}  // namespace
