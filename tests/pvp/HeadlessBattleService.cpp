// A battle record's replay plays its battle file to the end as the headless driver does: with the
// driver's battle service, which hears of the end and does nothing.
#include "battle/headless/HeadlessBattles.h"

namespace {
const bool s_installed = (HeadlessBattles::installIfMissing(), true);
}  // namespace
