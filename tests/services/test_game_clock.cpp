// The game's clock: the system's time of day unless one is installed, in two units that agree.
#include <gtest/gtest.h>

#include <chrono>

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
    using namespace std::chrono;
    const auto epochMs = [] { return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count(); };
    const long long before = epochMs();
    const long long seconds = GameClock::now().seconds();
    const long long ms = GameClock::now().milliseconds();
    const long long after = epochMs();
    EXPECT_LE(before / 1000, seconds);
    EXPECT_LE(seconds, after / 1000);
    // Milliseconds of the same epoch, not of a monotonic clock or another unit, and never a second
    // ahead of the seconds read before them.
    EXPECT_LE(before, ms);
    EXPECT_LE(ms, after);
    EXPECT_LE(seconds, ms / 1000);

    FixedClock fixed;
    GameClock::install(&fixed);
    EXPECT_TRUE(GameClock::installed());
    EXPECT_EQ(1700000000, GameClock::now().seconds());
    EXPECT_EQ(1700000000250, GameClock::now().milliseconds());
    GameClock::install(nullptr);
    EXPECT_FALSE(GameClock::installed());
    EXPECT_LE(before / 1000, GameClock::now().seconds());
}

}  // namespace
