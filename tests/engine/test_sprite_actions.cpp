/*
 * Checks sprite animation, progress timers and their actions, clipping nodes and render textures
 * by their state rather than by a picture on screen. Actions are not run by the director: the
 * tests start them on a target and step them by hand with a fixed time step, so each expected
 * value can be worked out from the step count. Animation frames come from a sheet that the fixture
 * loads into the shared frame cache before each test and purges afterwards.
 */
#include "ResourcesTestSupport.h"

USING_NS_CC;
using restest::ResourcesTest;

namespace {

// At this step 0.1 s is three steps, which is where the letter counts in the expected strings come
// from.
const float kFrame = 1.0f / 30;

class SpriteActionsTest : public ResourcesTest {
protected:
    void SetUp() override {
        ResourcesTest::SetUp();
        CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile("sheets/f2.plist");
    }
    void TearDown() override {
        // Both caches are process-wide and are emptied before the base teardown, so no frame or
        // animation carries over into the next test.
        CCAnimationCache::purgeSharedAnimationCache();
        CCSpriteFrameCache::purgeSharedSpriteFrameCache();
        ResourcesTest::TearDown();
    }
    // The cache keeps ownership of the frame; callers must not release it.
    CCSpriteFrame* frame(const char* name) {
        return CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(name);
    }
    // Frames a, b, a with delay units 1, 2, 1 at 0.1 s per unit: starts at 0, 0.1 and 0.3 s.
    CCAnimation* walk(unsigned loops = 1) {
        // The middle frame's two units make it last 0.2 s, so a mistake that ignores delay units
        // shows up in the letter counts.
        CCArray* frames = CCArray::create();
        frames->addObject(CCAnimationFrame::create(frame("f2_a.png"), 1, nullptr));
        frames->addObject(CCAnimationFrame::create(frame("f2_b.png"), 2, nullptr));
        frames->addObject(CCAnimationFrame::create(frame("f2_a.png"), 1, nullptr));
        return CCAnimation::create(frames, 0.1f, loops);
    }
    // Steps an action frame by frame on the fixed clock and records which frame the sprite shows.
    std::vector<char> run(CCActionInterval* action, CCSprite* sprite, int frames) {
        std::vector<char> shown;
        action->startWithTarget(sprite);
        // The step limit only stops an action that never finishes. Each letter is recorded after
        // its step, so the first one shows the state at 1/30 s, not at zero, and '-' means that
        // neither sheet frame is displayed.
        for (int i = 0; i < frames && !action->isDone(); ++i) {
            action->step(kFrame);
            shown.push_back(sprite->isFrameDisplayed(frame("f2_a.png"))   ? 'a'
                            : sprite->isFrameDisplayed(frame("f2_b.png")) ? 'b'
                                                                          : '-');
        }
        // Must follow the loop even when the action is done, because restoring the original frame
        // happens on stop.
        action->stop();
        return shown;
    }
};

TEST_F(SpriteActionsTest, AnimateChangesFramesAtTheirStartTimes) {
    CCSprite* sprite = CCSprite::create("images/rgb_7x4.png");
    CCAnimate* animate = CCAnimate::create(walk());
    EXPECT_FLOAT_EQ(animate->getDuration(), 0.4f);
    // Frame 3 ends at 0.1 s exactly, frame 9 at 0.3 s, frame 12 at the end.
    std::vector<char> shown = run(animate, sprite, 100);
    // Steps 1 and 2 show a, step 3 reaches 0.1 s and switches to b, step 9 reaches 0.3 s and
    // returns to a, and step 12 ends the action: 2 + 6 + 4 letters.
    EXPECT_EQ(std::string(shown.begin(), shown.end()), "aabbbbbbaaaa");

    CCAnimation* twice = walk(2);
    twice->setRestoreOriginalFrame(true);
    CCSprite* other = CCSprite::create("images/rgb_7x4.png");
    // Captured before the run, since the animation replaces the displayed frame.
    CCSpriteFrame* original = other->displayFrame();
    shown = run(CCAnimate::create(twice), other, 100);
    // 24 steps for two loops. The four closing a's of the first loop run into the two opening a's
    // of the second, giving six in a row.
    EXPECT_EQ(std::string(shown.begin(), shown.end()), "aabbbbbbaaaaaabbbbbbaaaa");
    EXPECT_TRUE(other->isFrameDisplayed(original));  // restored on stop
}

TEST_F(SpriteActionsTest, AnimateReverseAndCopy) {
    CCSprite* sprite = CCSprite::create("images/rgb_7x4.png");
    auto* reversed = static_cast<CCAnimate*>(CCAnimate::create(walk())->reverse());
    // Reversed: a (1 unit), b (2 units), a (1 unit) again, but b's two units now follow a's one.
    std::vector<char> shown = run(reversed, sprite, 100);
    EXPECT_EQ(std::string(shown.begin(), shown.end()), "aabbbbbbaaaa");
    CCArray* frames = reversed->getAnimation()->getFrames();
    // The delay units travel with their frame, so the middle entry still has 2 after reversing.
    EXPECT_FLOAT_EQ(static_cast<CCAnimationFrame*>(frames->objectAtIndex(1))->getDelayUnits(), 2);

    CCArray* ab = CCArray::create();
    ab->addObject(frame("f2_a.png"));
    ab->addObject(frame("f2_b.png"));
    // Unlike a, b, a, this sequence reads differently backwards, so it shows that the order really
    // flips. It lasts 0.2 s, or six steps: two before the switch at 0.1 s and four from there to
    // the end.
    CCAnimate* forward = CCAnimate::create(CCAnimation::createWithSpriteFrames(ab, 0.1f));
    shown = run(static_cast<CCActionInterval*>(forward->reverse()), sprite, 100);
    EXPECT_EQ(std::string(shown.begin(), shown.end()), "bbaaaa");
    // Copying the forward action after it has been reversed also shows that reverse() left the
    // original order alone. The caller owns what copy() returns, which autorelease hands to the
    // pool.
    auto* copy = static_cast<CCAnimate*>(forward->copy());
    copy->autorelease();
    shown = run(copy, sprite, 100);
    EXPECT_EQ(std::string(shown.begin(), shown.end()), "aabbbb");
}

TEST_F(SpriteActionsTest, ProgressTimerStateAndShapes) {
    CCProgressTimer* timer = CCProgressTimer::create(CCSprite::create("images/rgb_7x4.png"));
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->getContentSize(), CCSize(7, 4));
    EXPECT_EQ(timer->getType(), kCCProgressTimerTypeRadial);
    EXPECT_EQ(timer->getMidpoint(), CCPoint(0.5f, 0.5f));
    // Percentages are clamped to 0 to 100, and an empty timer has no polygon at all, so callers
    // must not index into the list at 0.
    timer->setPercentage(140);
    EXPECT_EQ(timer->getPercentage(), 100);
    timer->setPercentage(-5);
    EXPECT_EQ(timer->getPercentage(), 0);
    EXPECT_TRUE(timer->shownPolygons().empty());
    // Each midpoint coordinate is clamped to 0 to 1 by itself, so (2, -1) becomes (1, 0). It is
    // then put back in the centre because the radial shapes below turn around it.
    timer->setMidpoint(CCPoint(2, -1));
    EXPECT_EQ(timer->getMidpoint(), CCPoint(1, 0));
    timer->setMidpoint(CCPoint(0.5f, 0.5f));

