#include "app/platform/CrashReporter.h"

#include <cxxabi.h>
#include <execinfo.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <exception>
#include <typeinfo>

#include "device/DeviceInfo.h"
#include "cocos2d.h"

USING_NS_CC;

namespace {

struct HandledSignal {
    int number;
    const char* name;
};

const HandledSignal kSignals[] = {{SIGABRT, "SIGABRT"}, {SIGILL, "SIGILL"}, {SIGSEGV, "SIGSEGV"},
                                  {SIGFPE, "SIGFPE"},   {SIGBUS, "SIGBUS"}, {SIGPIPE, "SIGPIPE"}};

// A burst of signals gets at most this many handler runs.
constexpr int kMaxSignalRuns = 10;
constexpr int kMaxFrames = 128;
constexpr int kReportedSignalFrames = 10;
// handleSignal's own frame and the kernel's signal trampoline.
constexpr int kHandlerFrames = 2;

std::atomic<int> s_signalCount{0};
std::terminate_handler s_previousTerminate = nullptr;

// Everything the handlers need, captured at install time so they only copy and write.
char s_folder[1024];
char s_appLine[256];
long s_utcOffset = 0;
char s_altStack[256 * 1024];

// Appends to a fixed buffer without allocating; text past the end is cut.
struct Text {
    char buf[4096];
    size_t len = 0;

