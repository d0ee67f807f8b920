#include "pvp/PvpReply.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "pvp/PvpScreenHooks.h"

USING_NS_CC;

namespace pvpreply {
namespace {
constexpr int kNotAReply = 99999;

// Whole numbers only: a value that is not one (or does not fit) reads as the fallback.
int parseInt(const std::string& s, int fallback) {
    if (s.empty()) return fallback;
    errno = 0;
    char* end = nullptr;
    long v = std::strtol(s.c_str(), &end, 10);
    if (errno || end == s.c_str() || v < INT_MIN || v > INT_MAX) return fallback;
    return int(v);
}
}  // namespace

CCDictionary* succeeded(CCObject* reply) {
    auto* d = dynamic_cast<CCDictionary*>(reply);
    if (d && text(d, "optcode") == "true") return d;
    pvpshell::showErrorCode(d ? integer(d, "errcode", kNotAReply) : kNotAReply);
    return nullptr;
}

CCDictionary* data(CCDictionary* reply) { return dictionary(reply, "data"); }

std::string text(CCDictionary* d, const char* key, const char* fallback) {
    auto* s = d ? dynamic_cast<CCString*>(d->objectForKey(key)) : nullptr;
    return s ? s->m_sString : fallback;
}

int integer(CCDictionary* d, const char* key, int fallback) {
    auto* s = d ? dynamic_cast<CCString*>(d->objectForKey(key)) : nullptr;
    return s ? parseInt(s->m_sString, fallback) : fallback;
}

CCArray* array(CCDictionary* d, const char* key) { return d ? dynamic_cast<CCArray*>(d->objectForKey(key)) : nullptr; }

CCDictionary* dictionary(CCDictionary* d, const char* key) {
    return d ? dynamic_cast<CCDictionary*>(d->objectForKey(key)) : nullptr;
}

int itemInt(CCArray* a, unsigned index, int fallback) {
    auto* s = a && index < a->count() ? dynamic_cast<CCString*>(a->objectAtIndex(index)) : nullptr;
    return s ? parseInt(s->m_sString, fallback) : fallback;
}
}  // namespace pvpreply
