/*
 * Keeps the one pointer to the running match.
 */
#include "battle/BattleMatchLink.h"

namespace {
BattleMatchLink* g_running = nullptr;
}

BattleMatchLink* BattleMatchLink::running() {
    return g_running;
}

void BattleMatchLink::setRunning(BattleMatchLink* match) {
    g_running = match;
}

void BattleMatchLink::endRunning() {
    // The pointer is still set while endMatch runs, and is cleared afterwards in any case.
    if (BattleMatchLink* match = g_running) match->endMatch();
    g_running = nullptr;
}
