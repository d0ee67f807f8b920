// The seller's price slider driven by touches in design points: steps, the label's value,
// clamping at the ends, and a disabled or reset slider reporting 0.
#include <gtest/gtest.h>

#include "economy/PriceSlider.h"
#include "support/RootSceneTest.h"
#include "ui/UiTestSupport.h"

USING_NS_CC;

namespace {

class PriceSliderTest : public uitest::UiTestOn<roottest::SceneTest> {
protected:
    void SetUp() override {
        uitest::UiTestOn<roottest::SceneTest>::SetUp();
        // Background 300 wide, thumb 40: each of the 5 steps is (300 - 26 - 40) / 2 / 5 = 23.4 wide.
        CCTextureCache::setPlaceholderSize("AuctionUI/au_slider_bg.png", CCSize(300, 40));
        CCTextureCache::setPlaceholderSize("AuctionUI/au_slider.png", CCSize(40, 40));
        slider = PriceSlider::create("AuctionUI/au_slider_bg.png", "AuctionUI/au_slider.png", 16, 10, 5, -111, true);
        slider->setPosition(ccp(cx, cy));
        slider->setCallback(&receiver, callfuncO_selector(uitest::Receiver::onMenu));
        root->addChild(slider);
        slider->setBasePrice(1000, 0.1f, "Arial", 20, 4);
    }
    // A touch at a slider-space x, on the slider's middle line.
    void press(float x) { touch(kCCTouchPhaseBegan, cx + x, cy); }
    void move(float x) { touch(kCCTouchPhaseMoved, cx + x, cy); }
    void release(float x) { touch(kCCTouchPhaseEnded, cx + x, cy); }

    static constexpr float cx = 512, cy = 300;
    PriceSlider* slider = nullptr;
    uitest::Receiver receiver;
};

TEST_F(PriceSliderTest, StepsSetThePriceAndTheThumb) {
    EXPECT_FLOAT_EQ(slider->getStepWidth(), 23.4f);
    EXPECT_EQ(slider->getValue(), 1000);
    struct Case {
        float x;
        int step;
        const char* label;
    } cases[] = {{3 * 23.4f + 5, 3, "1300"}, {-(5 * 23.4f + 3), -5, "500"}, {10, 0, "1000"}, {-30, -1, "900"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        receiver.log.clear();
        // A press and release in place still applies the touched step and tells the owner.
        press(c.x);
        release(c.x);
        EXPECT_EQ(slider->getStep(), c.step);
        EXPECT_STREQ(slider->getLabel()->getString(), c.label);
        EXPECT_EQ(slider->getValue(), std::atoi(c.label));
        EXPECT_FLOAT_EQ(slider->getThumb()->getPositionX(), slider->thumbXForStep(c.step));
        EXPECT_EQ(receiver.log.size(), 1u);
    }
    // Past the neutral point the thumb also carries the margins' offset.
    EXPECT_FLOAT_EQ(slider->thumbXForStep(2), 2 * 23.4f + 6);
    EXPECT_FLOAT_EQ(slider->thumbXForStep(-2), -2 * 23.4f);
}

TEST_F(PriceSliderTest, AMovePastTheLastStepLeavesTheThumbAndTheReleaseClamps) {
    press(0);
    move(2 * 23.4f + 1);
    EXPECT_EQ(slider->getStep(), 2);
    float thumb = slider->getThumb()->getPositionX();
    move(6 * 23.4f + 2);  // step 6, still on the background
    EXPECT_EQ(slider->getStep(), 2);
    EXPECT_FLOAT_EQ(slider->getThumb()->getPositionX(), thumb);
    release(6 * 23.4f + 2);
    EXPECT_EQ(slider->getStep(), 5);
    EXPECT_EQ(slider->getValue(), 1500);
}

TEST_F(PriceSliderTest, OutsideDisabledAndResetSlidersReportNothing) {
    press(200);  // off the background: not claimed
    release(200);
    EXPECT_TRUE(receiver.log.empty());
    slider->setEnabled(false);
    EXPECT_EQ(slider->getValue(), 0);
    press(10);
    release(10);
    EXPECT_TRUE(receiver.log.empty());
    slider->setEnabled(true);
    slider->reset();
    EXPECT_EQ(slider->getValue(), 0);
    EXPECT_FLOAT_EQ(slider->getThumb()->getPositionX(), 6);
    slider->setBasePrice(80, 0.1f, "Arial", 20, 4);
    EXPECT_EQ(slider->getValue(), 80);
}

}  // namespace
