// The client installs its services at start-up; these tests do the same before any test (the
// screens' requests ask the scene service whether a player is in the game).
#include "app/ClientServices.h"

namespace {
const bool s_installed = (installClientServices(), true);
}  // namespace
