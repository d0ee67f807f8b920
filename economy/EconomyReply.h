#pragma once
// Reading the game server's replies on the economy screens, through ServerReply: numbers are read
// from texts and from number objects alike, and a missing or mistyped member reads as 0, "" or
// null, so a damaged reply changes nothing.
#include <string>

#include "cocos2d.h"
#include "gamedata/ServerReply.h"

namespace economy {
using ServerReply::arrayOf;
using ServerReply::dictOf;
using ServerReply::textOf;
int replyErrorCode(cocos2d::CCObject* reply);
int intOf(cocos2d::CCDictionary* d, const char* key);
}  // namespace economy
