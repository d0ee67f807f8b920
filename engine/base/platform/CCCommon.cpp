/*
 * Formats printf-style messages into a stack buffer and passes them to an installed sink or,
 * stamped with time and frame, to standard error. CCLog, CCLogLevel and CCMessageBox all end in
 * vlog, which first drops messages below the current level. The level, sink and frame source are
 * atomics, so they can be swapped while other threads log; the mutex covers just the write to
 * standard error.
 */
#include "platform/CCCommon.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <mutex>
#include <sys/time.h>

NS_CC_BEGIN

namespace {
std::atomic<LogLevel> g_level{LogLevel::Info};
std::atomic<LogSink> g_sink{nullptr};
std::atomic<unsigned (*)()> g_frames{nullptr};
std::mutex g_logMutex;

// The clock's hours, minutes and seconds, worked out once a second per thread.
struct LocalSecond {
    // No current time equals -1, so a thread's first call fills its cache.
    time_t second = -1;
    int hour = 0, minute = 0, sec = 0;
};

// The result refers to the calling thread's own copy, which its next call may overwrite.
const LocalSecond& localSecond(time_t now) {
    thread_local LocalSecond cached;
    if (cached.second != now) {
        tm local;
        localtime_r(&now, &local);
        cached = {now, local.tm_hour, local.tm_min, local.tm_sec};
    }
    return cached;
}

// value in decimal, padded on the left with pad to width characters (printf's "%0Nu" or "%Nu").
char* putNumber(char* out, unsigned value, int width, char pad) {
    // Ten digits are enough for the largest 32-bit value, 4294967295.
    char digits[10];
    int n = 0;
    // Digits are produced last first and reversed below. With width 2 and pad '0', 7 becomes 07;
    // zero still gives one digit.
    do {
        digits[n++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value);
    for (int i = n; i < width; ++i) *out++ = pad;
    while (n) *out++ = digits[--n];
    return out;
}

__attribute__((format(printf, 2, 0))) void vlog(LogLevel level, const char* fmt, va_list ap) {
    if (level < g_level.load()) return;
    // "HH:MM:SS.mmm [frame] message" and its line end, made in one buffer and written at once;
    // a message is cut at 4095 bytes.
    constexpr size_t kPrefix = 32, kMessage = 4096;
    char line[kPrefix + kMessage + 1];
    // The message starts 32 bytes in, so the prefix can be copied directly in front of it. The
    // longest prefix, with a ten-digit frame number, takes 26 bytes.
    char* msg = line + kPrefix;
    if (vsnprintf(msg, kMessage, fmt, ap) < 0) msg[0] = '\0';
    size_t length = strlen(msg);
    // A sink gets the bare message, without stamp or line end, and is called without the log
    // mutex.
    if (LogSink sink = g_sink.load()) {
        sink(level, msg);
        return;
    }
    timeval tv;
    gettimeofday(&tv, nullptr);
    const LocalSecond& local = localSecond(tv.tv_sec);
    unsigned frame = 0;
    if (auto src = g_frames.load()) frame = src();
    char prefix[kPrefix];
    char* end = prefix;
    end = putNumber(end, local.hour, 2, '0');
    *end++ = ':';
    end = putNumber(end, local.minute, 2, '0');
    *end++ = ':';
    end = putNumber(end, local.sec, 2, '0');
    *end++ = '.';
    end = putNumber(end, static_cast<unsigned>(tv.tv_usec / 1000), 3, '0');
    *end++ = ' ';
    *end++ = '[';
    end = putNumber(end, frame, 6, ' ');
    *end++ = ']';
    *end++ = ' ';
    size_t prefixLength = static_cast<size_t>(end - prefix);
    char* start = msg - prefixLength;
    memcpy(start, prefix, prefixLength);
    // The line end takes the place of the terminating NUL; fwrite goes by length and needs none.
    msg[length] = '\n';
    std::lock_guard<std::mutex> lock(g_logMutex);
    fwrite(start, 1, prefixLength + length + 1, stderr);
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
