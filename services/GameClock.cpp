#include "services/GameClock.h"

#include <sys/time.h>

#include <ctime>

namespace {

class SystemClock final : public GameClock {
public:
    long long seconds() const override { return static_cast<long long>(std::time(nullptr)); }
    long long milliseconds() const override {
        timeval tv;
        gettimeofday(&tv, nullptr);
        return static_cast<long long>(tv.tv_sec) * 1000 + tv.tv_usec / 1000;
    }
};

const SystemClock s_system;
const GameClock* s_clock = nullptr;

}  // namespace

const GameClock& GameClock::now() {
    return s_clock ? *s_clock : s_system;
}

void GameClock::install(const GameClock* clock) {
    s_clock = clock;
}

bool GameClock::installed() {
    return s_clock != nullptr;
}
