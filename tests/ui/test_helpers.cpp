// The shared helpers' numbers: angles, frame indices, colours.
#include <gtest/gtest.h>

#include "engine/EngineTestSupport.h"
#include "ui/CGameHelpers.h"

// Checks free helper functions against tables of inputs and expected results. The pure ones need
// no engine, while the screen scale and the animation builders run on a director fixture.
USING_NS_CC;

namespace {

TEST(HelpersTest, RotationAngles) {
    // Angles are in degrees, clockwise from straight up, and the left side is negative: right is
    // 90, left is -90, straight down is 180 and not -180.
    struct {
        CCPoint to;
        float degrees;
    } cases[] = {
        {ccp(0, 10), 0},   {ccp(0, -10), 180},  {ccp(10, 0), 90},    {ccp(-10, 0), -90},
        {ccp(10, 10), 45}, {ccp(10, -10), 135}, {ccp(-10, 10), -45}, {ccp(-10, -10), -135},
        {ccp(0, 0), 180},  // the same point: not above, so facing down
    };
    for (const auto& c : cases)
        EXPECT_NEAR(c.degrees, rotationAngleBetween(CCPointZero, c.to), 1e-4) << c.to.x << "," << c.to.y;
}

TEST(HelpersTest, FrameIndices) {
    using V = std::vector<int>;
    // The arguments are first index, highest index, count and reverse. A highest index of 0 means
    // no wrapping; with 8, a run of four from 7 goes 7, 8 and on to 1, 2. Reverse turns the
    // finished run round, so the wrap falls at the same place.
    EXPECT_EQ((V{1, 2, 3}), frameAnimationIndices(1, 0, 3, false));
    EXPECT_EQ((V{3, 2, 1}), frameAnimationIndices(1, 0, 3, true));
    EXPECT_EQ((V{7, 8, 1, 2}), frameAnimationIndices(7, 8, 4, false));
    EXPECT_EQ((V{2, 1, 8, 7}), frameAnimationIndices(7, 8, 4, true));
    EXPECT_EQ((V{2, 3}), frameAnimationIndices(2, 8, 2, false));
    EXPECT_TRUE(frameAnimationIndices(1, 0, 0, false).empty());
}

TEST(HelpersTest, PvpTitleColours) {
    struct {
        int type;
        ccColor3B colour;
    } cases[] = {{6, {74, 226, 12}}, {7, {41, 121, 247}},  {8, {252, 0, 252}},
                 {9, {252, 113, 0}}, {5, {255, 255, 255}}, {10, {255, 255, 255}}};
    for (const auto& c : cases) {
        ccColor3B got = getPVPTitleColor(c.type);
        EXPECT_TRUE(got.r == c.colour.r && got.g == c.colour.g && got.b == c.colour.b) << c.type;
    }
}

class HelpersDirectorTest : public enginetest::DirectorTest {};

TEST_F(HelpersDirectorTest, ScreenScaleAndRepeats) {
    EXPECT_NEAR(0.8889f, getScreenWidthScale(), 1e-3);  // 4:3
    CCEGLView* view = CCEGLView::sharedOpenGLView();
    view->setFrameSize(1136, 640);
    view->setDesignResolutionSize(1136, 640, kResolutionFixedHeight);
    director->setOpenGLView(view);
    EXPECT_FLOAT_EQ(1.0f, getScreenWidthScale());
    // The repeat count picks the action: below -1 gives none, -1 repeats for ever, 0 plays once as
    // a bare animate.
    EXPECT_EQ(nullptr, createFrameAnimation(nullptr, "walk", 3, -2, 0.1f, false));
    EXPECT_NE(nullptr,
              dynamic_cast<CCRepeatForever*>(createFrameAnimation(nullptr, "walk", 3, -1, 0.1f, false)));
    EXPECT_NE(nullptr, dynamic_cast<CCAnimate*>(createFrameAnimation(nullptr, "walk", 3, 0, 0.1f, false)));
    EXPECT_NE(nullptr, dynamic_cast<CCSequence*>(createFrameAnimation("a", "walk", 3, 2, 0.1f, false)));
}

}  // namespace
