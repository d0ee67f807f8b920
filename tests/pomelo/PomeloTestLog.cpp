/*
 * Collects formatted log lines in one list for the whole process, guarded by a mutex so that
 * several threads may log. Tests search the list or take a copy, and clear it before the part they
 * check.
 */
#include "PomeloTestLog.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace pomelo_test {
namespace {
std::mutex g_mutex;
std::vector<std::string> g_lines;
}  // namespace

void captureLog(int level, const char* fmt, ...) {
    // Longer lines are cut to 2047 characters.
    char buf[2048];
    va_list ap;
    va_start(ap, fmt);
    vsnprintf(buf, sizeof(buf), fmt, ap);
    va_end(ap);
    std::lock_guard<std::mutex> lock(g_mutex);
    g_lines.emplace_back(buf);
    if (echoLog()) fprintf(stderr, "[pc %d] %s\n", level, buf);
}

std::vector<std::string> logLines() {
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_lines;
}

bool logContains(const std::string& text) {
    std::lock_guard<std::mutex> lock(g_mutex);
    for (const auto& l : g_lines)
        if (l.find(text) != std::string::npos) return true;
    return false;
}

void clearLog() {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_lines.clear();
}

bool echoLog() {
    // The environment is read once, on the first call; later changes have no effect.
    static const bool on = getenv("POMELO_TEST_LOG") != nullptr;
    return on;
}

}  // namespace pomelo_test
