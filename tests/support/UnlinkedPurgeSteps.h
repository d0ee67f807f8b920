#pragma once
// For a test binary that links a library without the layers above it: their managers are not
// linked and have nothing to let go of, so each step of both orders still unbound does nothing.
#include <string>
#include <vector>

#include "gamedata/CGamePurgeSteps.h"

inline void bindUnlinkedStepsAsNothing() {
    for (const std::vector<std::string>* order : {&CGamePurgeSteps::teardownOrder(), &CGamePurgeSteps::returnToLoginOrder()})
        for (const std::string& step : *order)
            if (!CGamePurgeSteps::hookFor(step)) CGamePurgeSteps::bind(step, [] {});
}