    Text& add(const char* s) {
        if (!s) s = "(null)";
        while (*s && len + 1 < sizeof buf) buf[len++] = *s++;
        buf[len] = '\0';
        return *this;
    }
    Text& num(long v, int width = 0) {
        char tmp[24];
        int n = 0;
        bool neg = v < 0;
        unsigned long u = neg ? 0UL - static_cast<unsigned long>(v) : static_cast<unsigned long>(v);
        do {
            tmp[n++] = char('0' + u % 10);
            u /= 10;
        } while (u && n < 20);
        while (n < width && n < 20) tmp[n++] = '0';
        if (neg) tmp[n++] = '-';
        char out[24];
        for (int i = 0; i < n; ++i) out[i] = tmp[n - 1 - i];
        out[n] = '\0';
        return add(out);
    }
};

struct Civil {
    long year;
    int month, day, hour, minute, second;
};

// Calendar date of a count of seconds, without the C library's time-zone machinery (which may
// lock or allocate inside a handler).
Civil civilFrom(time_t when, long utcOffset) {
    long long t = static_cast<long long>(when) + utcOffset;
    long long days = t >= 0 ? t / 86400 : -((-t + 86399) / 86400);
    long long secs = t - days * 86400;
    days += 719468;
    long long era = (days >= 0 ? days : days - 146096) / 146097;
    long long doe = days - era * 146097;
    long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    long long mp = (5 * doy + 2) / 153;
    Civil c;
    c.day = int(doy - (153 * mp + 2) / 5 + 1);
    c.month = int(mp < 10 ? mp + 3 : mp - 9);
    c.year = long(yoe + era * 400 + (c.month <= 2 ? 1 : 0));
    c.hour = int(secs / 3600);
    c.minute = int(secs / 60 % 60);
    c.second = int(secs % 60);
    return c;
}

void addStamp(Text& t, time_t when, long off) {
    Civil c = civilFrom(when, off);
    t.num(c.year, 4).num(c.month, 2).num(c.day, 2).add("_").num(c.hour, 2).num(c.minute, 2).num(c.second, 2);
}

void addTimeLine(Text& t, time_t when, long off) {
    Civil c = civilFrom(when, off);
    t.num(c.year, 4).add("-").num(c.month, 2).add("-").num(c.day, 2).add(" ");
    t.num(c.hour, 2).add(":").num(c.minute, 2).add(":").num(c.second, 2);
    // The report format has always ended the time line with this zone text, whatever the
    // device's own zone; readers of the reports rely on it.
    t.add(" GMT+0800");
}

long localUtcOffset(time_t when) {
    tm local;
    if (!localtime_r(&when, &local)) return 0;
    return local.tm_gmtoff;
}

// UDID, time and device lines: the marker's whole content and the report's head.
void addFacts(Text& t, time_t when) {
    const char* id = DeviceInfo::crashSafeDeviceId();
    t.add("UDID:").add(id[0] ? id : "(null)").add("\n");
    t.add("Time : ");
    addTimeLine(t, when, s_utcOffset);
    t.add("\n").add(s_appLine);
}

void writeAll(int fd, const char* data, size_t len) {
    while (len > 0) {
        ssize_t n = write(fd, data, len);
        if (n <= 0) return;
        data += n;
        len -= size_t(n);
    }
}

// Writes beside the target and renames over it, so a collector never reads half a file.
// `frames` (may be null) are appended after `body`, one symbol a line.
void writeCrashFile(const char* prefix, const char* stamp, const Text& body, void* const* frames, int count,
                    const char* tail) {
    Text path, tmp;
    path.add(s_folder).add(prefix).add(stamp).add(".log");
    tmp.add(path.buf).add(".tmp");
    int fd = open(tmp.buf, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return;
    writeAll(fd, body.buf, body.len);
    if (frames && count > 0) backtrace_symbols_fd(frames, count, fd);
    if (tail) writeAll(fd, tail, std::strlen(tail));
    fsync(fd);
    close(fd);
    rename(tmp.buf, path.buf);
}

void restoreDefaults() {
    std::set_terminate(s_previousTerminate);
    for (const HandledSignal& s : kSignals) {
        struct sigaction sa;
        std::memset(&sa, 0, sizeof sa);
        sa.sa_handler = SIG_DFL;
        sigemptyset(&sa.sa_mask);
        sigaction(s.number, &sa, nullptr);
    }
}

// name/reason/call stack/signal info: either list may be missing, printed as the platform
// prints a missing object.
void writeReports(const char* name, const char* reason, void* const* stack, int stackCount,
                  void* const* signalFrames, int signalCount) {
    time_t now = time(nullptr);
    Text stamp;
    addStamp(stamp, now, s_utcOffset);

    Text marker;
    addFacts(marker, now);
    writeCrashFile("flag_", stamp.buf, marker, nullptr, 0, nullptr);

    Text report;
    report.add("=============Exception Report=============\n");
    addFacts(report, now);
    report.add("==========\nName : ").add(name).add("\nReason : ").add(reason);
    report.add("\nCallStackSymbols:\n\n");
    // Frames are written one symbol a line straight to the file; the text after them starts with a
    // single line break to join them as lines.
    if (stackCount > 0) {
        writeCrashFile("exception_", stamp.buf, report, stack, stackCount, "\nSignalInfo:\n\n(null)");
        return;
    }
    report.add("(null)\n\nSignalInfo:\n\n");
    if (signalCount > 0)
        writeCrashFile("exception_", stamp.buf, report, signalFrames, signalCount, nullptr);
    else
        writeCrashFile("exception_", stamp.buf, report.add("(null)"), nullptr, 0, nullptr);
}

}  // namespace

const char* crashSignalName(int signal) {
    for (const HandledSignal& s : kSignals)
        if (s.number == signal) return s.name;
    return "UNKNOWN";
}

std::string crashFileStamp(time_t when, long utcOffset) {
    Text t;
    addStamp(t, when, utcOffset);
    return t.buf;
}

std::string crashTimeLine(time_t when, long utcOffset) {
    Text t;
    addTimeLine(t, when, utcOffset);
    return t.buf;
}

std::string getCrashReportFolder() {
    return CCFileUtils::sharedFileUtils()->getWritablePath() + "Caches/";
}

void installCrashReporter() {
    std::string folder = getCrashReportFolder();
    CCFileUtils::sharedFileUtils()->createDirectory(folder);
    std::snprintf(s_folder, sizeof s_folder, "%s", folder.c_str());
    std::snprintf(s_appLine, sizeof s_appLine, "App : %s %s(%s)\nDevice : %s\nOS Version : %s\n", "qor",
                  getBundleShortVersion(), getBundleShortVersion(), getDeviceModelName(),
                  getSystemVersionString());
    s_utcOffset = localUtcOffset(time(nullptr));
    s_signalCount = 0;

    // The first backtrace loads the unwinder; done here, not in a handler.
    void* warm[2];
    backtrace(warm, 2);

    // A stack of its own, so that a stack overflow is still reported.
    stack_t ss;
    std::memset(&ss, 0, sizeof ss);
    ss.ss_sp = s_altStack;
    ss.ss_size = sizeof s_altStack;
    sigaltstack(&ss, nullptr);

    s_previousTerminate = std::set_terminate(handleUncaughtException);
    if (s_previousTerminate == handleUncaughtException) s_previousTerminate = nullptr;
    for (const HandledSignal& s : kSignals) {
        struct sigaction sa;
        std::memset(&sa, 0, sizeof sa);
        sa.sa_handler = handleSignal;
        sigemptyset(&sa.sa_mask);
        sa.sa_flags = SA_ONSTACK;
        sigaction(s.number, &sa, nullptr);
    }
}

__attribute__((noinline)) void handleSignal(int signal) {
    if (s_signalCount.fetch_add(1) + 1 > kMaxSignalRuns) return;
    void* frames[kMaxFrames];
    int count = backtrace(frames, kMaxFrames);
    int first = count > kHandlerFrames ? kHandlerFrames : count;
    int shown = count - first < kReportedSignalFrames ? count - first : kReportedSignalFrames;

    Text reason;
    reason.add("Signal ").add(crashSignalName(signal)).add("(").num(signal).add(") was raised.\n");
    writeReports("Uncaught Signal Exception", reason.buf, nullptr, 0, frames + first, shown);

    restoreDefaults();
    kill(getpid(), signal);
}

void handleUncaughtException() {
    static std::atomic<bool> running{false};
    if (running.exchange(true)) std::abort();

    void* frames[kMaxFrames];
    int count = backtrace(frames, kMaxFrames);

    std::string name = "(null)", reason = "(null)";
    if (std::type_info* type = abi::__cxa_current_exception_type()) {
        int status = 0;
        char* demangled = abi::__cxa_demangle(type->name(), nullptr, nullptr, &status);
        name = status == 0 && demangled ? demangled : type->name();
        std::free(demangled);
        try {
            throw;
        } catch (const std::exception& e) {
            reason = e.what();
        } catch (...) {
        }
    }
    // Outside a handler the local zone can be read afresh (it may have changed since launch).
    s_utcOffset = localUtcOffset(time(nullptr));
    writeReports(name.c_str(), reason.c_str(), frames, count, nullptr, 0);

    std::terminate_handler previous = s_previousTerminate;
    restoreDefaults();
    if (previous) previous();
    std::abort();
}
