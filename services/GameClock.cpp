#include "services/GameClock.h"

#include <sys/time.h>

namespace {

// Both units from one reading of the time of day: the coarse clock behind time() may still be in
// the last second when the fine one has passed it, and the two would then disagree.
class SystemClock final : public GameClock {
public:
    long long seconds() const override { return milliseconds() / 1000; }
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
