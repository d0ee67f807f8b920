/*
 * Gives callers the reply's dictionary or null; on null the error dialog has already been
 * requested, so they just return.
 */
#include "pvp/PvpReply.h"

#include "gamedata/ServerReply.h"
#include "services/Services.h"

USING_NS_CC;

namespace pvpreply {

CCDictionary* succeeded(CCObject* reply) {
    if (ServerReply::succeeded(reply)) return ServerReply::dictionary(reply);
    Services::overlays().showErrorCode(ServerReply::errorCode(reply, ServerReply::kNotAReply));
    return nullptr;
}

}  // namespace pvpreply
