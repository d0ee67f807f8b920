// The battle view's seams into the session, installed before any test; the services are each
// test's recording fakes.
#include "support/BattleViewSeams.h"

namespace {
const bool s_installed = (testsupport::installBattleViewSeams(), true);
}  // namespace
