// The purge steps of the managers at and below the device layer, bound before any test as the
// client binds them; the steps of the managers above stay unbound.
#include "device/MVSDKHelper.h"
#include "device/sound/CGameSoundManager.h"
#include "support/GamedataPurgeSteps.h"

namespace {

class OwnSteps final : public CGamePurgeSteps::Binder {
public:
    void bindSteps() override {
        bindGamedataPurgeSteps();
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
