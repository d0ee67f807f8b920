/*
 * Holds the shared battle set-up and resets it.
 */
#include "battle/BattleSetup.h"

BattleSetup BattleSetup::s_shared;

void BattleSetup::purge() {
    BattleSetup& s = shared();
    // Released first, since the assignment below would overwrite the pointer and leak its
    // reference.
    CC_SAFE_RELEASE(s.description);
    s = BattleSetup();
}

void BattleSetup::clearBattle() {
    CC_SAFE_RELEASE_NULL(description);
    sides[0].heroes.clear();
    sides[1].heroes.clear();
}
