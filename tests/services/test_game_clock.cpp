// The game's clock: the system's time of day unless one is installed, in two units that agree.
#include <gtest/gtest.h>

#include <ctime>

#include "services/GameClock.h"

namespace {

class FixedClock final : public GameClock {
public:
    long long seconds() const override { return 1700000000; }
    long long milliseconds() const override { return 1700000000250; }
};

TEST(GameClockTest, ReadsTheSystemTimeOfDayUntilOneIsInstalled) {
    GameClock::install(nullptr);
    EXPECT_FALSE(GameClock::installed());
    const long long before = static_cast<long long>(std::time(nullptr));
    const long long seconds = GameClock::now().seconds();
    const long long ms = GameClock::now().milliseconds();
    const long long after = static_cast<long long>(std::time(nullptr));
    EXPECT_LE(before, seconds);
    EXPECT_LE(seconds, after);
    // Milliseconds of the same epoch, not of a monotonic clock or another unit.
    EXPECT_LE(before * 1000, ms);
    EXPECT_LT(ms, (after + 1) * 1000);

    FixedClock fixed;
    GameClock::install(&fixed);
    EXPECT_TRUE(GameClock::installed());
    EXPECT_EQ(1700000000, GameClock::now().seconds());
    EXPECT_EQ(1700000000250, GameClock::now().milliseconds());
    GameClock::install(nullptr);
    EXPECT_FALSE(GameClock::installed());
    EXPECT_LE(before, GameClock::now().seconds());
}

}  // namespace
