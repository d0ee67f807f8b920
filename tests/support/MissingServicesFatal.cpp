// In every test binary a service that is asked for and not installed ends the run, so a missing
// installation cannot pass for a call that did nothing.
#include "services/Services.h"

namespace {
const bool s_fatal = (Services::setMissingFatal(true), true);
}  // namespace
