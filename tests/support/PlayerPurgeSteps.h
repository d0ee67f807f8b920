#pragma once
// The purge steps of the managers up to the player's state (the static data, the device's sound
// and publisher stand-ins, the HTTP, Pomelo and tracking managers, the tutorial, the badge store
// and the player), bound as the client binds them, for the test binaries that stand on the
// player's library without the client; the steps of the managers above stay unbound.
#include "device/MVSDKHelper.h"
#include "device/sound/CGameSoundManager.h"
#include "gamedata/CGamePurgeSteps.h"
#include "net/CGamePomeloManager.h"
#include "net/CGameSceneHttpManager.h"
#include "net/CGameTrackManager.h"
#include "player/CGamePlayerInfoManager.h"
#include "player/FTUEManager.h"
#include "player/NotifyManager.h"
#include "support/GamedataPurgeSteps.h"

class PlayerPurgeBinder final : public CGamePurgeSteps::Binder {
public:
    void bindSteps() override {
        bindGamedataPurgeSteps();
        CGamePurgeSteps::bind("CGameSoundManager::purge", &CGameSoundManager::purge);
        CGamePurgeSteps::bind("MVSDKHelper::onGameDestroy", &MVSDKHelper::onGameDestroy);
        CGamePurgeSteps::bind("CGameSceneHttpManager::purgeInstance", &CGameSceneHttpManager::purgeInstance);
        CGamePurgeSteps::bind("CGamePomeloManager::purgeInstance", &CGamePomeloManager::purgeInstance);
        CGamePurgeSteps::bind("CGameTrackManager::addObservers", [] { CGameTrackManager::getInstance()->addObservers(); });
        CGamePurgeSteps::bind("FTUEManager::purge", &FTUEManager::purge);
        CGamePurgeSteps::bind("NotifyManager::purgeInstance", &NotifyManager::purgeInstance);
        CGamePurgeSteps::bind("CGamePlayerInfoManager::reset", [] { CGamePlayerInfoManager::getInstance()->reset(); });
    }
};
