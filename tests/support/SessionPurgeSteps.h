#pragma once
// The purge steps of the managers at and below the session, bound as the client binds them, for
// the test binaries that stand on the session without the client; the steps of the managers above
// it (the battle view's preloads) stay unbound unless a binary that links them binds them too.
#include "device/MVSDKHelper.h"
#include "device/sound/CGameSoundManager.h"
#include "economy/ShopDataManager.h"
#include "gamedata/CGamePurgeSteps.h"
#include "home/HomeData.h"
#include "map/StageStoryManager.h"
#include "net/CGamePomeloManager.h"
#include "net/CGameSceneHttpManager.h"
#include "net/CGameTrackManager.h"
#include "player/CGamePlayerInfoManager.h"
#include "player/FTUEManager.h"
#include "player/NotifyManager.h"
#include "session/CGameLoginLogic.h"
#include "session/CGameSceneManager.h"
#include "session/CGameSettingDataManager.h"
#include "session/ThirdPartyManager.h"
#include "social/CGameChatDataManager.h"
#include "social/CGameFriendDataManger.h"
#include "support/GamedataPurgeSteps.h"

inline void bindSessionPurgeSteps() {
    bindGamedataPurgeSteps();
    static const struct {
        const char* step;
        void (*hook)();
    } kSteps[] = {
        {"CGameSceneManager::purge", &CGameSceneManager::purge},
        {"FTUEManager::purge", &FTUEManager::purge},
        {"CGameSettingDataManager::purge", &CGameSettingDataManager::purge},
        {"CGameSceneHttpManager::purgeInstance", &CGameSceneHttpManager::purgeInstance},
        {"CGameSoundManager::purge", &CGameSoundManager::purge},
        {"CGameLoginLogic::purge", &CGameLoginLogic::purge},
        {"NotifyManager::purgeInstance", &NotifyManager::purgeInstance},
        {"ShopDataManager::purgeInstance", &ShopDataManager::purgeInstance},
        {"HomeData::destroyInstance", &HomeData::destroyInstance},
        {"HomeData::purge", &HomeData::purge},
        {"ThirdPartyManager::purge", &ThirdPartyManager::purge},
        {"CGameFriendDataManger::purgeInstance", &CGameFriendDataManger::purgeInstance},
        {"CGamePomeloManager::purgeInstance", &CGamePomeloManager::purgeInstance},
        {"CGameChatDataManager::purgeInstance", &CGameChatDataManager::purgeInstance},
        {"CGameTrackManager::addObservers", [] { CGameTrackManager::getInstance()->addObservers(); }},
        {"CGamePlayerInfoManager::reset", [] { CGamePlayerInfoManager::getInstance()->reset(); }},
        {"StageStoryManager::purgeInstance", &StageStoryManager::purgeInstance},
        {"MVSDKHelper::onGameDestroy", &MVSDKHelper::onGameDestroy},
    };
    for (const auto& s : kSteps) CGamePurgeSteps::bind(s.step, s.hook);
}
