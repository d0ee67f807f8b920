#include "battle/BattleRules.h"

#include "app/CGamePlayerInfoManager.h"
#include "battle/AutoBattleController.h"
#include "battle/BattleSetup.h"
#include "pvp/PVPManager.h"

bool isManualSide(int side, int battleType) {
    if (battleParams().is_replay) return false;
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

bool isRealtimePVPBattle() {
    int t = battleParams().battle_type;
    return (t == 3 || t == 4) && !battleParams().is_replay && PVPManager::getInstance() != nullptr;
}

bool isCurrentLevelCleared() {
    CGamePlayerInfoManager* player = CGamePlayerInfoManager::getInstance();
    int level = player->getBattleLevelId();
    switch (player->getBattleKind()) {
        case 6:
            return true;
        case 1:
            return player->getMaxClearedLevelId() >= level;
        case 2: {
            // Any status bit but the lost mark (8) counts as won.
            DungeonProgress* d = player->findDungeonProgress(player->getBattleDungeonId());
            return d && (d->wildValue & ~8) != 0;
        }
        case 9:
        case 10:
            return player->getCorpsLevelId() >= level;
        default:
            return false;
    }
}
