// What this binary installs before any test in place of the client's start-up: the purge steps of
// the managers it links (those of the layers above it have nothing to purge here) and the social
// library's seams below the economy (the chat store as the Pomelo pushes' sink, the player as the
// chat's speaker, the toolkit's tutorial gate over the tutorial manager).
#include "economy/EconomyPurgeSteps.h"
#include "gamedata/CGamePurgeSteps.h"
#include "social/SocialSeams.h"
#include "support/UnlinkedPurgeSteps.h"

namespace {
CGamePurgeSteps::ChainBinder s_steps(&bindEconomyPurgeSteps, &bindUnlinkedStepsAsNothing);
const bool s_installed = (CGamePurgeSteps::installBinder(&s_steps), installSocialSeams(), true);
}  // namespace
