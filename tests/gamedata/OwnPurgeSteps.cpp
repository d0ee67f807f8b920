// The purge steps of the static data's own managers, bound before any test as the client binds
// them.
#include "gamedata/CGamePurgeSteps.h"
#include "gamedata/GamedataPurgeSteps.h"

namespace {
CGamePurgeSteps::ChainBinder s_steps(&bindGamedataPurgeSteps);
const bool s_installed = (CGamePurgeSteps::installBinder(&s_steps), true);
}  // namespace
