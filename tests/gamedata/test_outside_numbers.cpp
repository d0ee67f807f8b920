// Numbers from outside before they become ints or reals: what is not finite or does not fit is
// refused and reads as the caller's fallback.
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>

#include "cocos2d.h"
#include "gamedata/ServerReply.h"

namespace {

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
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, ServerReply::boundedInt(c.value, -7, c.low, c.high)) << c.value;
}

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
    EXPECT_EQ(-7, ServerReply::boundedInt("0", -7, 1));
}

TEST(OutsideNumbers, DoubleObjectsOfTheJsonHelperReadAsTheFallbackOutOfRange) {
    using ServerReply::Reading;
    for (double v : {1e99, -1e99, double(INFINITY), double(NAN), 3e9})
        EXPECT_EQ(-7, ServerReply::toInt(cocos2d::CCDouble::create(v), -7, Reading::TextOrValue)) << v;
    EXPECT_EQ(12, ServerReply::toInt(cocos2d::CCDouble::create(12.7), -7, Reading::TextOrValue));
    cocos2d::CCPoolManager::sharedPoolManager()->pop();
}

TEST(OutsideNumbers, RealsMustBeFiniteFloats) {
    EXPECT_FLOAT_EQ(1.5f, ServerReply::boundedReal(1.5, 9));
    EXPECT_FLOAT_EQ(FLT_MAX, ServerReply::boundedReal(double(FLT_MAX), 9));
    for (double v : {1e99, -1e99, double(INFINITY), double(NAN)}) EXPECT_FLOAT_EQ(9, ServerReply::boundedReal(v, 9)) << v;
}

}  // namespace
