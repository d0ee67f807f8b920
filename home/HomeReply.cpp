#include "home/HomeReply.h"

#include <cstdlib>

USING_NS_CC;

namespace home {

namespace {
constexpr int kNotAReply = 99999;

const CCString* textOf(CCDictionary* dict, const char* key) {
    return dict ? dynamic_cast<CCString*>(dict->objectForKey(key)) : nullptr;
}
}  // namespace

bool replySucceeded(CCObject* reply) {
    const CCString* optcode = textOf(dynamic_cast<CCDictionary*>(reply), "optcode");
    return optcode && optcode->m_sString == "true";
}

int replyErrcode(CCObject* reply) {
    const CCString* code = textOf(dynamic_cast<CCDictionary*>(reply), "errcode");
    return code && !code->m_sString.empty() ? code->intValue() : kNotAReply;
}

CCDictionary* replyData(CCObject* reply) {
    auto* dict = dynamic_cast<CCDictionary*>(reply);
    return dict ? dynamic_cast<CCDictionary*>(dict->objectForKey("data")) : nullptr;
}

int intOf(CCDictionary* dict, const char* key) {
    const CCString* value = textOf(dict, key);
    return value ? value->intValue() : 0;
}

}  // namespace home
