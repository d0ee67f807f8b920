/*
 * Binds the player's purge steps first, then HomeData's two under their own names.
 */
#include "home/HomePurgeSteps.h"

#include "gamedata/CGamePurgeSteps.h"
#include "home/HomeData.h"
#include "player/PlayerSeams.h"

void bindHomePurgeSteps() {
    bindPlayerPurgeSteps();
    CGamePurgeSteps::bind("HomeData::destroyInstance", &HomeData::destroyInstance);
    CGamePurgeSteps::bind("HomeData::purge", &HomeData::purge);
}
