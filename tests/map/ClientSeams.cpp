// The map's tests run over the client's services, as the client installs them at start-up.
#include "app/ClientServices.h"

namespace {
const bool s_installed = (installClientServices(), true);
}  // namespace
