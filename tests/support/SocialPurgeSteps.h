/*
 * Pairs the names of purge steps with the functions that do the work, for CGamePurgeSteps to find
 * by name. The sequence of these lines doesn't decide when a step runs: teardownOrder() and
 * returnToLoginOrder() list the names in their order. A name here must therefore match its entry
 * in those lists letter for letter.
 */
#pragma once
// The purge steps of the social library's managers and of those below it, bound as the client binds
// them, for the test binaries that stand on the social screens without the client.
#include "device/MVSDKHelper.h"
#include "device/sound/CGameSoundManager.h"
#include "home/HomeData.h"
#include "net/CGamePomeloManager.h"
#include "net/CGameSceneHttpManager.h"
#include "net/CGameTrackManager.h"
#include "player/CGamePlayerInfoManager.h"
#include "player/FTUEManager.h"
#include "player/NotifyManager.h"
#include "social/CGameChatDataManager.h"
#include "social/CGameFriendDataManger.h"
#include "support/GamedataPurgeSteps.h"

inline void bindSocialPurgeSteps() {
    bindGamedataPurgeSteps();
    CGamePurgeSteps::bind("CGameSoundManager::purge", &CGameSoundManager::purge);
    CGamePurgeSteps::bind("MVSDKHelper::onGameDestroy", &MVSDKHelper::onGameDestroy);
    CGamePurgeSteps::bind("CGameSceneHttpManager::purgeInstance", &CGameSceneHttpManager::purgeInstance);
    CGamePurgeSteps::bind("CGamePomeloManager::purgeInstance", &CGamePomeloManager::purgeInstance);
    // addObservers() and reset() are called on an instance, so each is wrapped in a lambda, which
    // asks for the instance when the step runs and not while it is being bound.
    CGamePurgeSteps::bind("CGameTrackManager::addObservers", [] { CGameTrackManager::getInstance()->addObservers(); });
    CGamePurgeSteps::bind("FTUEManager::purge", &FTUEManager::purge);
    CGamePurgeSteps::bind("NotifyManager::purgeInstance", &NotifyManager::purgeInstance);
    CGamePurgeSteps::bind("CGamePlayerInfoManager::reset", [] { CGamePlayerInfoManager::getInstance()->reset(); });
    CGamePurgeSteps::bind("HomeData::destroyInstance", &HomeData::destroyInstance);
    CGamePurgeSteps::bind("HomeData::purge", &HomeData::purge);
    CGamePurgeSteps::bind("CGameFriendDataManger::purgeInstance", &CGameFriendDataManger::purgeInstance);
    CGamePurgeSteps::bind("CGameChatDataManager::purgeInstance", &CGameChatDataManager::purgeInstance);
}
