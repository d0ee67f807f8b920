#include "pvp/PvpReply.h"

#include "services/Services.h"

USING_NS_CC;

namespace pvpreply {

CCDictionary* succeeded(CCObject* reply) {
    if (ServerReply::succeeded(reply)) return ServerReply::dictionary(reply);
    Services::overlays().showErrorCode(
        ServerReply::errorCode(reply, ServerReply::kNotAReply, ServerReply::Reading::CheckedText));
    return nullptr;
}

int integer(CCDictionary* d, const char* key, int fallback) {
    return ServerReply::intOf(d, key, fallback, ServerReply::Reading::CheckedText);
}

int itemInt(CCArray* a, unsigned index, int fallback) {
    CCObject* item = a && index < a->count() ? a->objectAtIndex(index) : nullptr;
    return ServerReply::toInt(item, fallback, ServerReply::Reading::CheckedText);
}

}  // namespace pvpreply
