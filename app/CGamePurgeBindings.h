#pragma once
// The operations of the static data's purge steps in this build: the client's managers.
#include "gamedata/CGamePurgeSteps.h"

CGamePurgeSteps::Binder& clientPurgeBinder();
