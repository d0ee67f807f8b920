/*
 * Hands two purge functions to CGamePurgeSteps by name, after having the gamedata layer bind its
 * own steps.
 */
#include "device/DevicePurgeSteps.h"

#include "device/MVSDKHelper.h"
#include "device/sound/CGameSoundManager.h"
#include "gamedata/CGamePurgeSteps.h"
#include "gamedata/GamedataPurgeSteps.h"

void bindDevicePurgeSteps() {
    bindGamedataPurgeSteps();
    CGamePurgeSteps::bind("CGameSoundManager::purge", &CGameSoundManager::purge);
    CGamePurgeSteps::bind("MVSDKHelper::onGameDestroy", &MVSDKHelper::onGameDestroy);
}
