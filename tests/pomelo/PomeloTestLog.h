// Captures the library's log lines so tests can look for the ones that matter.
#pragma once

#include <mutex>
#include <string>
#include <vector>

namespace pomelo_test {

void captureLog(int level, const char* fmt, ...);
std::vector<std::string> logLines();
bool logContains(const std::string& text);
void clearLog();
// Echo captured lines to stderr (POMELO_TEST_LOG=1) when a test needs a closer look.
bool echoLog();

}  // namespace pomelo_test
