// The session's seams installed before any test, the battle scene a plain one of the tests' own;
// recording fakes of the services are installed around each test.
#include "SessionTestSeams.h"
#include "session/SessionSeams.h"
#include "support/RecordingServicesPerTest.h"
#include "support/UnlinkedPurgeSteps.h"

namespace {

cocos2d::CCScene* s_battleScene = nullptr;

struct BattleScenes final : CGameBattleFlow::BattleSceneSource {
    cocos2d::CCScene* battleScene() override { return sessiontest::battleScene(); }
};

const bool s_installed = [] {
    static BattleScenes scenes;
    installSessionSeams(&scenes);
    // The battle view is not linked: it has no preloads to let go.
    static SessionPurgeBinder purgeSteps(&bindUnlinkedStepsAsNothing);
    CGamePurgeSteps::installBinder(&purgeSteps);
    testsupport::recordServicesInEveryTest();
    return true;
}();

}  // namespace

cocos2d::CCScene* sessiontest::battleScene() {
    if (!s_battleScene) {
        s_battleScene = cocos2d::CCScene::create();
        s_battleScene->retain();
    }
    return s_battleScene;
}

void sessiontest::purgeBattleScene() {
    if (s_battleScene) s_battleScene->release();
    s_battleScene = nullptr;
}
