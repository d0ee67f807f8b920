// The client installs its services and its seams at start-up; these tests of its parts do the same
// before any test (the badge store's requests ask the scene service whether a player is in the game).
#include "app/ClientServices.h"
#include "player/CGamePlayerInfoManager.h"

namespace {
const bool s_installed = (installClientServices(), installClientSeams(), true);
}  // namespace
