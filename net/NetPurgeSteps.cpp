/*
 * Binds step names to the network managers' clean-up calls, after the device's own steps.
 */
#include "net/NetPurgeSteps.h"

#include "device/DevicePurgeSteps.h"
#include "gamedata/CGamePurgeSteps.h"
#include "net/CGamePomeloManager.h"
#include "net/CGameSceneHttpManager.h"
#include "net/CGameTrackManager.h"

void bindNetPurgeSteps() {
    bindDevicePurgeSteps();
    CGamePurgeSteps::bind("CGameSceneHttpManager::purgeInstance", &CGameSceneHttpManager::purgeInstance);
    CGamePurgeSteps::bind("CGamePomeloManager::purgeInstance", &CGamePomeloManager::purgeInstance);
    // The manager is looked up when the step runs, not when it is bound.
    CGamePurgeSteps::bind("CGameTrackManager::addObservers", [] { CGameTrackManager::getInstance()->addObservers(); });
}
