#pragma once
// The player's state as the screen holds it, printed once at the end of a headless run as one
// line "player-state JSON" for the run's checks: coins, gems, dust, energy, corps coins, VIP,
// the stacks by item type and static id, the cards by card id with hero and level, the
// equipment and weapons, the dungeon levels fought with their ranks, and the tasks claimed since
// the login and those offered for claiming. Nothing is printed before a login has filled the
// player's state.
#include <string>

// The line's JSON, or empty when no player is logged in.
std::string playerStateJson();
void printPlayerState();
