// The checking formatter: a format's conversions must match the arguments given.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <vector>

#include "gamedata/text/LocalizedFormat.h"
#include "platform/CCCommon.h"

// Pins down which formats are accepted, what text they give and that a refused one yields the
// fallback. A table holds hand-written cases, and a sweep compares accepted conversions with
// snprintf over combinations of flags, widths and precisions. The other tests cover null and long
// input, the logging of refusals through a temporary sink, and date patterns given to checkedTime.
USING_NS_CC;

namespace {

// The arguments differ in number and type from case to case, so each case hides them inside its
// own function and leaves only the format as a parameter.
struct FormatCase {
    const char* format;
    std::string (*run)(const char*);
    const char* expected;  // "FALLBACK" when the format must be refused
};

// The arguments are written inside the lambda, so it captures nothing and converts to a function
// pointer, and each keeps its own type: 9LL stays a long long and 5.0 a double. With no arguments
// the list is simply empty.
#define CASE(fmt, expected, ...)                                                                 \
    {                                                                                            \
        fmt, [](const char* f) { return checkedFormat(f, "FALLBACK", {__VA_ARGS__}); }, expected \
    }

const FormatCase kCases[] = {
    CASE("%d coins", "12 coins", 12),
    CASE("%s has %d/%d", "Ann has 3/5", "Ann", 3, 5),
    CASE("%05.1f%%", "003.5%", 3.5),
    CASE("%-4s|%4d|%x|%X|%o|%c", "ab  |   7|ff|FF|10|A", "ab", 7, 255, 255, 8, 65),
    CASE("%ld %lld %hd %hhd %u", "5 6 -1 -1 4294967295", 5, 6, 65535, 255, -1),
    CASE("%.2s", "ab", "abc"),
    CASE("%e", "1.500000e+00", 1.5),
    CASE("%i%%", "9%", 9LL),
    CASE("no conversions", "no conversions"),
    CASE("%s", "std string", std::string("std string")),
    // too many arguments
    CASE("%d", "FALLBACK", 1, 2),
    CASE("plain", "FALLBACK", 1),
    // too few
    CASE("%d and %d", "FALLBACK", 1),
    CASE("%s", "FALLBACK"),
    // wrong kinds
    CASE("%s", "FALLBACK", 5),
    CASE("%d", "FALLBACK", "five"),
    CASE("%f", "FALLBACK", 5),
    CASE("%d", "FALLBACK", 5.0),
    // never safe or unknown
    CASE("%n", "FALLBACK", 1),
    CASE("%p", "FALLBACK", 1),
    CASE("%*d", "FALLBACK", 3, 4),
    CASE("%.*s", "FALLBACK", 3, "abc"),
    CASE("%1$d", "FALLBACK", 1),
    CASE("%99999d", "FALLBACK", 1),
    CASE("%.99999f", "FALLBACK", 1.0),
    CASE("%", "FALLBACK"),
    CASE("50%", "FALLBACK"),
    CASE("%q", "FALLBACK", 1),
    CASE("%ls", "l ignored for s", "l ignored for s"),
    CASE("%#o|%#x|%#X|%#x", "010|0xff|0XFF|0", 8, 255, 255, 0),
    CASE("%.0d|%.3d|%05.2d|%-+5d|% d", "|007|   03|+7   | 7", 0, 7, 3, 7, 7),
    CASE("%'d", "1234567", 1234567),
    CASE("%d", "-2147483648", INT_MIN),
    CASE("%lld", "-9223372036854775808", LLONG_MIN),
    CASE("%u", "4294967295", UINT_MAX),
    CASE("%08.3f|%-8.1e|%+g", "-001.500|2.5e+00 |+0.25", -1.5, 2.5, 0.25),
    CASE("%05f|%5f", "  nan| -inf", NAN, -INFINITY),
    CASE("%a|%010a", "0x1p+0|0x00001p+0", 1.0, 1.0),
    CASE("%-5s|%5.1s|%05s", "ab   |    a|   ab", "ab", "ab", "ab"),
    CASE("[%c]", "[a]", 'a'),
};

TEST(CheckedFormat, Table) {
    for (const FormatCase& c : kCases) EXPECT_EQ(c.expected, c.run(c.format)) << c.format;
}

TEST(CheckedFormat, NullFormatAndLongOutput) {
    EXPECT_EQ("FALLBACK", checkedFormat(nullptr, "FALLBACK", {}));
    // With both the format and the fallback null the result is an empty string.
    EXPECT_EQ("", checkedFormat(nullptr, nullptr, {}));
    std::string longText(5000, 'x');
    // Results of 5,002 and 4,001 characters must come back whole. The width 4001 is still
    // accepted, while the table has 99999 refused.
    EXPECT_EQ("<" + longText + ">", checkedFormat("<%s>", "F", {longText}));
    EXPECT_EQ(std::string(4000, ' ') + "1", checkedFormat("%4001d", "F", {1}));
    // The kinds are checked in order: the same two arguments swapped no longer match.
    EXPECT_TRUE(formatMatches("%d %s", {1, "a"}));
    EXPECT_FALSE(formatMatches("%d %s", {"a", 1}));
}

// Every accepted conversion lays its value out as the C library does: each flag set, width and
// precision, over values at the edges of their kinds.
TEST(CheckedFormat, AgreesWithTheCLibrary) {
    // Twelve flag sets and seven width and precision fields make 84 prefixes. Each is tried with
    // 43 integer or character cases, 80 real ones and 3 texts, 10,584 comparisons in all.
    const std::vector<std::string> flagSets = {"", "-", "+", " ", "#", "0", "-0", "+0", " 0", "#0", "-+#", "+ "};
    const std::vector<std::string> fields = {"", "1", "9", ".0", ".3", "7.2", "12.5"};
    const int ints[] = {0, 1, -1, 255, 4096, INT_MIN, INT_MAX};
    const double reals[] = {0.0, -0.0, 1.5, -2.25, 1e-7, 123456.789, 1e300, NAN, INFINITY, -INFINITY};
    const char* texts[] = {"", "a", "abcdef"};
    // The longest result is 1e300 through %f: 301 digits, a point, up to six decimals, a sign and
    // the two brackets, which fits in 512.
    char expected[512];
    for (const std::string& flags : flagSets) {
        for (const std::string& field : fields) {
            const std::string base = "<%" + flags + field;
            // A std::string and not a bare literal, because a range-for over a literal would also
            // visit its terminating zero.
            for (char conv : std::string("diuoxXc")) {
                const std::string format = base + conv + ">";
                for (int v : ints) {
                    if (conv == 'c') {
                        // A zero character would end the expected text early, and values above 127
                        // are not plain ASCII. Of the values in ints only 1 is left.
                        if (v < 1 || v > 127) continue;
                        std::snprintf(expected, sizeof expected, format.c_str(), v);
                    } else if (conv == 'd' || conv == 'i') {
                        std::snprintf(expected, sizeof expected, format.c_str(), v);
                    } else {
                        // The C library needs an unsigned argument here, while checkedFormat is
                        // given the int and must convert it itself: -1 through %u gives
                        // 4294967295.
                        std::snprintf(expected, sizeof expected, format.c_str(), static_cast<unsigned>(v));
                    }
                    EXPECT_EQ(expected, checkedFormat(format.c_str(), "F", {v})) << format << " " << v;
                }
            }
            for (char conv : std::string("fFeEgGaA")) {
                const std::string format = base + conv + ">";
                for (double v : reals) {
                    std::snprintf(expected, sizeof expected, format.c_str(), v);
                    EXPECT_EQ(expected, checkedFormat(format.c_str(), "F", {v})) << format << " " << v;
                }
            }
            const std::string format = base + "s>";
            for (const char* v : texts) {
                std::snprintf(expected, sizeof expected, format.c_str(), v);
                EXPECT_EQ(expected, checkedFormat(format.c_str(), "F", {v})) << format << " " << v;
            }
        }
    }
}

// A function-local static, so the sink lambda can reach the lines without capturing anything.
std::vector<std::string>& logged() {
    static std::vector<std::string> lines;
    return lines;
}

// A refused text is logged once, however often it is shown; each other refused text once more.
TEST(CheckedFormat, RefusedTextLoggedOnce) {
    logged().clear();
    setLogSink([](LogLevel, const std::string& line) { logged().push_back(line); });
    // An int never fits %s, so all three calls are refused and return the key. The argument
    // changes each time, which shows that its value does not make the text a new one.
    for (int i = 0; i < 3; ++i) EXPECT_EQ("once.key", checkedFormat("logged once %s", "once.key", {i}));
    EXPECT_EQ("1 fits", checkedFormat("%d fits", "fits.key", {1}));
    EXPECT_EQ("other.key", checkedFormat("logged once %n", "other.key", {1}));
    // Cleared before the ASSERT below, which returns from the test when it fails and would leave
    // the sink installed.
    setLogSink(nullptr);
    // One line for the three repeated refusals, none for the text that fits and one for the %n
    // text. The size must hold before the lines are indexed.
    ASSERT_EQ(2u, logged().size());
    EXPECT_NE(std::string::npos, logged()[0].find("logged once %s"));
    EXPECT_NE(std::string::npos, logged()[0].find("once.key"));
    EXPECT_NE(std::string::npos, logged()[1].find("other.key"));
}

// A time pattern from the texts: plain conversions only, the result bounded.
TEST(CheckedFormat, TimePattern) {
    std::tm t{};
    // tm_year counts from 1900 and tm_mon from 0, so this is 7 March 2014, 09:05:30.
    t.tm_year = 2014 - 1900, t.tm_mon = 2, t.tm_mday = 7, t.tm_hour = 9, t.tm_min = 5, t.tm_sec = 30;
    // The last two cases mark the limit: a text of exactly kMaxTimeText characters passes, while
    // kMaxTimeText - 3 characters plus a four-digit year come to one too many and are refused.
    const struct {
        std::string pattern;
        std::string expected;
    } cases[] = {
        {"%Y-%m-%d %H:%M:%S", "2014-03-07 09:05:30"},
        {"%m月%d日%H:%M", "03月07日09:05"},
        {"100%% %y", "100% 14"},
        {"plain", "plain"},
        {"%s", "FALLBACK"},          // seconds since the epoch: not a field of a date
        {"%-d", "FALLBACK"},         // flags and widths are not taken
        {"%10Y", "FALLBACK"},
        {"%Ey", "FALLBACK"},
        {"%", "FALLBACK"},
        {"%n", "FALLBACK"},
        {std::string(kMaxTimeText, 'x'), std::string(kMaxTimeText, 'x')},
        {std::string(kMaxTimeText - 3, 'x') + "%Y", "FALLBACK"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.expected, checkedTime(c.pattern.c_str(), "FALLBACK", t)) << c.pattern;
    EXPECT_EQ("FALLBACK", checkedTime(nullptr, "FALLBACK", t));
}

}  // namespace
