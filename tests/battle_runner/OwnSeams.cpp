// The battle view's seams into the session, installed before any test; the services are each
// test's recording fakes.
#include "battle/view/BattleViewSeams.h"
#include "session/SessionSeams.h"

namespace {
const bool s_installed = [] {
    installBattleViewSeams();
    static SessionPurgeBinder purgeSteps(&bindBattleViewPurgeSteps);
    CGamePurgeSteps::installBinder(&purgeSteps);
    return true;
}();
}  // namespace
