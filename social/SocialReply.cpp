#include "social/SocialReply.h"

#include "gamedata/ServerReply.h"
#include "services/Services.h"

USING_NS_CC;

namespace social {

CCDictionary* Reply::data() const {
    return ServerReply::data(reply);
}

Reply readReply(CCObject* object) {
    Services::overlays().hideLoading();
    Reply out;
    out.reply = dynamic_cast<CCDictionary*>(object);
    out.ok = ServerReply::succeeded(out.reply);
    // A reply that never came or did not read as JSON carries its own code; none at all is not a reply.
    out.errcode = ServerReply::errorCode(object);
    return out;
}

void showError(const Reply& reply) {
    Services::overlays().showErrorCode(reply.errcode);
}

void setFlag(CCDictionary* entry, const char* key, bool value) {
    if (entry) entry->setObject(CCString::create(value ? "true" : "false"), key);
}

}  // namespace social
