// The world map's touch thresholds, fling speeds and coasting.
#include <gtest/gtest.h>

#include <cmath>

#include "map/MapScrollPhysics.h"

namespace {

TEST(MapScrollTest, TapOrDragByDistanceFromTheStart) {
    EXPECT_FALSE(mapscroll::isDrag(100, 100, 150, 100));  // exactly 50: a tap
    EXPECT_TRUE(mapscroll::isDrag(100, 100, 151, 100));
    // Distance is measured in a straight line: 30 across and 40 down make 50, still a tap, though
    // the two add up to 70.
    EXPECT_FALSE(mapscroll::isDrag(100, 100, 130, 140));  // 50 along a slant
    EXPECT_TRUE(mapscroll::isDrag(100, 100, 100, 49));
}

TEST(MapScrollTest, FlingSpeed) {
    struct Case {
        float delta;
        long long ms;
        float speed;
        // Speed is delta per second: 20 in 10 ms gives 2000. 90 in 10 ms would be 9000 and is held
        // at 4000, while 0 ms gives 3000 for either sign of delta.
        float decel;
    } cases[] = {{-20, 0, 3000, 3000}, {20, 0, 3000, 3000}, {20, 10, 2000, 3000},
                 {-30, 5, -4000, -3000}, {90, 10, 4000, 3000}, {-1, 1000, -1, -3000}};
    for (const Case& c : cases) {
        float speed = mapscroll::flingSpeed(c.delta, c.ms);
        EXPECT_FLOAT_EQ(c.speed, speed) << c.delta << "/" << c.ms;
        // Deceleration takes only its sign from the speed: -1 still gives -3000.
        EXPECT_FLOAT_EQ(c.decel, mapscroll::deceleration(speed));
    }
}

TEST(MapScrollTest, CoastingStopsAtTheEndsAndWhenSlow) {
    mapscroll::Inertia in{-500, -40, -2000, -3000, true};
    mapscroll::step(in, 1.0f / 30, -2000);
    EXPECT_FLOAT_EQ(-534, in.x);
    EXPECT_TRUE(in.running);
    int frames = 0;
    // The cap of 100 frames ends the loop if coasting never stops.
    while (in.running && frames < 100) {
        mapscroll::step(in, 1.0f / 30, -2000);
        ++frames;
    }
    EXPECT_FALSE(in.running);
    EXPECT_LT(std::abs(in.lastDelta), 5.0f + 1e-3f);

    mapscroll::Inertia edge{-10, 20, 2000, 3000, true};
    // From -10 this step would carry x past 0, so it is held there and coasting ends.
    mapscroll::step(edge, 1.0f / 30, -2000);
    EXPECT_FLOAT_EQ(0, edge.x);
    EXPECT_FALSE(edge.running);
    mapscroll::Inertia far{-1990, -20, -2000, -3000, true};
    mapscroll::step(far, 1.0f / 30, -2000);
    EXPECT_FLOAT_EQ(-2000, far.x);
    EXPECT_FALSE(far.running);
}

}  // namespace
