#pragma once
// The tests' game clock: it reads a test's own variable, so a test fixes the time or steps it.
#include <cmath>

#include "services/GameClock.h"

namespace testsupport {

class ReadingClock final : public GameClock {
public:
    double (*readMs)() = nullptr;
    long long seconds() const override { return static_cast<long long>(std::floor(readMs() / 1000.0)); }
    long long milliseconds() const override { return static_cast<long long>(std::floor(readMs())); }
};

// Installs, as the game's clock, one that reads `ms` (milliseconds since the epoch) until
// uninstallClock(); a second install replaces the first.
inline void installClock(double (*ms)()) {
    static ReadingClock clock;
    clock.readMs = ms;
    GameClock::install(&clock);
}

// The system's clock again.
inline void uninstallClock() {
    GameClock::install(nullptr);
}

}  // namespace testsupport
