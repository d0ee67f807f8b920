// The seams the client installs into the libraries below it at start-up: its services, the
// battle view's and the session's seams (battle/view/BattleViewSeams.h, session/SessionSeams.h),
// the title screen and the purge steps of every manager.
#include "app/CGamePurgeBindings.h"
#include "app/ClientServices.h"
#include "app/WelcomeScene.h"
#include "battle/view/BattleViewSeams.h"
#include "session/CGameSceneManager.h"

USING_NS_CC;

namespace {

class TitleScreen final : public CGameSceneManager::WelcomeSceneMaker {
public:
    CCScene* welcomeScene() override { return WelcomeScene::scene(); }
};

}  // namespace

void installClientSeams() {
    installClientServices();
    static TitleScreen titleScreen;
    installBattleViewSeams();
    CGameSceneManager::setWelcomeSceneMaker(&titleScreen);
    CGamePurgeSteps::installBinder(&clientPurgeBinder());
}
