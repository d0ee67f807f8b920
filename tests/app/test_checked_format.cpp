// The checking formatter: a format's conversions must match the arguments given.
#include <gtest/gtest.h>

#include "gamedata/text/LocalizedFormat.h"

namespace {

// The arguments differ in number and type from row to row, so each row carries them inside a
// function that takes only the format.
struct FormatCase {
    const char* format;
    std::string (*run)(const char*);
    const char* expected;  // "FALLBACK" when the format must be refused
};

// The lambda captures nothing and so converts to the plain function pointer in FormatCase; the
// arguments must therefore be constants written in the row. With none given, the list is empty.
#define CASE(fmt, expected, ...)                                                                 \
    {                                                                                            \
        fmt, [](const char* f) { return checkedFormat(f, "FALLBACK", {__VA_ARGS__}); }, expected \
    }

// The length modifier decides how an integer is cut, not the argument's own type: 65535 through
// %hd and 255 through %hhd both print -1, and -1 through %u prints 4294967295. Integers and
// floating values do not stand in for each other, so 5 for %f is refused as well as 5.0 for %d.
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
};

TEST(CheckedFormat, Table) {
    for (const FormatCase& c : kCases) EXPECT_EQ(c.expected, c.run(c.format)) << c.format;
}

TEST(CheckedFormat, NullFormatAndLongOutput) {
    EXPECT_EQ("FALLBACK", checkedFormat(nullptr, "FALLBACK", {}));
    // With no fallback either, the result is an empty string, not a null.
    EXPECT_EQ("", checkedFormat(nullptr, nullptr, {}));
    std::string longText(5000, 'x');
    EXPECT_EQ("<" + longText + ">", checkedFormat("<%s>", "F", {longText}));
    // A width of 4001 is still accepted, unlike the 99999 in the table, and pads the single digit
    // with 4000 spaces.
    EXPECT_EQ(std::string(4000, ' ') + "1", checkedFormat("%4001d", "F", {1}));
    EXPECT_TRUE(formatMatches("%d %s", {1, "a"}));
    // The same two kinds in the wrong order do not match; each conversion is checked against the
    // argument at its own position.
    EXPECT_FALSE(formatMatches("%d %s", {"a", 1}));
}

}  // namespace
