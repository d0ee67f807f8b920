// The targets' distance factors: by the difference of two positions and by the slot on a side.
#include <gtest/gtest.h>

#include "battle/TargetQueries.h"

namespace {

TEST(HelpersTest, DistanceFactors) {
    struct {
        int a, b;
        float factor;
    } byDifference[] = {{0, 0, 1.0f},   {1, 2, 1.147f}, {3, 1, 1.518f}, {1, 4, 1.988f},
                        {0, 4, 2.517f}, {0, 5, 1.0f},   {-3, 3, 1.0f}};
    for (const auto& c : byDifference) EXPECT_FLOAT_EQ(c.factor, distanceFactorByDifference(c.a, c.b));
    int side = 0;
    struct {
        const void* side;
        int n;
        float factor;
    } bySide[] = {{nullptr, 1, 1.618f}, {nullptr, 5, 1.0f}, {nullptr, 4, 1.0f}, {nullptr, 0, 1.94f},
                  {&side, 1, 1.108f},   {&side, 2, 1.327f}, {&side, -1, 1.0f},  {&side, 7, 1.0f}};
    for (const auto& c : bySide) EXPECT_FLOAT_EQ(c.factor, distanceFactorBySide(c.side, c.n, 0)) << c.n;
}

}  // namespace
