/*
 * Crashes a forked child in four ways and checks, from the parent, the files the crash reporter
 * leaves behind. Each row of the case table sets the child's time zone and its way to die; the
 * child points the writable path at the fixture's temporary folder, installs the reporter and
 * crashes, and the parent then takes the report apart from top to bottom. The report repeats the
 * marker's text after its heading, then gives a call stack for an exception or signal frames for a
 * signal. Two plain tests check signal names and time stamps without a crash.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <stdexcept>

#include "support/AppTestSupport.h"
#include "app/platform/CrashReporter.h"
#include "device/DeviceInfo.h"

USING_NS_CC;

namespace {

// A file that can't be opened gives an empty string, so its absence shows up as a failed
// comparison in the test.
std::string readFile(const std::string& path) {
    std::ifstream f(path);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// Kept out of line so the crash happens in a frame of its own. UBSan's null check would stop the
// process before the signal this test is about; only here is it left out.
__attribute__((noinline, no_sanitize("null"))) void writeThroughNull() {
    // volatile keeps the compiler from dropping the store, which would leave no fault to report.
    volatile int* p = nullptr;
    *p = 1;
}

__attribute__((noinline)) void throwUncaught() {
    throw std::runtime_error("boom in the loop");
}

// An exception escaping a noexcept frame reaches the terminate handler, as one escaping the loop does.
__attribute__((noinline)) void throwPastNoexcept() noexcept {
    throwUncaught();
}

// tz is in POSIX form, where the sign is reversed: UTC-8 is eight hours ahead of UTC. signalFrames
// tells which part of the report is filled: the signal frames if true, the call stack if false,
// with (null) in the other.
struct CrashCase {
    const char* what;
    void (*crash)();
    const char* tz;
    int signal;  // that ends the process
    const char* name;
    const char* reason;
    bool signalFrames;
    const char* zone;
};

const CrashCase kCases[] = {
    {"segv", writeThroughNull, "UTC-8", SIGSEGV, "Uncaught Signal Exception",
     "Signal SIGSEGV(11) was raised.\n", true, " GMT+0800"},
    {"bus", [] { raise(SIGBUS); }, "UTC+5", SIGBUS, "Uncaught Signal Exception",
     "Signal SIGBUS(7) was raised.\n", true, " GMT+0800"},
    {"abort", [] { std::abort(); }, "UTC0", SIGABRT, "Uncaught Signal Exception",
     "Signal SIGABRT(6) was raised.\n", true, " GMT+0800"},
    {"exception", throwPastNoexcept, "UTC-8", SIGABRT, "std::runtime_error", "boom in the loop", false,
     " GMT+0800"},
};

class CrashReporterTest : public ::testing::TestWithParam<CrashCase> {
protected:
    void TearDown() override { CCFileUtils::purgeFileUtils(); }
    TempDir dir;
};

TEST_P(CrashReporterTest, ACrashInAChildLeavesAReportAndAMarker) {
    const CrashCase& c = GetParam();
    // The fast style forks without running the binary again, so the child writes into this
    // fixture's dir, while its TZ and handlers stay out of the parent.
    GTEST_FLAG_SET(death_test_style, "fast");
    EXPECT_EXIT(
        {
            setenv("TZ", c.tz, 1);
            tzset();
            CCFileUtils::sharedFileUtils()->setWritablePath(dir.path());
            DeviceInfo::getInstance()->setDeviceId("0A1B2C3D-0000-4000-8000-00000000CAFE");
            installCrashReporter();
            c.crash();
            std::exit(0);
        },
        ::testing::KilledBySignal(c.signal), "");

    std::string folder = dir.path() + "Caches/";
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder)) names.push_back(e.path().filename());
    // Directory order is unspecified; sorted, exception_ comes before flag_, so names[0] is the
    // report and names[1] the marker.
    std::sort(names.begin(), names.end());
    ASSERT_EQ(names.size(), 2u) << c.what;
    std::smatch m;
    ASSERT_TRUE(std::regex_match(names[0], m, std::regex(R"(exception_(\d{8}_\d{6})\.log)"))) << names[0];
    // In a stamp such as 20261231_235959 the date fills positions 0 to 7 and the time starts at 9,
    // past the underscore; the pattern below cuts it there.
    std::string stamp = m[1];
    EXPECT_EQ(names[1], "flag_" + stamp + ".log");

    std::string marker = readFile(folder + names[1]);
    std::string report = readFile(folder + names[0]);
    const std::string head = "=============Exception Report=============\n";
    ASSERT_EQ(report.rfind(head, 0), 0u);
    EXPECT_EQ(report.substr(head.size(), marker.size()), marker);

    // UDID, time, app, device and system lines, in that order.
    std::regex facts(std::string("UDID:0A1B2C3D-0000-4000-8000-00000000CAFE\n") +
                     "Time : " + stamp.substr(0, 4) + "-" + stamp.substr(4, 2) + "-" + stamp.substr(6, 2) +
                     " " + stamp.substr(9, 2) + ":" + stamp.substr(11, 2) + ":" + stamp.substr(13, 2) +
                     std::regex_replace(c.zone, std::regex(R"(\+)"), R"(\+)") +
                     "\nApp : qor [^\n]+\\([^\n]+\\)\nDevice : [^\n]+\nOS Version : [^ \n]+ [^\n]+\n");
    EXPECT_TRUE(std::regex_match(marker, facts)) << marker;

    std::string rest = report.substr(head.size() + marker.size());
    std::string top =
        std::string("==========\nName : ") + c.name + "\nReason : " + c.reason + "\nCallStackSymbols:\n\n";
    ASSERT_EQ(rest.rfind(top, 0), 0u) << rest;
    size_t info = rest.find("\n\nSignalInfo:\n\n");
    ASSERT_NE(info, std::string::npos);
    std::string stack = rest.substr(top.size(), info - top.size());
    // 15 is the length of the separator found above: two newlines, the eleven characters of
    // "SignalInfo:" and two more newlines.
    std::string frames = rest.substr(info + 15);
    if (c.signalFrames) {
        EXPECT_EQ(stack, "(null)");
        size_t lines = std::count(frames.begin(), frames.end(), '\n');
        EXPECT_GE(lines, 1u);
        EXPECT_LE(lines, 10u);
    } else {
        EXPECT_EQ(frames, "(null)");
        EXPECT_NE(stack.find("test_app"), std::string::npos) << stack;
    }
}

INSTANTIATE_TEST_SUITE_P(Crashes, CrashReporterTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.what); });

TEST(CrashNames, SignalNamesAreThisPlatformsOwn) {
    EXPECT_STREQ(crashSignalName(SIGBUS), "SIGBUS");
    EXPECT_STREQ(crashSignalName(SIGPIPE), "SIGPIPE");
    EXPECT_STREQ(crashSignalName(10), "UNKNOWN");  // SIGUSR1 here, not a bus error
    EXPECT_STREQ(crashSignalName(SIGTERM), "UNKNOWN");
}

// The offset, in seconds, is added before the date is split up: 1798772400 is 03:00 on 1 January
// 2027 in UTC, and five hours less gives 22:00 on 31 December 2026.
TEST(CrashNames, StampsUseTheCalendarYearAndTheLocalOffset) {
    const long kPlus8 = 8 * 3600, kMinus5 = -5 * 3600;
    struct Case {
        time_t utc;
        long offset;
        const char* stamp;
        const char* line;
    };
    const Case cases[] = {
        // The last days of December stay in their own year in both the name and the line.
        {1798559999, kPlus8, "20261229_235959", "2026-12-29 23:59:59 GMT+0800"},
        {1798732799, kPlus8, "20261231_235959", "2026-12-31 23:59:59 GMT+0800"},
        {1798772400, kMinus5, "20261231_220000", "2026-12-31 22:00:00 GMT+0800"},
        {951782400, 0, "20000229_000000", "2000-02-29 00:00:00 GMT+0800"},
        {1700000000, 5 * 3600 + 1800, "20231115_034320", "2023-11-15 03:43:20 GMT+0800"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(crashFileStamp(c.utc, c.offset), c.stamp);
        EXPECT_EQ(crashTimeLine(c.utc, c.offset), c.line);
    }
}

}  // namespace
