#pragma once
// The headless client's settings file: "key = value" lines, '#' comments. Each key sets one of the
// client's settings (server addresses and keys, the reachability host, fonts, the log level).
// Values are never written to the log; unknown keys and bad lines are reported by line number.
#include <string>
#include <vector>

class RunnerSettings {
public:
    // Applies the settings of the text; the problems found go to problems (the rest still apply).
    static void apply(const std::string& text, std::vector<std::string>* problems);
    // The log level for a name (debug, info, warning, error, none); false when it is none of them.
    static bool logLevelFromName(const std::string& name, int* level);
};
