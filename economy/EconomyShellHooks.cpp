#include "economy/EconomyShellHooks.h"

#include "app/PlayerVIPData.h"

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
PlayerVIPData* vip() { return economyShellHooks().vip ? economyShellHooks().vip() : nullptr; }
int vipLevel() {
    PlayerVIPData* data = vip();
    return data ? data->getVipLevel() : 0;
}
bool festival() { return read(economyShellHooks().festival) == 1; }
void setCash(int value) { write(economyShellHooks().setCash, value); }
void setCoins(int value) { write(economyShellHooks().setCoins, value); }
void setEnergy(int value) { write(economyShellHooks().setEnergy, value); }
}  // namespace economy
