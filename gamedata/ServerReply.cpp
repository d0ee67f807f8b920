#include "gamedata/ServerReply.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cfloat>
#include <climits>
#include <cmath>
#include <climits>
#include <cstdlib>

USING_NS_CC;

namespace ServerReply {

namespace {
// Leading digits that fit an int, or the fallback.
int checkedInt(const std::string& s, int fallback) {
    if (s.empty()) return fallback;
    errno = 0;
    char* end = nullptr;
    const long v = std::strtol(s.c_str(), &end, 10);
    if (errno || end == s.c_str() || v < INT_MIN || v > INT_MAX) return fallback;
    return int(v);
}
}  // namespace

CCDictionary* dictionary(CCObject* reply) {
    return dynamic_cast<CCDictionary*>(reply);
}

bool succeeded(CCObject* reply) {
    const CCString* optcode = stringOf(dictionary(reply), "optcode");
    return optcode && optcode->m_sString == "true";
}

int errorCode(CCObject* reply, int fallback, Reading how) {
    return intOf(dictionary(reply), "errcode", fallback, how);
}

CCDictionary* data(CCObject* reply) {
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

int intOf(CCDictionary* d, const char* key, int fallback, Reading how) {
    return d ? toInt(d->objectForKey(key), fallback, how) : fallback;
}

float floatOf(CCDictionary* d, const char* key, float fallback) {
    const CCString* s = stringOf(d, key);
    return s ? s->floatValue() : fallback;
}

bool boolOf(CCDictionary* d, const char* key) {
    const CCString* s = stringOf(d, key);
    return s && s->boolValue();
}

CCDictionary* dictOf(CCDictionary* d, const char* key) {
    return d ? dynamic_cast<CCDictionary*>(d->objectForKey(key)) : nullptr;
}

CCArray* arrayOf(CCDictionary* d, const char* key) {
    return d ? dynamic_cast<CCArray*>(d->objectForKey(key)) : nullptr;
}

int boundedInt(double value, int fallback, int low, int high) {
    if (!std::isfinite(value)) return fallback;
    const double whole = std::trunc(value);
    if (whole < double(low) || whole > double(high)) return fallback;
    return int(whole);
}

int boundedInt(std::string_view text, int fallback, int low, int high) {
    const char* p = text.data();
    const char* end = p + text.size();
    while (p < end && std::isspace(static_cast<unsigned char>(*p))) ++p;
    bool negative = false;
    if (p < end && (*p == '+' || *p == '-')) negative = *p++ == '-';
    if (p == end || !std::isdigit(static_cast<unsigned char>(*p))) return fallback;
    unsigned long long magnitude = 0;
    if (std::from_chars(p, end, magnitude).ec != std::errc()) return fallback;
    if (magnitude > (unsigned long long)LLONG_MAX) return fallback;
    const long long v = negative ? -(long long)magnitude : (long long)magnitude;
    return v < low || v > high ? fallback : int(v);
}

int clampedSum(long long held, long long added) {
    // Each term is an int's worth, so the 64-bit sum itself cannot overflow.
    const long long sum = std::clamp<long long>(held, INT_MIN, INT_MAX) + std::clamp<long long>(added, INT_MIN, INT_MAX);
    return int(std::clamp<long long>(sum, INT_MIN, INT_MAX));
}

float boundedReal(double value, float fallback) {
    if (!std::isfinite(value) || value > double(FLT_MAX) || value < -double(FLT_MAX)) return fallback;
    return float(value);
}

int toInt(CCObject* value, int fallback, Reading how) {
    if (const auto* s = dynamic_cast<CCString*>(value)) {
        switch (how) {
            case Reading::Text:
            case Reading::TextOrValue:
                return s->intValue();
            case Reading::FilledText:
                return s->m_sString.empty() ? fallback : s->intValue();
            case Reading::CheckedText:
                return checkedInt(s->m_sString, fallback);
        }
    }
    if (how == Reading::TextOrValue) {
        if (const auto* i = dynamic_cast<CCInteger*>(value)) return i->getValue();
        if (const auto* f = dynamic_cast<CCDouble*>(value)) return boundedInt(f->getValue(), fallback);
        if (const auto* b = dynamic_cast<CCBool*>(value)) return b->getValue() ? 1 : 0;
    }
    return fallback;
}

}  // namespace ServerReply
