// Numbers from outside before they become ints or reals: what is not finite or does not fit is
// refused and reads as the caller's fallback.
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>

#include "cocos2d.h"
#include "gamedata/ServerReply.h"

namespace {

// Fractions are cut toward zero and both bounds belong to the range. A value outside is refused,
// not moved to the nearest bound: 101 in 1..100 gives the fallback, not 100.
TEST(OutsideNumbers, ValuesOutsideTheRangeReadAsTheFallback) {
    const struct {
        double value;
        int low, high, expected;
    } cases[] = {
        {12.9, INT_MIN, INT_MAX, 12},  {-12.9, INT_MIN, INT_MAX, -12}, {1e99, INT_MIN, INT_MAX, -7},
        {-1e99, INT_MIN, INT_MAX, -7}, {INFINITY, INT_MIN, INT_MAX, -7}, {NAN, INT_MIN, INT_MAX, -7},
        {2147483647.0, INT_MIN, INT_MAX, INT_MAX}, {2147483648.0, INT_MIN, INT_MAX, -7},
        {-2147483648.0, INT_MIN, INT_MAX, INT_MIN}, {0, 1, 100, -7}, {1, 1, 100, 1}, {101, 1, 100, -7},
    };
    // The fallback -7 is no valid result of any row, so a refusal can't be mistaken for a number
    // that was read.
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, ServerReply::boundedInt(c.value, -7, c.low, c.high)) << c.value;
}

// Reading skips leading spaces, takes one sign and stops at the first character that is no digit,
// so 1e99 reads as 1 and 12.9 as 12. Without a digit, as in "--1" or "-", there is no number. A
// number too long for an int is refused whole rather than cut or clamped.
TEST(OutsideNumbers, TextsReadTheirLeadingWholeNumber) {
    const struct {
        const char* text;
        int expected;
    } cases[] = {
        {"42", 42},          {"  -42x", -42},        {"+7", 7},          {"1e99", 1},
        {"12.9", 12},        {"2147483647", INT_MAX}, {"2147483648", -7}, {"-2147483649", -7},
        {"99999999999999999999999", -7}, {"inf", -7}, {"nan", -7},        {"", -7},
        {"x1", -7},          {"--1", -7},            {"-", -7},
    };
    for (const auto& c : cases) EXPECT_EQ(c.expected, ServerReply::boundedInt(c.text, -7)) << c.text;
    // The fourth argument is the low bound, so a well-formed 0 is still refused when the range
    // begins at 1.
    EXPECT_EQ(-7, ServerReply::boundedInt("0", -7, 1));
}

