/*
 * Decides who commands a side, from the battle type, the replay flag and the auto battle's switch.
 */
#include "battle/BattleRules.h"

#include "battle/AutoBattleController.h"
#include "battle/BattleMatchLink.h"
#include "battle/BattleSetup.h"

bool isManualSide(int side, int battleType) {
    if (battleParams().is_replay) return false;
    // The enemy side is manual only in types 1 and 6.
    if (side != 0) return battleType == 1 || battleType == 6;
    switch (battleType) {
        case 1:
        case 3:
        case 4:
            return true;
        case 5:
            return AutoBattleController::isEnabled(AutoBattleController::getList(), 0) == 0;
        default:
            return false;
    }
}

bool battlerules::matchRunning() {
    return BattleMatchLink::running() != nullptr;
}
