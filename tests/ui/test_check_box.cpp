// The small check box: taps toggle its mark inside an area 50 points wider on every side; a
// release outside, a hidden box and a disabled box change nothing.
#include "UiTestSupport.h"
#include "ui/CGamePVPUnpackChooseButton.h"

// Taps the box at points worked out from its own size and reads three results: the selected flag,
// the visible mark and the receiver's log. The flag and the mark change together, both by a tap
// and by toggleSelected(); the callback belongs to the tap alone. The last test puts a layer
// behind the box to show where a touch goes when the box declines it.
USING_NS_CC;

namespace {

class CheckBoxTest : public uitest::UiTest {
protected:
    void SetUp() override {
        uitest::UiTest::SetUp();
        receiver = new uitest::Receiver();
        box = CGamePVPUnpackChooseButton::create("Map/m_recipe_btn.png", "Map/m_recipe_btn_ok.png", -164);
        ASSERT_NE(nullptr, box);
        box->setPosition(ccp(500, 400));
        root->addChild(box);
        // Edges are worked out from the box's own size, so the tests hold no fixed width.
        size = box->getContentSize();
    }
    void TearDown() override {
        receiver->release();
        uitest::UiTest::TearDown();
    }
    uitest::Receiver* receiver = nullptr;
    CGamePVPUnpackChooseButton* box = nullptr;
    CCSize size;
};

TEST_F(CheckBoxTest, TapsInsideTheAreaToggleTheMarkAndReport) {
    box->setClickCallback(receiver, menu_selector(uitest::Receiver::onMenu));
    EXPECT_FALSE(box->isSelected());
    EXPECT_FALSE(box->getMark()->isVisible());
    EXPECT_EQ(ccp(4, 4), box->getMark()->getPosition());
    // 49 points beyond the right edge still counts.
    tap(500 + size.width / 2 + 49, 400);
    EXPECT_TRUE(box->isSelected());
    EXPECT_TRUE(box->getMark()->isVisible());
    EXPECT_EQ((std::vector<std::string>{"menu"}), receiver->log);
    EXPECT_EQ(box, receiver->lastSender);
    // 49 points below the lower edge, within the margin of 50; this second tap clears the mark.
    tap(500, 400 - size.height / 2 - 49);
    EXPECT_FALSE(box->isSelected());
    EXPECT_EQ(2u, receiver->log.size());
    // Beyond the margin the touch passes on.
    tap(500 + size.width / 2 + 51, 400);
    EXPECT_FALSE(box->isSelected());
}

TEST_F(CheckBoxTest, AReleaseOutsideChangesNothing) {
    box->setClickCallback(receiver, menu_selector(uitest::Receiver::onMenu));
    touch(kCCTouchPhaseBegan, 500, 400);
    // The press lands on the box but the release is 60 points above its top edge, 10 beyond the
    // margin.
    touch(kCCTouchPhaseEnded, 500, 400 + size.height / 2 + 60);
    EXPECT_FALSE(box->isSelected());
    EXPECT_TRUE(receiver->log.empty());
}

TEST_F(CheckBoxTest, WithoutACallbackATapStillToggles) {
    tap(500, 400);
    EXPECT_TRUE(box->isSelected());
    EXPECT_TRUE(box->getMark()->isVisible());
}

TEST_F(CheckBoxTest, ToggleByCodeCallsNobody) {
    box->setClickCallback(receiver, menu_selector(uitest::Receiver::onMenu));
    box->toggleSelected();
    EXPECT_TRUE(box->isSelected());
    EXPECT_TRUE(box->getMark()->isVisible());
    EXPECT_TRUE(receiver->log.empty());
}

TEST_F(CheckBoxTest, HiddenOrDisabledBoxesLetTheTouchThrough) {
    // A layer below the box at a lower priority sees the touch the box declines.
    struct Below : CCLayer {
        int began = 0;
        // Counts and claims whatever reaches the layer.
        bool ccTouchBegan(CCTouch*, CCEvent*) override { return ++began, true; }
    };
    auto* below = new Below();
    below->autorelease();
    root->addChild(below);
    // Touch delegates are asked in rising order of priority number, so 0 comes after the box.
    CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(below, 0, true);
    box->setVisible(false);
    tap(500, 400);
    EXPECT_FALSE(box->isSelected());
    EXPECT_EQ(1, below->began);
    box->setVisible(true);
    box->setEnabled(false);
    tap(500, 400);
    EXPECT_FALSE(box->isSelected());
    EXPECT_EQ(2, below->began);
    box->setEnabled(true);
    tap(500, 400);
    EXPECT_TRUE(box->isSelected());
    // Still 2: the enabled box claims the tap and the layer no longer sees it.
    EXPECT_EQ(2, below->began);
}

}  // namespace
