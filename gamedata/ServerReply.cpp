/*
 * Reads typed values out of engine objects whose class is not known beforehand. The functions
 * taking a key accept a null dictionary, look the member up and pass it to a converter such as
 * toInt or toFloat, which finds its class by dynamic_cast. Whole numbers from texts end in
 * boundedWhole and those from reals in wholeOfReal, where the range is checked before any
 * narrowing. heldIntBeyond and clampedSum at the end differ: they move a value to the nearest int
 * bound instead of refusing it.
 */
#include "gamedata/ServerReply.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cfloat>
#include <cmath>
#include <cstdlib>

USING_NS_CC;

namespace ServerReply {

namespace {
// A real's whole part inside low..high, or the fallback; 2^63 is the first double past the range.
long long wholeOfReal(double value, long long fallback, long long low, long long high) {
    if (!std::isfinite(value)) return fallback;
    // Truncated before the range test, so 9.7 with a high of 9 is accepted as 9.
    const double whole = std::trunc(value);
    // The lower bound -2^63 is exact as a double and allowed. LLONG_MAX is not: it would round up
    // to 2^63, whose cast is undefined, hence the >= against that value.
    if (whole < -9223372036854775808.0 || whole >= 9223372036854775808.0) return fallback;
    const auto v = static_cast<long long>(whole);
    return v < low || v > high ? fallback : v;
}

int intRange(long long v) {
    return int(std::clamp<long long>(v, INT_MIN, INT_MAX));
}
}  // namespace

CCDictionary* dictionary(CCObject* reply) {
    return dynamic_cast<CCDictionary*>(reply);
}

bool succeeded(CCObject* reply) {
    const CCString* optcode = stringOf(dictionary(reply), "optcode");
    // The match is exact: "True", "1" or a flag object does not count as success.
    return optcode && optcode->m_sString == "true";
}

int errorCode(CCObject* reply, int fallback) {
    CCDictionary* d = dictionary(reply);
    // A dictionary without a readable code gives the fallback, and only something that is no
    // dictionary gives kNotAReply.
    return d ? intOf(d, "errcode", fallback) : kNotAReply;
}

CCDictionary* data(CCObject* reply) {
    // dictionary() answers null for a non-reply and dictOf passes that null on, so no check is
    // needed between them.
    return dictOf(dictionary(reply), "data");
}

CCString* stringOf(CCDictionary* d, const char* key) {
    return d ? dynamic_cast<CCString*>(d->objectForKey(key)) : nullptr;
}

std::string textOf(CCDictionary* d, const char* key, const char* fallback) {
    const CCString* s = stringOf(d, key);
    return s ? s->m_sString : fallback;
}

const char* charsOf(CCDictionary* d, const char* key) {
    const CCString* s = stringOf(d, key);
    return s ? s->getCString() : "";
}

int intOf(CCDictionary* d, const char* key, int fallback, int low, int high) {
    // The fallback is returned as it is, without a range test, so -1 can mark a missing member
    // even when low is 0.
    return d ? toInt(d->objectForKey(key), fallback, low, high) : fallback;
}

long long wholeOf(CCDictionary* d, const char* key, long long fallback, long long low, long long high) {
    return d ? toWhole(d->objectForKey(key), fallback, low, high) : fallback;
}

float floatOf(CCDictionary* d, const char* key, float fallback) {
    return d ? toFloat(d->objectForKey(key), fallback) : fallback;
}

bool boolOf(CCDictionary* d, const char* key) {
    return d && toBool(d->objectForKey(key));
}

CCDictionary* dictOf(CCDictionary* d, const char* key) {
    return d ? dynamic_cast<CCDictionary*>(d->objectForKey(key)) : nullptr;
}

CCArray* arrayOf(CCDictionary* d, const char* key) {
    return d ? dynamic_cast<CCArray*>(d->objectForKey(key)) : nullptr;
}

int itemInt(CCArray* a, unsigned index, int fallback, int low, int high) {
    // An index past the end becomes a null item, which matches no class in toWhole and so ends as
    // the fallback.
    CCObject* item = a && index < a->count() ? a->objectAtIndex(index) : nullptr;
    return toInt(item, fallback, low, high);
}

// An accepted value already fits an int and so does the fallback, so the cast loses nothing: the
// text "3000000000" gives the fallback, not a wrapped number.
int toInt(CCObject* value, int fallback, int low, int high) {
    // The int range narrows the wide reading, so the fallback stands for everything outside it.
    return int(
        toWhole(value, fallback, std::max<long long>(low, INT_MIN), std::min<long long>(high, INT_MAX)));
}

long long toWhole(CCObject* value, long long fallback, long long low, long long high) {
    if (const auto* s = dynamic_cast<CCString*>(value))
        return boundedWhole(s->m_sString, fallback, low, high);
    if (const auto* i = dynamic_cast<CCInteger*>(value)) {
        const long long v = i->getValue();
        return v < low || v > high ? fallback : v;
    }
    if (const auto* f = dynamic_cast<CCDouble*>(value))
        return wholeOfReal(f->getValue(), fallback, low, high);
    if (const auto* f = dynamic_cast<CCFloat*>(value)) return wholeOfReal(f->getValue(), fallback, low, high);
    if (const auto* b = dynamic_cast<CCBool*>(value)) {
        // A flag counts as 1 or 0 and still has to lie in the range: with a low of 1, false gives
        // the fallback.
        const long long v = b->getValue() ? 1 : 0;
        return v < low || v > high ? fallback : v;
    }
    return fallback;
}

float toFloat(CCObject* value, float fallback) {
    if (const auto* s = dynamic_cast<CCString*>(value))
        return boundedReal(std::string_view(s->m_sString), fallback);
    // A float holds whole numbers exactly up to 2^24, so larger ones may be rounded: 16777217
    // becomes 16777216.
    if (const auto* i = dynamic_cast<CCInteger*>(value)) return float(i->getValue());
    if (const auto* f = dynamic_cast<CCDouble*>(value)) return boundedReal(f->getValue(), fallback);
    if (const auto* f = dynamic_cast<CCFloat*>(value)) return boundedReal(double(f->getValue()), fallback);
    if (const auto* b = dynamic_cast<CCBool*>(value)) return b->getValue() ? 1.f : 0.f;
    return fallback;
}

bool toBool(CCObject* value) {
    if (const auto* s = dynamic_cast<CCString*>(value)) return s->boolValue();
    if (const auto* i = dynamic_cast<CCInteger*>(value)) return i->getValue() != 0;
    if (const auto* f = dynamic_cast<CCDouble*>(value)) return f->getValue() != 0;
    if (const auto* f = dynamic_cast<CCFloat*>(value)) return f->getValue() != 0;
    if (const auto* b = dynamic_cast<CCBool*>(value)) return b->getValue();
    return false;
}

int boundedInt(double value, int fallback, int low, int high) {
    // The bounds are ints, so the result fits one: 7.9 gives 7 and -7.9 gives -7.
    return int(wholeOfReal(value, fallback, low, high));
}

int boundedInt(std::string_view text, int fallback, int low, int high) {
    return int(
        boundedWhole(text, fallback, std::max<long long>(low, INT_MIN), std::min<long long>(high, INT_MAX)));
}

long long boundedWhole(std::string_view text, long long fallback, long long low, long long high) {
    const char* p = text.data();
    const char* end = p + text.size();
    while (p < end && std::isspace(static_cast<unsigned char>(*p))) ++p;
    bool negative = false;
    // One sign at most is taken, by hand because from_chars accepts no plus sign.
    if (p < end && (*p == '+' || *p == '-')) negative = *p++ == '-';
    // Empty text, a lone sign, "+-5" and "- 5" all stop here.
    if (p == end || !std::isdigit(static_cast<unsigned char>(*p))) return fallback;
    unsigned long long magnitude = 0;
    // Digits too many for 64 bits are an error. Whatever follows the digits is ignored, since the
    // end position is not looked at.
    if (std::from_chars(p, end, magnitude).ec != std::errc()) return fallback;
    constexpr unsigned long long kMostPositive = (unsigned long long)LLONG_MAX;
    // The negative side reaches one further: 9223372036854775808 is accepted with a minus sign and
    // refused without one.
    if (magnitude > kMostPositive + (negative ? 1 : 0)) return fallback;
    // Negated while unsigned, because 2^63 has no positive signed form; the wrapped result
    // converts to LLONG_MIN.
    const long long v = negative ? (long long)(0ULL - magnitude) : (long long)magnitude;
    return v < low || v > high ? fallback : v;
}

float boundedReal(double value, float fallback) {
    // Tested as a double, since casting a value beyond the float range is undefined.
    if (!std::isfinite(value) || value > double(FLT_MAX) || value < -double(FLT_MAX)) return fallback;
    return float(value);
}

float boundedReal(std::string_view text, float fallback) {
    // strtod needs a terminating NUL, which a string_view does not promise.
    const std::string s(text);
    char* end = nullptr;
    const double v = std::strtod(s.c_str(), &end);
    // An unmoved end means that no number was read. Text such as "1e999" or "inf" parses as
    // infinity and is refused by the other overload.
    return end == s.c_str() ? fallback : boundedReal(v, fallback);
}

int heldIntBeyond(double value, int fallback) {
    // NaN fails both comparisons below and would otherwise reach the cast.
    if (std::isnan(value)) return fallback;
    const double whole = std::trunc(value);
    // Infinity survives trunc and is caught by these two bounds.
    if (whole >= double(INT_MAX)) return INT_MAX;
    if (whole <= double(INT_MIN)) return INT_MIN;
    return int(whole);
}

// Both terms are held to the int range before adding: 2000000000 and 500000000 give 2147483647,
// while 3000000000 and -1000000000 give 1147483647, because the first is cut to 2147483647
// beforehand.
int clampedSum(long long held, long long added) {
    // Each term is an int's worth, so the 64-bit sum itself cannot overflow.
    return intRange(intRange(held) + (long long)intRange(added));
}

}  // namespace ServerReply
