/*
 * Keeps one table of client callbacks, built on first use, and wraps reads of it with fallbacks.
 * The wrappers test a hook before calling it, because calling an empty std::function throws
 * std::bad_function_call. Those that name a hook look it up at every call, so one installed later
 * takes effect from then on.
 */
#include "social/SocialShellHooks.h"

SocialShellHooks& socialShellHooks() {
    static SocialShellHooks hooks;
    return hooks;
}

namespace social {
int hookValue(const std::function<int()>& hook) {
    return hook ? hook() : 0;
}
std::string hookText(const std::function<std::string()>& hook) {
    return hook ? hook() : std::string();
}
bool actionAllowed(const char* step) {
    return !socialShellHooks().isActionAllowed || socialShellHooks().isActionAllowed(step);
}
cocos2d::CCArray* activeNews() {
    return socialShellHooks().activeNews ? socialShellHooks().activeNews() : nullptr;
}
time_t now() {
    return socialShellHooks().now ? socialShellHooks().now() : time(nullptr);
}
int levelForExp(int exp) {
    return socialShellHooks().levelForExp ? socialShellHooks().levelForExp(exp) : 1;
}
int rankTierForScore(int score) {
    return socialShellHooks().rankTierForScore ? socialShellHooks().rankTierForScore(score) : 0;
}
void showInfoFrameAt(int kind, const cocos2d::CCPoint& at) {
    callHook(socialShellHooks().showInfoFrameAt, kind, at);
}
void removeInfoFrame() {
    callHook(socialShellHooks().showInfoFrame, 0);
}
}  // namespace social
