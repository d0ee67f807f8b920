// The purge steps of the managers at and below the device layer, bound before any test as the
// client binds them; the steps of the managers above stay unbound.
#include "device/MVSDKHelper.h"
#include "device/sound/CGameSoundManager.h"
#include "gamedata/CGameJsonHelper.h"
#include "gamedata/CGamePurgeSteps.h"
#include "gamedata/CGameSceneDataManager.h"
#include "gamedata/text/TranslationDirector.h"

namespace {

class OwnSteps final : public CGamePurgeSteps::Binder {
public:
    void bindSteps() override {
        CGamePurgeSteps::bind("CGameJsonHelper::purge", &CGameJsonHelper::purge);
        CGamePurgeSteps::bind("TranslationDirector::purge", &TranslationDirector::purge);
        CGamePurgeSteps::bind("CGameSceneDataManager::destroyInstance", &CGameSceneDataManager::destroyInstance);
        CGamePurgeSteps::bind("CGameSoundManager::purge", &CGameSoundManager::purge);
        CGamePurgeSteps::bind("MVSDKHelper::onGameDestroy", &MVSDKHelper::onGameDestroy);
    }
};

const bool s_installed = [] {
    static OwnSteps steps;
    CGamePurgeSteps::installBinder(&steps);
    return true;
}();

}  // namespace
