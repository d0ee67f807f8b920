// The battle view's and the session's seams installed before any test, as the client wires them;
// recording fakes of the services are installed around each test.
#include "battle/view/BattleScene.h"
#include "battle/view/BattleViewSeams.h"
#include "session/SessionSeams.h"
#include "support/RecordingServicesPerTest.h"
#include "support/TalkTestSupport.h"

namespace {
const bool s_installed = [] {
    installBattleViewSeams();
    static SessionPurgeBinder purgeSteps(&bindBattleViewPurgeSteps);
    CGamePurgeSteps::installBinder(&purgeSteps);
    testsupport::recordServicesInEveryTest();
    apptest::battleSceneCheck() = [](cocos2d::CCScene* scene) { return dynamic_cast<BattleScene*>(scene) != nullptr; };
    return true;
}();
}  // namespace
