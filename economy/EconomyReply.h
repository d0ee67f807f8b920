#pragma once
// The economy screens' names for the shared reply readers (gamedata/ServerReply.h).
#include "cocos2d.h"
#include "gamedata/ServerReply.h"

namespace economy {
using ServerReply::arrayOf;
using ServerReply::dictOf;
using ServerReply::intOf;
using ServerReply::textOf;
inline int replyErrorCode(cocos2d::CCObject* reply) {
    return ServerReply::errorCode(reply);
}
}  // namespace economy
