#include "economy/EconomyReply.h"

#include "gamedata/text/TranslationDirector.h"

USING_NS_CC;

namespace economy {

int replyErrorCode(CCObject* reply) {
    return ServerReply::errorCode(reply, 0, ServerReply::Reading::TextOrValue);
}

int intOf(CCDictionary* d, const char* key) {
    return ServerReply::intOf(d, key, 0, ServerReply::Reading::TextOrValue);
}

const char* text(const char* key) {
    return TranslationDirector::getText(key);
}

}  // namespace economy
