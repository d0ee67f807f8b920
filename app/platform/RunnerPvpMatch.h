#pragma once
// The headless runner's real-time match: the client logs in as the given publisher account, as
// the game's start screen does (a player without a role registers one under that name), then
// enters the PvP server as that player with a fixed line-up of the sample heroes (as the arena
// would hand it over), pairs with whoever else waits, and plays the battle the match starts. At
// the end of the run it writes what the two clients of a match can compare: the battle's hash and
// its commands in the host's numbering, and the battle record.
#include <string>

class RunnerPvpMatch {
public:
    // False, with the reason, when the account name is unusable or the PvP gate is unset.
    static bool start(const std::string& account, std::string* error);
    // The match's lines ("pvp match: ..."), written to standard output; nothing without a match.
    static void report();
};
