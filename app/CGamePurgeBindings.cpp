// Which operation runs for each purge step in this build. A manager that lands adds its line.
#include "app/CGamePurgeBindings.h"

#include "battle/view/PreloadManager.h"
#include "device/MVSDKHelper.h"
#include "device/sound/CGameSoundManager.h"
#include "economy/ShopDataManager.h"
#include "gamedata/CGameJsonHelper.h"
#include "gamedata/CGamePurgeSteps.h"
#include "gamedata/CGameSceneDataManager.h"
#include "gamedata/text/TranslationDirector.h"
#include "home/HomeData.h"
#include "map/StageStoryManager.h"
#include "net/CGamePomeloManager.h"
#include "net/CGameSceneHttpManager.h"
#include "net/CGameTrackManager.h"
#include "player/NotifyManager.h"
#include "session/CGameLoginLogic.h"
#include "player/CGamePlayerInfoManager.h"
#include "session/CGameSceneManager.h"
#include "session/CGameSettingDataManager.h"
#include "player/FTUEManager.h"
#include "session/ThirdPartyManager.h"
#include "social/CGameChatDataManager.h"
#include "social/CGameFriendDataManger.h"

namespace {

class ClientPurgeBinder final : public CGamePurgeSteps::Binder {
public:
    void bindSteps() override;
};

void ClientPurgeBinder::bindSteps() {
    static const struct {
        const char* step;
        void (*hook)();
    } kDefaults[] = {
        {"CGameSceneManager::purge", &CGameSceneManager::purge},
        {"FTUEManager::purge", &FTUEManager::purge},
        {"CGameJsonHelper::purge", &CGameJsonHelper::purge},
        {"CGameSettingDataManager::purge", &CGameSettingDataManager::purge},
        {"CGameSceneHttpManager::purgeInstance", &CGameSceneHttpManager::purgeInstance},
        {"TranslationDirector::purge", &TranslationDirector::purge},
        {"CGameSceneDataManager::destroyInstance", &CGameSceneDataManager::destroyInstance},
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
        {"PreloadManager::purge", &PreloadManager::purge},
        {"MVSDKHelper::onGameDestroy", &MVSDKHelper::onGameDestroy},
    };
    for (const auto& d : kDefaults) CGamePurgeSteps::bind(d.step, d.hook);
}

}  // namespace

CGamePurgeSteps::Binder& clientPurgeBinder() {
    static ClientPurgeBinder binder;
    return binder;
}
