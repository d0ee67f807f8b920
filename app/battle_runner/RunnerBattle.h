#pragma once
// The headless runner's battle: a battle file (a start configuration, the description as the
// server sends it and its static data, as the golden battles keep them) started through the
// player state's replay start: the description is written as a battle record, as the record
// list would hand it over, and the replay start reads it back and shows the battle scene. As the
// player's own battle it is a stage battle instead: its result is reported to the game server.
#include <string>

struct BattleCase;

class RunnerBattle {
public:
    // False, with the reason, when the file cannot be read or has no description.
    static bool start(const std::string& path, std::string* error, bool asReplay = true);
    // Prints the battle's hash, frame count and result as it handed over, or that it never did.
    static void report();
    // Uninstalls the file's static data (the end of the run).
    static void stop();
    // The record of the battle the loaded description sets up, before any command: written from
    // a battle state built without a view, which is gone again afterwards.
    static std::string recordOfLoadedDescription();
    // The record of the case's battle played to its end without a view, as the battle's result
    // would send it; false, with the reason, when the battle cannot be set up. The case's static
    // data is uninstalled afterwards.
    static bool recordOfPlayedBattle(const BattleCase& c, std::string& record, std::string* error);
};
