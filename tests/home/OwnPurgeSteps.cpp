// The purge steps of the managers at and below the home base, bound before any test as the client
// binds them; the steps of the managers above (the scenes, the login, the shop, the friends and
// chat, the story, the battle's preloads) stay unbound.
#include "gamedata/CGamePurgeSteps.h"
#include "home/HomePurgeSteps.h"

namespace {
CGamePurgeSteps::ChainBinder s_steps(&bindHomePurgeSteps);
const bool s_installed = (CGamePurgeSteps::installBinder(&s_steps), true);
}  // namespace
