// The purge steps of the static data's own managers, bound before any test as the client binds
// them; the steps of the managers above stay unbound (a test binds doubles where it needs them).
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
    }
};

const bool s_installed = [] {
    static OwnSteps steps;
    CGamePurgeSteps::installBinder(&steps);
    return true;
}();

}  // namespace