// One member reader for every kind a member can arrive as: what is not a number of the range
// asked for reads as the fallback.
TEST(OutsideNumbers, MembersReadThroughOneCheckedConversion) {
    using namespace cocos2d;
    // The dictionary and its members are autoreleased; they stay valid until the pool is popped at
    // the end of the test.
    CCDictionary* d = CCDictionary::create();
    d->setObject(CCString::create("42"), "text");
    d->setObject(CCString::create(" -17abc"), "lead");
    d->setObject(CCString::create(""), "empty");
    d->setObject(CCString::create("abc"), "word");
    d->setObject(CCString::create("2147483647"), "intMax");
    d->setObject(CCString::create("-2147483648"), "intMin");
    d->setObject(CCString::create("2147483648"), "pastMax");
    d->setObject(CCString::create("-2147483649"), "pastMin");
    // This member is read both ways below: as an int the text stops at the e and gives 1, as a
    // real it is past the float range and gives the fallback.
    d->setObject(CCString::create("1e308"), "hugeText");
    d->setObject(CCInteger::create(7), "integer");
    d->setObject(CCInteger::create(INT_MIN), "integerMin");
    // A real member is cut toward zero like a plain double, so 12.7 reads as 12 and not 13.
    d->setObject(CCDouble::create(12.7), "real");
    d->setObject(CCDouble::create(1e308), "huge");
    d->setObject(CCDouble::create(-1e308), "negativeHuge");
    d->setObject(CCDouble::create(NAN), "nan");
    d->setObject(CCBool::create(true), "flag");
    // A container is present under its key but has no number in it, so it reads just as a missing
    // key does.
    d->setObject(CCArray::create(), "array");
    const struct {
        const char* key;
        int low, high, expected;
    } cases[] = {
        {"text", INT_MIN, INT_MAX, 42},
        {"lead", INT_MIN, INT_MAX, -17},
        {"empty", INT_MIN, INT_MAX, -5},
        {"word", INT_MIN, INT_MAX, -5},
        {"intMax", INT_MIN, INT_MAX, INT_MAX},
        {"intMin", INT_MIN, INT_MAX, INT_MIN},
        {"pastMax", INT_MIN, INT_MAX, -5},
        {"pastMin", INT_MIN, INT_MAX, -5},
        {"hugeText", INT_MIN, INT_MAX, 1},
        {"integer", INT_MIN, INT_MAX, 7},
        {"integerMin", INT_MIN, INT_MAX, INT_MIN},
        {"real", INT_MIN, INT_MAX, 12},
        {"huge", INT_MIN, INT_MAX, -5},
        {"negativeHuge", INT_MIN, INT_MAX, -5},
        {"nan", INT_MIN, INT_MAX, -5},
        {"flag", INT_MIN, INT_MAX, 1},
        {"array", INT_MIN, INT_MAX, -5},
        {"missing", INT_MIN, INT_MAX, -5},
        // The caller's range: a holding is never negative.
        {"lead", 0, INT_MAX, -5},
        {"text", 0, 41, -5},
        {"text", 42, 42, 42},
        {"integerMin", 0, INT_MAX, -5},
        {"intMax", 0, INT_MAX, INT_MAX},
    };
    // The range is checked after the conversion: text is 42, so 0..41 refuses it and 42..42
    // accepts it.
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, ServerReply::intOf(d, c.key, -5, c.low, c.high))
            << c.key << " in " << c.low << ".." << c.high;
    // No dictionary at all is allowed and reads like a missing member.
    EXPECT_EQ(-5, ServerReply::intOf(nullptr, "text", -5));
    // An amount has zero as its low bound, so the -17 of lead gives the fallback -1, while 42
    // passes.
    EXPECT_EQ(-1, ServerReply::amountOf(d, "lead", -1));
    EXPECT_EQ(42, ServerReply::amountOf(d, "text", -1));

    // Reals: a text as strtod reads it, a number object by its value, within the float range.
    const struct {
        const char* key;
        float expected;
    } reals[] = {{"text", 42.f},  {"real", 12.7f},        {"integer", 7.f}, {"hugeText", -5.f},
                 {"huge", -5.f},  {"negativeHuge", -5.f}, {"nan", -5.f},    {"word", -5.f},
                 {"empty", -5.f}, {"array", -5.f},        {"missing", -5.f}};
    // A finite double can still be too big for a float: 1e308 is refused both as a text and as a
    // number object, before any cast to float.
    for (const auto& c : reals) EXPECT_FLOAT_EQ(c.expected, ServerReply::floatOf(d, c.key, -5.f)) << c.key;

    // Prices past the int range read whole in 64 bits, and as the fallback past the range given.
    d->setObject(CCString::create("3000000000"), "price");
    // Twenty digits are past the 64-bit maximum of 9223372036854775807, so the reader has to
    // notice the overflow itself; a range check on the result could not.
    d->setObject(CCString::create("99999999999999999999"), "pastLong");
    EXPECT_EQ(3000000000LL, ServerReply::wholeOf(d, "price"));
    EXPECT_EQ(-5, ServerReply::wholeOf(d, "pastLong", -5));
    // The last argument is the low bound here, which refuses -17.
    EXPECT_EQ(-5, ServerReply::wholeOf(d, "lead", -5, 0));
    // The lowest 64-bit number is a valid value. The C library's strtoll returns the same number
    // on underflow, so the result alone can't tell the two apart.
    EXPECT_EQ(LLONG_MIN, ServerReply::boundedWhole("-9223372036854775808", -5));

    // An array's items, as the PvP screens read a line-up.
    CCArray* items =
        CCArray::create(CCString::create("3"), CCString::create("x"), CCInteger::create(9), nullptr);
    // Items may be texts or number objects, as members may. Index 3 is one past the three items
    // and gives the fallback instead of a read out of bounds.
    EXPECT_EQ(3, ServerReply::itemInt(items, 0, -5));
    EXPECT_EQ(-5, ServerReply::itemInt(items, 1, -5));
    EXPECT_EQ(9, ServerReply::itemInt(items, 2, -5));
    EXPECT_EQ(-5, ServerReply::itemInt(items, 3, -5));
    CCPoolManager::sharedPoolManager()->pop();
}

