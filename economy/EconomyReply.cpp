/*
 * Reads values out of server reply dictionaries without failing: a null dictionary, a missing key
 * or an unexpected type gives 0, an empty string or null. The readers can therefore be chained,
 * but a caller cannot tell a missing number from a real 0.
 */
#include "economy/EconomyReply.h"

#include <cstdlib>

USING_NS_CC;

namespace economy {

CCDictionary* replyOf(CCObject* reply) {
    return dynamic_cast<CCDictionary*>(reply);
}

bool replySucceeded(CCObject* reply) {
    return textOf(replyOf(reply), "optcode") == "true";
}

int replyErrorCode(CCObject* reply) {
    return intOf(replyOf(reply), "errcode");
}

int intOf(CCDictionary* d, const char* key) {
    CCObject* value = d ? d->objectForKey(key) : nullptr;
    // Text is read in base 10 up to the first character that does not fit: "12a" gives 12 and
    // "abc" gives 0.
    if (auto* s = dynamic_cast<CCString*>(value)) return int(std::strtol(s->getCString(), nullptr, 10));
    if (auto* i = dynamic_cast<CCInteger*>(value)) return i->getValue();
    if (auto* f = dynamic_cast<CCDouble*>(value)) return int(f->getValue());
    if (auto* b = dynamic_cast<CCBool*>(value)) return b->getValue() ? 1 : 0;
    return 0;
}

std::string textOf(CCDictionary* d, const char* key) {
    auto* s = d ? dynamic_cast<CCString*>(d->objectForKey(key)) : nullptr;
    return s ? s->m_sString : std::string();
}

CCDictionary* dictOf(CCDictionary* d, const char* key) {
    return d ? dynamic_cast<CCDictionary*>(d->objectForKey(key)) : nullptr;
}

CCArray* arrayOf(CCDictionary* d, const char* key) {
    return d ? dynamic_cast<CCArray*>(d->objectForKey(key)) : nullptr;
}

}  // namespace economy