    // Compares point by point, so the starting vertex and the winding matter as well as the
    // outline. The tolerance absorbs rounding from the trigonometry.
    auto near = [](const std::vector<CCPoint>& got, const std::vector<CCPoint>& want) {
        if (got.size() != want.size()) return false;
        for (size_t i = 0; i < got.size(); ++i)
            if (!got[i].fuzzyEquals(want[i], 1e-5f)) return false;
        return true;
    };
    // Radial: clockwise from 12 o'clock; reversed, counter-clockwise.
    timer->setPercentage(25);
    // A quarter turn runs from the centre to the top middle, over the top right corner and ends at
    // the middle of the right side. Coordinates are fractions of the sprite, not pixels.
    EXPECT_TRUE(near(timer->shownPolygons()[0], {{0.5f, 0.5f}, {0.5f, 1}, {1, 1}, {1, 0.5f}}));
    timer->setReverseDirection(true);
    EXPECT_TRUE(near(timer->shownPolygons()[0], {{0.5f, 0.5f}, {0.5f, 1}, {0, 1}, {0, 0.5f}}));
    timer->setReverseDirection(false);
    // The ray at 252 degrees leaves the centre along (sin, cos) = (-0.951, -0.309). It meets x = 0
    // after 0.5 / 0.951 = 0.526, at y = 0.5 - 0.309 * 0.526 = 0.3375.
    timer->setPercentage(70);  // 252 degrees: past three corners, out through the left side
    EXPECT_TRUE(
        near(timer->shownPolygons()[0], {{0.5f, 0.5f}, {0.5f, 1}, {1, 1}, {1, 0}, {0, 0}, {0, 0.337540f}}));

