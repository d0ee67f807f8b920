// The map's tests run over the client's seams, as the client installs them at start-up: its
// services, and the teardown steps by which every test's fixture lets go of the long-lived
// managers (without them the scene manager and its overlays would outlive their director).
#include "app/ClientServices.h"

namespace {
const bool s_installed = (installClientSeams(), true);
}  // namespace
