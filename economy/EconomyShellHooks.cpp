/*
 * Holds the one set of client hooks and wraps them in plain functions that cope with a hook not
 * being installed. The set is created on first use and looked up on each call, so a hook installed
 * or replaced later takes effect from the next call.
 */
#include "economy/EconomyShellHooks.h"

#include "gamedata/PlayerVIPData.h"

EconomyShellHooks& economyShellHooks() {
    static EconomyShellHooks hooks;
    return hooks;
}

namespace economy {
namespace {
int read(const std::function<int()>& hook) {
    return hook ? hook() : 0;
}
void write(const std::function<void(int)>& hook, int value) {
    if (hook) hook(value);
}
}  // namespace

int cash() { return read(economyShellHooks().cash); }
int coins() { return read(economyShellHooks().coins); }
int energy() { return read(economyShellHooks().energy); }
int dust() { return read(economyShellHooks().dust); }
PlayerVIPData* vip() { return economyShellHooks().vip ? economyShellHooks().vip() : nullptr; }
// Level 0 can mean no hook, no VIP state or a real level 0.
int vipLevel() {
    PlayerVIPData* data = vip();
    return data ? data->getVipLevel() : 0;
}
bool festival() { return read(economyShellHooks().festival) == 1; }
void setCash(int value) { write(economyShellHooks().setCash, value); }
void setCoins(int value) { write(economyShellHooks().setCoins, value); }
void setEnergy(int value) { write(economyShellHooks().setEnergy, value); }
void setDust(int value) { write(economyShellHooks().setDust, value); }
// Without the hook, done runs before this returns, so the caller must have its own state ready
// beforehand.
void flyTaskReward(const cocos2d::CCPoint& from, int type, int cardId, int staticId, int amount,
               cocos2d::CCObject* target, cocos2d::SEL_CallFunc done) {
    if (economyShellHooks().flyTaskReward)
        economyShellHooks().flyTaskReward(from, type, cardId, staticId, amount, target, done);
    else if (target && done)
        (target->*done)();
}
}  // namespace economy
