#include <string>

#include "app/CGamePlayerInfoManager.h"
#include "app/data/CGamePurgeSteps.h"
#include "battle/BattleShellHooks.h"
#include "map/StageStoryManager.h"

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

void installBattleShellHooks() {
    BattleShellHooks& hooks = battleShellHooks();
    hooks.battleEnded = [] { CGamePlayerInfoManager::getInstance()->reportBattleResult(nullptr, nullptr, nullptr); };
    hooks.loadStory = [](const std::string& path) { StageStoryManager::getInstance()->loadStory(path.c_str()); };
    hooks.battleKind = [] { return CGamePlayerInfoManager::getInstance()->getBattleKind(); };
}

void installClientSeams() {
    installBattleShellHooks();
    CGamePurgeSteps::setDefaultsBinder(&CGamePurgeSteps::bindDefaults);
}
