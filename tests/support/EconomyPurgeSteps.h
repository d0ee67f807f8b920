#pragma once
// The purge steps of the economy's managers and of those below it, bound as the client binds them,
// for the test binaries that stand on the economy's screens without the client.
#include "economy/ShopDataManager.h"
#include "support/SocialPurgeSteps.h"

inline void bindEconomyPurgeSteps() {
    bindSocialPurgeSteps();
    CGamePurgeSteps::bind("ShopDataManager::purgeInstance", &ShopDataManager::purgeInstance);
}
