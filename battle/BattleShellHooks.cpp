/*
 * Holds one hook set shared by its callers, built on first use.
 */
#include "battle/BattleShellHooks.h"

BattleShellHooks& battleShellHooks() {
    static BattleShellHooks hooks;
    return hooks;
}
