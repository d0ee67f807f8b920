/*
 * Binds the shop manager's purge function under its name, after the social steps are bound.
 */
#include "economy/EconomyPurgeSteps.h"

#include "economy/ShopDataManager.h"
#include "gamedata/CGamePurgeSteps.h"
#include "social/SocialSeams.h"

void bindEconomyPurgeSteps() {
    bindSocialPurgeSteps();
    CGamePurgeSteps::bind("ShopDataManager::purgeInstance", &ShopDataManager::purgeInstance);
}
