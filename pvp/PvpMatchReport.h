#pragma once
// What two clients of one match can compare once it is over: the battle seen from the host's
// side. The guest's battle has the two sides the other way round, so its sides and commands are
// turned back before they are hashed or listed.
#include <cstdint>
#include <string>
#include <vector>

#include "battle/BattleCommand.h"

// The executed commands of the current battle with sides as the host numbers them.
std::vector<BattleCommand> pvpHostSideCommands();
// A hash of the current battle's state in the host's numbering: frame, timer, random generator,
// both commanders and every hero's identity, place, state and hit points. 0 without a battle.
uint64_t pvpHostSideHash();
