#pragma once
// The purge steps of the static data's own managers, bound as the client binds them, for the test
// binaries that stand on the game data without the client; the steps of the managers above stay
// unbound (a test binds doubles where it needs them).
#include "gamedata/CGameJsonHelper.h"
#include "gamedata/CGamePurgeSteps.h"
#include "gamedata/CGameSceneDataManager.h"
#include "gamedata/text/TranslationDirector.h"

inline void bindGamedataPurgeSteps() {
    CGamePurgeSteps::bind("CGameJsonHelper::purge", &CGameJsonHelper::purge);
    CGamePurgeSteps::bind("TranslationDirector::purge", &TranslationDirector::purge);
    CGamePurgeSteps::bind("CGameSceneDataManager::destroyInstance", &CGameSceneDataManager::destroyInstance);
}
