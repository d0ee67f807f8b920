#include <sys/time.h>

#include "pvp/PVPManager.h"

namespace {

// Longer away than this and the opponent has waited too long: the match is lost.
const double kAwayLimitMs = 15000;

double (*s_clock)() = nullptr;

double nowMs() {
    if (s_clock) return s_clock();
    timeval tv;
    gettimeofday(&tv, nullptr);
    return double(tv.tv_sec) * 1000.0 + double(tv.tv_usec) / 1000.0;
}

}  // namespace

void PVPManager::setClock(double (*clock)()) {
    s_clock = clock;
}

void PVPManager::onEnterBackground() {
    sentMoves.push_back("ebg");
    m_backgroundAt = nowMs();
}

void PVPManager::onEnterForeground() {
    sentMoves.push_back("efg");
    if (m_backgroundAt > 0 && nowMs() - m_backgroundAt > kAwayLimitMs) {
        connectionLost = true;
        matchEnded = true;
        stop();
    }
    m_backgroundAt = 0;
}
