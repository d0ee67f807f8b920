// Which operation runs for each purge step in this build: the session's managers and those below
// it, then the battle view's preloads.
#include "app/CGamePurgeBindings.h"

#include "battle/view/BattleViewSeams.h"
#include "session/SessionSeams.h"

CGamePurgeSteps::Binder& clientPurgeBinder() {
    static SessionPurgeBinder binder(&bindBattleViewPurgeSteps);
    return binder;
}
