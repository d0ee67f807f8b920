// The client installs its services and its seams at start-up; these tests do the same before any
// test (the screens' requests ask the scene service whether a player is in the game, and the
// teardown's purge steps are the client's own).
#include "app/ClientServices.h"

namespace {
const bool s_installed = (installClientServices(), installClientSeams(), true);
}  // namespace
