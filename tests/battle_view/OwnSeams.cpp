// The battle view's and the session's seams installed before any test, as the client wires them;
// recording fakes of the services are installed around each test.
#include "support/BattleViewSeams.h"
#include "support/RecordingServicesPerTest.h"
#include "support/TalkTestSupport.h"

namespace {
const bool s_installed = [] {
    testsupport::installBattleViewSeams();
    testsupport::recordServicesInEveryTest();
    apptest::battleSceneCheck() = [](cocos2d::CCScene* scene) { return dynamic_cast<BattleScene*>(scene) != nullptr; };
    return true;
}();
}  // namespace