    // Bar: from the left edge, growing in x only.
    timer->setType(kCCProgressTimerTypeBar);
    timer->setMidpoint(CCPoint(0, 0.5f));
    // A rate of 0 in y keeps the bar at full height whatever the percentage, so 30 percent is the
    // strip from x = 0 to 0.3.
    timer->setBarChangeRate(CCPoint(1, 0));
    timer->setPercentage(30);
    EXPECT_TRUE(near(timer->shownPolygons()[0], {{0, 0}, {0.3f, 0}, {0.3f, 1}, {0, 1}}));
    timer->setReverseDirection(true);
    // Reversed, the bar shows what the forward one leaves out, as one piece on each side of the
    // gap. With the midpoint on the left edge, the second piece carries the whole remainder from
    // 0.3 to 1.
    auto parts = timer->shownPolygons();
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_TRUE(near(parts[1], {{0.3f, 0}, {1, 0}, {1, 1}, {0.3f, 1}}));

    timer->setColor(ccc3(10, 20, 30));
    EXPECT_TRUE(ccc3BEqual(timer->getSprite()->getColor(), ccc3(10, 20, 30)));
    timer->setOpacity(99);
    EXPECT_EQ(timer->getSprite()->getOpacity(), 99);
}

TEST_F(SpriteActionsTest, ProgressActionsMoveThePercentage) {
    CCProgressTimer* timer = CCProgressTimer::create(CCSprite::create("images/rgb_7x4.png"));
    CCProgressTo* to = CCProgressTo::create(1, 60);
    to->startWithTarget(timer);
    // Fifteen steps are 0.5 s of a 1 s action, so the timer is halfway from 0 to 60.
    for (int i = 0; i < 15; ++i) to->step(kFrame);
    EXPECT_NEAR(timer->getPercentage(), 30, 1e-3);
    for (int i = 0; i < 15; ++i) to->step(kFrame);
    EXPECT_TRUE(to->isDone());
    EXPECT_FLOAT_EQ(timer->getPercentage(), 60);

    // A full timer starts again from empty.
    timer->setPercentage(100);
    CCProgressTo* again = CCProgressTo::create(1, 100);
    again->startWithTarget(timer);
    // Starting from 100 would leave it at 100 throughout; starting from 0 gives 50 after half the
    // time.
    again->step(0.5f);
    EXPECT_NEAR(timer->getPercentage(), 50, 1e-3);

    // Reversing swaps the ends and keeps the duration, so this runs from 90 down to 10 in 2 s.
    // After 0.5 s a quarter of the 80 points is gone, leaving 70.
    auto* back = static_cast<CCProgressFromTo*>(CCProgressFromTo::create(2, 10, 90)->reverse());
    back->startWithTarget(timer);
    back->step(0.5f);
    EXPECT_NEAR(timer->getPercentage(), 70, 1e-3);
    auto* copy = static_cast<CCProgressTo*>(to->copy());
    EXPECT_FLOAT_EQ(copy->getDuration(), 1);
    // copy() hands its reference to the caller, and this gives it back.
    copy->release();
}

