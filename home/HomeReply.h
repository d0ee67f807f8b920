#pragma once
// The error code of a home screen's failed request: the reply's "errcode", with a reply that has
// none (or an empty one, or is none) shown as 99999, not a reply.
#include "cocos2d.h"
#include "gamedata/ServerReply.h"

namespace home {
int replyErrcode(cocos2d::CCObject* reply);
}  // namespace home
