#include "economy/EconomyReply.h"


USING_NS_CC;

namespace economy {

int replyErrorCode(CCObject* reply) {
    return ServerReply::errorCode(reply, 0, ServerReply::Reading::TextOrValue);
}

int intOf(CCDictionary* d, const char* key) {
    return ServerReply::intOf(d, key, 0, ServerReply::Reading::TextOrValue);
}

}  // namespace economy
