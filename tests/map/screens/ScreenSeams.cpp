// The seams the client installs at start-up, installed before any test of the hub, the world map
// and the dungeon panels from the libraries this binary links: the screens' services as the
// client installs them (the battles recorded, the splash a plain scene: it lives in the client),
// the session's seams with a plain battle scene (the battle view's is not linked), and the purge
// steps of the managers linked.
#include "cocos2d.h"
#include "gamedata/CGamePurgeSteps.h"
#include "map/screens/ScreenServices.h"
#include "session/CGameBattleFlow.h"
#include "session/CGameSceneManager.h"
#include "session/SessionSeams.h"
#include "support/UnlinkedPurgeSteps.h"
#include "support/recording/Battles.h"

USING_NS_CC;

namespace {

// The battles the screens start, recorded: the battle scenes are the battle view's.
recording::CallLog& battleLog() {
    static recording::CallLog log;
    return log;
}

class PlainTitleScreen final : public CGameSceneManager::WelcomeSceneMaker {
public:
    CCScene* welcomeScene() override { return CCScene::create(); }
};

class PlainBattleScene final : public CGameBattleFlow::BattleSceneSource {
public:
    CCScene* battleScene() override { return CCScene::create(); }
};

void installScreenSeams() {
    static recording::Battles battles{battleLog()};
    installScreenServices(battles, [] { return cocos2d::CCScene::create(); });
    static PlainTitleScreen titleScreen;
    static PlainBattleScene battleScene;
    installSessionSeams(&battleScene);
    CGameSceneManager::setWelcomeSceneMaker(&titleScreen);
    // The battle view is not linked: it has no preloads to let go.
    static SessionPurgeBinder purgeSteps(&bindUnlinkedStepsAsNothing);
    CGamePurgeSteps::installBinder(&purgeSteps);
}

const bool s_installed = (installScreenSeams(), true);

}  // namespace
