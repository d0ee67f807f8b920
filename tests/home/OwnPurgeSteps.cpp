// The purge steps of the managers at and below the home base, bound before any test as the client
// binds them; the steps of the managers above (the scenes, the login, the shop, the friends and
// chat, the story, the battle's preloads) stay unbound.
#include "device/MVSDKHelper.h"
#include "device/sound/CGameSoundManager.h"
#include "home/HomeData.h"
#include "net/CGamePomeloManager.h"
#include "net/CGameSceneHttpManager.h"
#include "net/CGameTrackManager.h"
#include "player/CGamePlayerInfoManager.h"
#include "player/FTUEManager.h"
#include "player/NotifyManager.h"
#include "support/GamedataPurgeSteps.h"

namespace {

class OwnSteps final : public CGamePurgeSteps::Binder {
public:
    void bindSteps() override {
        bindGamedataPurgeSteps();
        CGamePurgeSteps::bind("CGameSoundManager::purge", &CGameSoundManager::purge);
        CGamePurgeSteps::bind("MVSDKHelper::onGameDestroy", &MVSDKHelper::onGameDestroy);
        CGamePurgeSteps::bind("CGameSceneHttpManager::purgeInstance", &CGameSceneHttpManager::purgeInstance);
        CGamePurgeSteps::bind("CGamePomeloManager::purgeInstance", &CGamePomeloManager::purgeInstance);
        CGamePurgeSteps::bind("CGameTrackManager::addObservers",
                              [] { CGameTrackManager::getInstance()->addObservers(); });
        CGamePurgeSteps::bind("FTUEManager::purge", &FTUEManager::purge);
        CGamePurgeSteps::bind("NotifyManager::purgeInstance", &NotifyManager::purgeInstance);
        CGamePurgeSteps::bind("CGamePlayerInfoManager::reset",
                              [] { CGamePlayerInfoManager::getInstance()->reset(); });
        CGamePurgeSteps::bind("HomeData::destroyInstance", &HomeData::destroyInstance);
        CGamePurgeSteps::bind("HomeData::purge", &HomeData::purge);
    }
};

const bool s_installed = [] {
    static OwnSteps steps;
    CGamePurgeSteps::installBinder(&steps);
    return true;
}();

}  // namespace
