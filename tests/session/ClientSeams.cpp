// The client installs its seams at start-up; these tests of its parts do the same before any test.
#include "app/ClientServices.h"
#include "player/CGamePlayerInfoManager.h"

namespace {
const bool s_installed = (installClientSeams(), true);
}  // namespace
