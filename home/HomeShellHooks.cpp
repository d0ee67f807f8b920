/*
 * Holds the one table of callbacks that the home code shares and wraps some of them in small
 * functions. While a callback is empty, its wrapper does nothing or answers a fixed value: level
 * 1, no cash or coins, and a tutorial that allows every action but has no step to run.
 */
#include "home/HomeShellHooks.h"

// Built on the first call, so hooks can be installed even during static initialisation.
HomeShellHooks& homeShellHooks() {
    static HomeShellHooks hooks;
    return hooks;
}

namespace home {

int playerLevel() {
    const auto& hook = homeShellHooks().playerLevel;
    return hook ? hook() : 1;
}

int playerCash() {
    const auto& hook = homeShellHooks().cash;
    return hook ? hook() : 0;
}

int playerCoins() {
    const auto& hook = homeShellHooks().coins;
    return hook ? hook() : 0;
}

bool actionAllowed(std::initializer_list<const char*> steps) {
    const auto& hook = homeShellHooks().stepsAllowed;
    return hook ? hook(std::vector<const char*>(steps)) : true;
}

bool freePlay() {
    return actionAllowed({});
}

bool canRunAnyStep(std::initializer_list<const char*> steps) {
    const auto& hook = homeShellHooks().canRunAnyStep;
    return hook ? hook(std::vector<const char*>(steps)) : false;
}

bool isCurrentStep(const char* step) {
    const auto& hook = homeShellHooks().isCurrentStep;
    return hook && hook(step);
}

void finishStep(const char* step, bool lock) {
    callHook(homeShellHooks().finishStep, step, lock);
}

void blockTouches() {
    callHook(homeShellHooks().blockTouches);
}

void unblockTouches() {
    callHook(homeShellHooks().unblockTouches);
}

}  // namespace home