TEST_F(SpriteActionsTest, ClippingNodeKeepsItsStencilAndSettings) {
    CCClippingNode* clip = CCClippingNode::create();
    EXPECT_EQ(clip->getStencil(), nullptr);
    EXPECT_FLOAT_EQ(clip->getAlphaThreshold(), 1);
    EXPECT_FALSE(clip->isInverted());
    CCSprite* stencil = CCSprite::create("images/rgba_5x3.png");
    clip->setStencil(stencil);
    // One reference from create(), which the autorelease pool has yet to drop, and one from the
    // clipping node.
    EXPECT_EQ(stencil->retainCount(), 2u);
    clip->setAlphaThreshold(0.05f);
    clip->setInverted(true);
    // The stencil is held apart from the children, so the clipping node has to pass its own enter
    // and exit on to it. Called directly here, since no scene is running.
    clip->onEnter();
    EXPECT_TRUE(stencil->isRunning());
    clip->onExit();
    EXPECT_FALSE(stencil->isRunning());
    clip->setStencil(nullptr);
    EXPECT_EQ(stencil->retainCount(), 1u);
}

TEST_F(SpriteActionsTest, RenderTextureIsSizedClearsAndSavesHeadless) {
    CCRenderTexture* rt = CCRenderTexture::create(16, 8, kCCTexture2DPixelFormat_RGBA8888);
    ASSERT_NE(rt, nullptr);
    ASSERT_NE(rt->getSprite(), nullptr);
    EXPECT_EQ(rt->getSprite()->getContentSize(), CCSize(16, 8));
    EXPECT_EQ(rt->getSprite()->getTexture()->getPixelsWide(), 16u);
    // OpenGL textures have their origin at the bottom, so the sprite is flipped to show the
    // drawing upright.
    EXPECT_TRUE(rt->getSprite()->isFlipY());

    rt->beginWithClear(1, 0, 0, 1);
    EXPECT_TRUE(rt->isDrawing());
    CCSprite::create("images/rgb_7x4.png")->visit();
    rt->end();
    EXPECT_FALSE(rt->isDrawing());
    CCImage* image = rt->newCCImage();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->getWidth(), 16);
    // Bytes 0 and 3 are the red and alpha of the first pixel, both full after clearing to opaque
    // red.
    EXPECT_EQ((std::vector<int>{image->getData()[0], image->getData()[3]}), (std::vector<int>{255, 255}));
    image->release();

    // A bare name is saved under the writable directory, which reading it back from m_dir
    // confirms.
    EXPECT_TRUE(rt->saveToFile("shot.png"));
    CCImage back;
    ASSERT_TRUE(back.initWithImageFile((m_dir + "/shot.png").c_str()));
    EXPECT_EQ(back.getHeight(), 8);
    EXPECT_TRUE(rt->saveToFile((m_dir + "/shot.jpg").c_str()));
    // The extension says nothing about the format here, so it is passed explicitly.
    EXPECT_TRUE(rt->saveToFile("raw.bin", kCCImageFormatPNG));
    // Both paths lead outside the writable directory and are refused, while the absolute path
    // inside it was accepted above.
    EXPECT_FALSE(rt->saveToFile("../escape.png"));
    EXPECT_FALSE(rt->saveToFile("/tmp/elsewhere.png"));
    // A texture without area cannot be created, so a zero side gives null instead of an empty
    // object.
    EXPECT_EQ(CCRenderTexture::create(0, 8), nullptr);
}

}  // namespace
