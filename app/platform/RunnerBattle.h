#pragma once
// The headless runner's battle: a battle file (a start configuration, the description as the
// server sends it and its static data, as the golden battles keep them) started the way the
// player state starts a replay: the description loaded, then the battle scene as the new root.
#include <string>

class RunnerBattle {
public:
    // False, with the reason, when the file cannot be read or has no description.
    static bool start(const std::string& path, std::string* error);
    // Uninstalls the file's static data (the end of the run).
    static void stop();
};
