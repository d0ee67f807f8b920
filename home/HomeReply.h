#pragma once
// The error code of a home screen's failed request: the reply's "errcode", with a reply that has
// none that reads as a number (or is none) shown as not a reply.
#include "cocos2d.h"
#include "gamedata/ServerReply.h"

namespace home {
inline int replyErrcode(cocos2d::CCObject* reply) {
    return ServerReply::errorCode(reply, ServerReply::kNotAReply);
}
}  // namespace home
