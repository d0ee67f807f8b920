#pragma once
// The purge steps of the managers the map stands on and of its own, as the client binds them
// (map/MapPurgeSteps.h), for the test binaries that link the map without the session and the
// screens above it; the steps of those managers stay unbound. runBoundSteps runs an order's bound
// steps alone.
#include <string>
#include <vector>

#include "gamedata/CGamePurgeSteps.h"
#include "map/MapPurgeSteps.h"

// The steps of an order that have an operation, in that order; the others are passed over.
inline void runBoundSteps(const std::vector<std::string>& order) {
    for (const std::string& step : order)
        if (CGamePurgeSteps::Hook hook = CGamePurgeSteps::hookFor(step)) hook();
}
