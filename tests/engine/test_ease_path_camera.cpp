// Easing curves, spline paths and the orbit camera.
#include <cmath>

#include "EngineTestSupport.h"

// Runs eased moves, splines and a camera orbit on the fixed 30 frames a second clock and compares
// positions with values worked out by hand or from the curve's formula. A 1 s action takes 30
// frames, so 15 frames land on t = 0.5, where most of the checks are made. CurveTest's xAfter()
// supplies one sample of an ease at a time; the spline and orbit tests place their own nodes and
// step them directly.
USING_NS_CC;
using enginetest::DirectorTest;

namespace {

class CurveTest : public DirectorTest {
protected:
    // The x a 1 s ease of a 0 -> 100 move gives after `frameCount` frames.
    float xAfter(CCActionInterval* (*ease)(CCActionInterval*), int frameCount) {
        // The first call in a test starts a scene and later calls reuse it, so a table of curves
        // can be sampled in one test.
        CCScene* scene = director->getRunningScene() ? director->getRunningScene() : runScene();
        CCNode* node = CCNode::create();
        scene->addChild(node);
        // The new node starts at x = 0 and moves to 100, so x reads as the eased time in percent.
        // Values below 0 or above 100 are curves that overshoot.
        node->runAction(ease(CCMoveTo::create(1, ccp(100, 0))));
        frames(frameCount);
        float x = node->getPositionX();
        node->removeFromParent();
        return x;
    }
};

TEST_F(CurveTest, EveryEaseEndsExactlyAndHasItsShapeAtTheMiddle) {
    struct Case {
        const char* name;
        CCActionInterval* (*make)(CCActionInterval*);
        float middle;  // x at t = 0.5
    };
    // Worked at t = 0.5: rate 2 in gives 0.5 squared, so 25, and out gives the square root, about
    // 70.7. Back in gives 0.25 * (1.35079 - 1.70158), about -8.8, so the node first moves
    // backwards. Elastic out takes the sine of 150 degrees, giving 100 * (0.5 / 32 + 1) =
    // 101.5625. The in-out rows cross 50 because their halves mirror each other. The bounce in and
    // out rows take their value from ccBounceTime itself, so they check how the ease applies it.
    const Case cases[] = {
        {"in rate 2", [](CCActionInterval* a) -> CCActionInterval* { return CCEaseIn::create(a, 2); }, 25},
        {"out rate 2", [](CCActionInterval* a) -> CCActionInterval* { return CCEaseOut::create(a, 2); },
         100 * std::sqrt(0.5f)},
        {"in-out rate 3", [](CCActionInterval* a) -> CCActionInterval* { return CCEaseInOut::create(a, 3); },
         50},
        {"exponential in",
         [](CCActionInterval* a) -> CCActionInterval* { return CCEaseExponentialIn::create(a); },
         100 * (std::pow(2.0f, -5.0f) - 0.001f)},
        {"exponential out",
         [](CCActionInterval* a) -> CCActionInterval* { return CCEaseExponentialOut::create(a); },
         100 * (1 - std::pow(2.0f, -5.0f))},
        {"exponential in-out",
         [](CCActionInterval* a) -> CCActionInterval* { return CCEaseExponentialInOut::create(a); }, 50},
        {"sine in", [](CCActionInterval* a) -> CCActionInterval* { return CCEaseSineIn::create(a); },
         100 * (1 - std::cos(3.14159265f / 4))},
        {"sine out", [](CCActionInterval* a) -> CCActionInterval* { return CCEaseSineOut::create(a); },
         100 * std::sin(3.14159265f / 4)},
        {"sine in-out", [](CCActionInterval* a) -> CCActionInterval* { return CCEaseSineInOut::create(a); },
         50},
        {"back in", [](CCActionInterval* a) -> CCActionInterval* { return CCEaseBackIn::create(a); },
         100 * 0.25f * (2.70158f * 0.5f - 1.70158f)},
        {"back out", [](CCActionInterval* a) -> CCActionInterval* { return CCEaseBackOut::create(a); },
         100 * (1 - 0.25f * (2.70158f * 0.5f - 1.70158f))},
        {"back in-out", [](CCActionInterval* a) -> CCActionInterval* { return CCEaseBackInOut::create(a); },
         50},
        {"bounce out", [](CCActionInterval* a) -> CCActionInterval* { return CCEaseBounceOut::create(a); },
         100 * ccBounceTime(0.5f)},
        {"bounce in", [](CCActionInterval* a) -> CCActionInterval* { return CCEaseBounceIn::create(a); },
         100 * (1 - ccBounceTime(0.5f))},
        {"bounce in-out",
         [](CCActionInterval* a) -> CCActionInterval* { return CCEaseBounceInOut::create(a); }, 50},
        {"elastic out", [](CCActionInterval* a) -> CCActionInterval* { return CCEaseElasticOut::create(a); },
         100 * (std::pow(2.0f, -5.0f) * std::sin((0.5f - 0.075f) * 2 * 3.14159265f / 0.3f) + 1)},
        {"elastic in-out",
         [](CCActionInterval* a) -> CCActionInterval* { return CCEaseElasticInOut::create(a); }, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(xAfter(c.make, 15), c.middle, 0.05f);
        // The end is compared without a tolerance. The exponential-in formula used in the table
        // would give 1 - 0.001 at t = 1, so x = 99.9; such a curve has to land on its target all
        // the same. This is a new node and action, not the previous sample carried on.
        EXPECT_EQ(xAfter(c.make, 30), 100.0f);
        // Each ease copies and reverses with its inner action.
        CCActionInterval* eased = c.make(CCMoveBy::create(1, ccp(10, 0)));
        CCObject* copy = eased->copy();
        EXPECT_EQ(static_cast<CCActionInterval*>(copy)->getDuration(), 1.0f);
        // copy() hands over a reference that the caller must release, unlike the result of
        // reverse().
        copy->release();
        EXPECT_NE(eased->reverse(), nullptr);
    }
}

TEST_F(CurveTest, SplinesPassThroughTheirControlPoints) {
    CCScene* scene = runScene();
    CCNode* node = CCNode::create();
    node->setPosition(ccp(10, 10));
    scene->addChild(node);
    CCPointArray* points = CCPointArray::create(3);
    // The array comes autoreleased but is read again after many frames, so the test takes its own
    // reference and drops it at the end.
    points->retain();
    points->addControlPoint(ccp(0, 0));
    points->addControlPoint(ccp(100, 50));
    points->addControlPoint(ccp(200, 0));
    // Index 9 is past the three points, so the last one comes back.
    EXPECT_EQ(points->getControlPointAtIndex(9), ccp(200, 0));  // clamped

    // The points are absolute here, so the node's start at (10, 10) does not shift them. Three
    // points make two equal segments, and t = 0.5 falls on the middle point.
    node->runAction(CCCardinalSplineTo::create(1, points, 0));
    frames(15);
    EXPECT_NEAR(node->getPositionX(), 100, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 50, 1e-3);
    frames(15);
    EXPECT_EQ(node->getPosition(), ccp(200, 0));

    // The By form is relative to the start, and its reverse walks back to it.
    node->setPosition(ccp(10, 10));
    CCActionInterval* by = CCCatmullRomBy::create(1, points);
    node->runAction(CCSequence::create(by, by->reverse(), nullptr));
    // The By form adds the points to the start: (10, 10) + (200, 0) = (210, 10). Halfway back the
    // node is at the middle point, (10, 10) + (100, 50) = (110, 60).
    frames(30);
    EXPECT_NEAR(node->getPositionX(), 210, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 10, 1e-3);
    frames(15);
    EXPECT_NEAR(node->getPositionX(), 110, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 60, 1e-3);
    frames(15);
    EXPECT_NEAR(node->getPositionX(), 10, 1e-3);

    CCPointArray* reversed = points->reverse();
    EXPECT_EQ(reversed->getControlPointAtIndex(0), ccp(200, 0));
    // reverse() returns a new array and leaves this one in its order, which the actions built from
    // it depend on.
    EXPECT_EQ(points->getControlPointAtIndex(0), ccp(0, 0));
    points->release();
}

TEST_F(CurveTest, OrbitCameraTurnsTheEyeAroundTheCentre) {
    CCScene* scene = runScene();
    CCNode* card = CCNode::create();
    scene->addChild(card);
    // A card flip: a quarter turn about the y axis, radius 1 (in units of the default eye).
    card->runAction(CCOrbitCamera::create(0.5f, 1, 0, 0, 90, 0, 0));
    frames(15);
    float x, y, z;
    card->getCamera()->getEyeXYZ(&x, &y, &z);
    // The eye starts on the z axis at the default distance. After 0.5 s, or 15 frames, the 90
    // degree turn has moved that whole distance onto x.
    EXPECT_NEAR(x, CCCamera::getZEye(), 1e-9);
    EXPECT_NEAR(y, 0, 1e-9);
    EXPECT_NEAR(z, 0, 1e-9);
    EXPECT_TRUE(card->getCamera()->isDirty());
    // Puts the eye back on the z axis, undoing the orbit.
    card->getCamera()->restore();
    card->getCamera()->getEyeXYZ(&x, &y, &z);
    EXPECT_EQ(z, CCCamera::getZEye());
}

}  // namespace
