// The log's lines on standard error: "HH:MM:SS.mmm [frame] message", one whole line per call.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "platform/CCCommon.h"

using namespace cocos2d;

namespace {

// Captures standard error around log calls and checks the format of the lines, the cutting of long
// messages and the level filter. Both tests go through loggedLines(), which stores the frame
// number here because the log asks for it through a plain function that takes no arguments.
unsigned g_frame = 0;
unsigned currentFrame() { return g_frame; }

// The lines CCLogLevel writes while fn runs, with the frame source and level put back after.
template <class Fn>
std::string loggedLines(unsigned frame, Fn fn) {
    g_frame = frame;
    LogLevel level = getLogLevel();
    setLogLevel(LogLevel::Info);
    // With no sink set the lines go to standard error, where the capture finds them.
    setLogSink(nullptr);
    setLogFrameSource(currentFrame);
    testing::internal::CaptureStderr();
    fn();
    std::string out = testing::internal::GetCapturedStderr();
    setLogFrameSource(nullptr);
    setLogLevel(level);
    return out;
}

}  // namespace

TEST(LogTest, EachLineHasTheClockTheFrameAndTheMessage) {
    const struct {
        unsigned frame;
        // The number is padded to six places, and a longer one widens the field instead of being
        // cut.
        const char* framePart;
    } cases[] = {{0, "[     0]"}, {7, "[     7]"}, {123456, "[123456]"}, {4294967295u, "[4294967295]"}};
    for (const auto& c : cases) {
        std::string out = loggedLines(c.frame, [] { CCLogLevel(LogLevel::Info, "battle: side %d casts %s", 1, "a skill"); });
        std::regex line("^[0-2][0-9]:[0-5][0-9]:[0-6][0-9]\\.[0-9]{3} (\\[ *[0-9]+\\]) battle: side 1 casts a skill\n$");
        std::smatch m;
        // The pattern has to match the whole output, so a second line or a missing newline fails
        // too.
        ASSERT_TRUE(std::regex_match(out, m, line)) << out;
        EXPECT_EQ(m[1].str(), c.framePart);
    }
}

TEST(LogTest, LongMessagesAreCutAndLowerLevelsLeftOut) {
    std::string longText(5000, 'x');
    std::string out = loggedLines(3, [&] {
        CCLogLevel(LogLevel::Debug, "not written");
        CCLogLevel(LogLevel::Warning, "%s", longText.c_str());
        CCLog("after");
    });
    size_t firstEnd = out.find('\n');
    ASSERT_NE(firstEnd, std::string::npos);
    std::string first = out.substr(0, firstEnd);
    EXPECT_EQ(first.find("not written"), std::string::npos);
    // Of the 5000 characters 4095 are kept. The search for "] " skips the clock and frame.
    EXPECT_EQ(first.substr(first.find("] ") + 2), std::string(4095, 'x'));
    // The cut line still ends in a newline, so the next message starts on its own line.
    EXPECT_NE(out.find("[     3] after\n", firstEnd), std::string::npos) << out;
}
