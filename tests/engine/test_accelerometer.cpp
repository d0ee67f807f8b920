/*
 * Checks that the shared accelerometer passes the x of a reading to the delegate set at that
 * moment, keeps the latest reading even without one, and has no delegate after a purge.
 */
#include <gtest/gtest.h>

#include "cocos2d.h"

USING_NS_CC;

namespace {

class Tilt : public CCAccelerometerDelegate {
public:
    std::vector<double> xs;
    void didAccelerate(CCAcceleration* a) override { xs.push_back(a->x); }
};

TEST(Accelerometer, ReadingsReachTheDelegateUntilItIsCleared) {
    CCAccelerometer* accelerometer = CCAccelerometer::sharedAccelerometer();
    Tilt tilt;
    accelerometer->update(0.5, 0, -1, 0.0);  // no delegate yet: only kept
    accelerometer->setDelegate(&tilt);
    accelerometer->update(0.25, 0.1, -1, 0.1);
    accelerometer->update(-0.25, 0.1, -1, 0.2);
    // tilt lives on the stack, so its pointer has to be cleared before the test returns.
    accelerometer->setDelegate(nullptr);
    accelerometer->update(1, 0, 0, 0.3);
    EXPECT_EQ(tilt.xs, (std::vector<double>{0.25, -0.25}));
    EXPECT_DOUBLE_EQ(accelerometer->getLastAcceleration().timestamp, 0.3);
    CCAccelerometer::purgeSharedAccelerometer();
    EXPECT_EQ(CCAccelerometer::sharedAccelerometer()->getDelegate(), nullptr);
    CCAccelerometer::purgeSharedAccelerometer();
}

}  // namespace
