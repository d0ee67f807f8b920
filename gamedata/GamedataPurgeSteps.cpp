/*
 * Hands CGamePurgeSteps three functions, each under its text name; the scene data manager's entry
 * deletes the instance instead of emptying it.
 */
#include "gamedata/GamedataPurgeSteps.h"

#include "gamedata/CGameJsonHelper.h"
#include "gamedata/CGamePurgeSteps.h"
#include "gamedata/CGameSceneDataManager.h"
#include "gamedata/text/TranslationDirector.h"

void bindGamedataPurgeSteps() {
    CGamePurgeSteps::bind("CGameJsonHelper::purge", &CGameJsonHelper::purge);
    CGamePurgeSteps::bind("TranslationDirector::purge", &TranslationDirector::purge);
    CGamePurgeSteps::bind("CGameSceneDataManager::destroyInstance", &CGameSceneDataManager::destroyInstance);
}
