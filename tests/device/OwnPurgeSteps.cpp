// The purge steps of the managers at and below the device layer, bound before any test as the
// client binds them; the steps of the managers above stay unbound.
#include "device/DevicePurgeSteps.h"
#include "gamedata/CGamePurgeSteps.h"

namespace {
CGamePurgeSteps::ChainBinder s_steps(&bindDevicePurgeSteps);
const bool s_installed = (CGamePurgeSteps::installBinder(&s_steps), true);
}  // namespace