// The verdict and the code shown: only the text "true" succeeds; a code that is no number reads as
// the caller's fallback, and what is not a reply at all shows as such.
TEST(OutsideNumbers, RepliesVerdictAndErrorCode) {
    using namespace cocos2d;
    // A null argument leaves its member out, so a missing member and an empty one can be tested
    // apart. The error code is taken as a plain object because it may arrive as text or as a
    // number.
    auto reply = [](const char* optcode, CCObject* errcode) {
        CCDictionary* d = CCDictionary::create();
        if (optcode) d->setObject(CCString::create(optcode), "optcode");
        if (errcode) d->setObject(errcode, "errcode");
        return d;
    };
    EXPECT_TRUE(ServerReply::succeeded(reply("true", nullptr)));
    for (const char* optcode : {"false", "1", "TRUE", ""})
        EXPECT_FALSE(ServerReply::succeeded(reply(optcode, nullptr))) << optcode;
    EXPECT_FALSE(ServerReply::succeeded(nullptr));
    // The text true by itself is not a reply: the verdict has to be a member of a dictionary.
    EXPECT_FALSE(ServerReply::succeeded(CCString::create("true")));
    EXPECT_FALSE(ServerReply::succeeded(CCDictionary::create()));

    EXPECT_EQ(20017, ServerReply::errorCode(reply("false", CCString::create("20017"))));
    EXPECT_EQ(20017, ServerReply::errorCode(reply("false", CCInteger::create(20017))));
    // With a dictionary, a missing code gives the caller's fallback, which is 0 when none is
    // passed. The later checks without a dictionary pass no fallback and still get kNotAReply.
    EXPECT_EQ(0, ServerReply::errorCode(reply("false", nullptr)));
    EXPECT_EQ(ServerReply::kNotAReply,
              ServerReply::errorCode(reply("false", nullptr), ServerReply::kNotAReply));
    EXPECT_EQ(ServerReply::kNotAReply,
              ServerReply::errorCode(reply("false", CCString::create("")), ServerReply::kNotAReply));
    EXPECT_EQ(ServerReply::kNotAReply, ServerReply::errorCode(reply("false", CCString::create("9999999999")),
                                                              ServerReply::kNotAReply));
    EXPECT_EQ(ServerReply::kNotAReply, ServerReply::errorCode(nullptr));
    EXPECT_EQ(ServerReply::kNotAReply, ServerReply::errorCode(CCArray::create()));
    CCPoolManager::sharedPoolManager()->pop();
}

// Both operands are long long, so 2147483647 + 3000000000 is computed without overflow and then
// held at INT_MAX. Opposite signs cancel as usual: INT_MAX + INT_MIN is -1.
TEST(OutsideNumbers, HoldingsSumWithinTheIntRange) {
    const struct {
        long long held, added;
        int expected;
    } cases[] = {{100, 23, 123},
                 {100, -150, -50},
                 {INT_MAX, 1, INT_MAX},
                 {INT_MAX, 3000000000LL, INT_MAX},
                 {0, -3000000000LL, INT_MIN},
                 {INT_MIN, -1, INT_MIN},
                 {INT_MAX, INT_MIN, -1}};
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, ServerReply::clampedSum(c.held, c.added)) << c.held << " + " << c.added;
}

// Reals computed from database numbers (damage, cooldown frames, priorities) become ints held at
// the range's bounds: 2147483647 stored as a float is 2^31, one past INT_MAX.
TEST(OutsideNumbers, RealsBecomeIntsHeldAtTheBounds) {
    // Unlike boundedInt, which refuses, this conversion moves a value past the range to the nearer
    // bound, infinities included. NaN lies on neither side, so it alone takes the fallback. The
    // row 2147483646.5 needs the comparison done in double, because as a float it would round up
    // to 2^31.
    const struct {
        double value;
        int expected;
    } cases[] = {
        {12.9, 12},           {-12.9, -12},          {double(float(2147483647)), INT_MAX},
        {1e38, INT_MAX},      {-1e38, INT_MIN},       {1e308, INT_MAX},
        {-1e308, INT_MIN},    {double(INFINITY), INT_MAX}, {-double(INFINITY), INT_MIN},
        {double(NAN), -7},    {2147483646.5, 2147483646}, {-2147483648.0, INT_MIN},
    };
    for (const auto& c : cases) EXPECT_EQ(c.expected, ServerReply::heldInt(c.value, -7)) << c.value;
}

TEST(OutsideNumbers, RealsMustBeFiniteFloats) {
    EXPECT_FLOAT_EQ(1.5f, ServerReply::boundedReal(1.5, 9));
    // The largest float is itself accepted; the bound is inclusive.
    EXPECT_FLOAT_EQ(FLT_MAX, ServerReply::boundedReal(double(FLT_MAX), 9));
    // 1e99 is finite as a double but not as a float, so testing for infinity and NaN before the
    // cast would not be enough.
    for (double v : {1e99, -1e99, double(INFINITY), double(NAN)}) EXPECT_FLOAT_EQ(9, ServerReply::boundedReal(v, 9)) << v;
}

}  // namespace
