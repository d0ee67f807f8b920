#pragma once
// What the auction screens ask of the client through the economy's hooks, with the answers an
// absent hook gives: every action allowed, no listing allowed, empty bags, no box, no step.
#include "gamedata/PlayerVIPData.h"
#include "economy/EconomyShellHooks.h"

namespace auction {

// No tutorial step of its own is running.
inline bool noStepRunning() {
    const auto& allowed = economyShellHooks().anyActionAllowed;
    return !allowed || allowed();
}
// The most listings the player's VIP level allows at once.
inline int auctionLimit() {
    PlayerVIPData* vip = economy::vip();
    return vip ? vip->getLevelRow().getAuctionLimit() : 0;
}
inline int bagSize(const std::function<int()>& hook) {
    return hook ? hook() : 0;
}
inline void startStep(const char* step, cocos2d::CCObject* target, cocos2d::SEL_CallFuncO done) {
    if (economyShellHooks().startStep) economyShellHooks().startStep(step, target, done);
}
// The scene manager's box: confirm calls target->onConfirm, cancel only closes it.
inline void confirm(const char* text, const char* title, const char* ok, cocos2d::CCObject* target,
                    cocos2d::SEL_MenuHandler onConfirm, const char* cancel, int style) {
    if (economyShellHooks().showMessageBox)
        economyShellHooks().showMessageBox(text, title, ok, target, onConfirm, cancel, style);
}

}  // namespace auction
