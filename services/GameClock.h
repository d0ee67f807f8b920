#pragma once
// The game's time of day, read by every end time, countdown, record stamp and request signature:
// the wall clock since the epoch, in seconds and in milliseconds. One clock is in force: the
// system's, unless one is installed (the tests install a fixed or a stepping one). The frames'
// clock is the director's and is not this one.
class GameClock {
public:
    virtual ~GameClock() = default;
    virtual long long seconds() const = 0;
    virtual long long milliseconds() const = 0;

    // The clock in force.
    static const GameClock& now();
    // Installs a clock (null restores the system's); the installer keeps ownership.
    static void install(const GameClock* clock);
    // Whether a clock other than the system's is installed.
    static bool installed();
};
