#include "social/SocialReply.h"

#include "social/ChatMessage.h"
#include "social/SocialShellHooks.h"

USING_NS_CC;

namespace social {

CCDictionary* Reply::data() const {
    return dictAt(reply, "data");
}

Reply readReply(CCObject* object) {
    callHook(socialShellHooks().hideLoading);
    Reply out;
    out.reply = dynamic_cast<CCDictionary*>(object);
    out.ok = ChatMessage::text(out.reply, "optcode") == "true";
    // A reply that never came or did not read as JSON carries its own code; none at all is 99998.
    out.errcode = out.reply ? ChatMessage::number(out.reply, "errcode") : 99998;
    return out;
}

void showError(const Reply& reply) {
    callHook(socialShellHooks().showErrorCode, reply.errcode);
}

bool flag(CCDictionary* entry, const char* key) {
    const CCString* value = entry ? dynamic_cast<CCString*>(entry->objectForKey(key)) : nullptr;
    return value && value->boolValue();
}

void setFlag(CCDictionary* entry, const char* key, bool value) {
    if (entry) entry->setObject(CCString::create(value ? "true" : "false"), key);
}

CCDictionary* dictAt(CCDictionary* parent, const char* key) {
    return parent ? dynamic_cast<CCDictionary*>(parent->objectForKey(key)) : nullptr;
}

CCArray* arrayAt(CCDictionary* parent, const char* key) {
    return parent ? dynamic_cast<CCArray*>(parent->objectForKey(key)) : nullptr;
}

}  // namespace social
