// The purge steps of the managers up to the player's state, bound before any test as the client
// binds them, and the player's seams (the tutorial gate, the chat's speaker), as the client
// installs them; the steps of the managers above stay unbound.
#include "gamedata/CGamePurgeSteps.h"
#include "player/PlayerSeams.h"

namespace {
CGamePurgeSteps::ChainBinder s_steps(&bindPlayerPurgeSteps);
const bool s_installed = (CGamePurgeSteps::installBinder(&s_steps), installPlayerSeams(), true);
}  // namespace
