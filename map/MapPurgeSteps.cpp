/*
 * Binds the home steps first, then the stage stories' purge under its name.
 */
#include "map/MapPurgeSteps.h"

#include "gamedata/CGamePurgeSteps.h"
#include "home/HomePurgeSteps.h"
#include "map/StageStoryManager.h"

void bindMapPurgeSteps() {
    bindHomePurgeSteps();
    CGamePurgeSteps::bind("StageStoryManager::purgeInstance", &StageStoryManager::purgeInstance);
}
