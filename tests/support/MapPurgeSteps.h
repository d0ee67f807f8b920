#pragma once
// The purge steps of the managers the map stands on and of its own, bound as the client binds
// them, for the test binaries that link the map without the session and the screens above it;
// the steps of those managers stay unbound. runBoundSteps runs an order's bound steps alone.
#include <string>
#include <vector>

#include "device/MVSDKHelper.h"
#include "device/sound/CGameSoundManager.h"
#include "home/HomeData.h"
#include "map/StageStoryManager.h"
#include "net/CGamePomeloManager.h"
#include "net/CGameSceneHttpManager.h"
#include "net/CGameTrackManager.h"
#include "player/CGamePlayerInfoManager.h"
#include "player/FTUEManager.h"
#include "player/NotifyManager.h"
#include "support/GamedataPurgeSteps.h"

inline void bindMapPurgeSteps() {
    bindGamedataPurgeSteps();
    CGamePurgeSteps::bind("FTUEManager::purge", &FTUEManager::purge);
    CGamePurgeSteps::bind("CGameSceneHttpManager::purgeInstance", &CGameSceneHttpManager::purgeInstance);
    CGamePurgeSteps::bind("CGameSoundManager::purge", &CGameSoundManager::purge);
    CGamePurgeSteps::bind("NotifyManager::purgeInstance", &NotifyManager::purgeInstance);
    CGamePurgeSteps::bind("HomeData::destroyInstance", &HomeData::destroyInstance);
    CGamePurgeSteps::bind("HomeData::purge", &HomeData::purge);
    CGamePurgeSteps::bind("CGamePomeloManager::purgeInstance", &CGamePomeloManager::purgeInstance);
    CGamePurgeSteps::bind("CGameTrackManager::addObservers", [] { CGameTrackManager::getInstance()->addObservers(); });
    CGamePurgeSteps::bind("CGamePlayerInfoManager::reset", [] { CGamePlayerInfoManager::getInstance()->reset(); });
    CGamePurgeSteps::bind("StageStoryManager::purgeInstance", &StageStoryManager::purgeInstance);
    CGamePurgeSteps::bind("MVSDKHelper::onGameDestroy", &MVSDKHelper::onGameDestroy);
}

// The steps of an order that have an operation, in that order; the others are passed over.
inline void runBoundSteps(const std::vector<std::string>& order) {
    for (const std::string& step : order)
        if (CGamePurgeSteps::Hook hook = CGamePurgeSteps::hookFor(step)) hook();
}
