#include "platform/CCCommon.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <ctime>
#include <mutex>
#include <sys/time.h>

NS_CC_BEGIN

namespace {
std::atomic<LogLevel> g_level{LogLevel::Info};
std::atomic<LogSink> g_sink{nullptr};
std::atomic<unsigned (*)()> g_frames{nullptr};
std::mutex g_logMutex;

__attribute__((format(printf, 2, 0))) void vlog(LogLevel level, const char* fmt, va_list ap) {
    if (level < g_level.load()) return;
    char msg[4096];
    vsnprintf(msg, sizeof msg, fmt, ap);
    if (LogSink sink = g_sink.load()) {
        sink(level, msg);
        return;
    }
    timeval tv;
    gettimeofday(&tv, nullptr);
    tm local;
    localtime_r(&tv.tv_sec, &local);
    unsigned frame = 0;
    if (auto src = g_frames.load()) frame = src();
    std::lock_guard<std::mutex> lock(g_logMutex);
    fprintf(stderr, "%02d:%02d:%02d.%03d [%6u] %s\n", local.tm_hour, local.tm_min, local.tm_sec,
            int(tv.tv_usec / 1000), frame, msg);
}
}  // namespace

void CCLog(const char* pszFormat, ...) {
    va_list ap;
    va_start(ap, pszFormat);
    vlog(LogLevel::Info, pszFormat, ap);
    va_end(ap);
}

void CCLogLevel(LogLevel level, const char* pszFormat, ...) {
    va_list ap;
    va_start(ap, pszFormat);
    vlog(level, pszFormat, ap);
    va_end(ap);
}

void setLogLevel(LogLevel level) { g_level = level; }
LogLevel getLogLevel() { return g_level.load(); }
void setLogSink(LogSink sink) { g_sink = sink; }
void setLogFrameSource(unsigned (*frameSource)()) { g_frames = frameSource; }

void CCMessageBox(const char* pszMsg, const char* pszTitle) {
    CCLog("[message box] %s: %s", pszTitle ? pszTitle : "", pszMsg ? pszMsg : "");
}

NS_CC_END
