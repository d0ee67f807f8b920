#pragma once
// Reading the game server's replies on the PvP screens, through ServerReply: a failed reply shows
// its error dialog here.
#include <string>

#include "cocos2d.h"
#include "gamedata/ServerReply.h"

namespace pvpreply {
// The reply's dictionary when its "optcode" is "true"; otherwise the error dialog with its
// "errcode" (not a reply for what is not one at all, or a code that is no number) and null.
cocos2d::CCDictionary* succeeded(cocos2d::CCObject* reply);
// The screens' short names for the shared readers.
inline cocos2d::CCDictionary* data(cocos2d::CCDictionary* reply) {
    return ServerReply::data(reply);
}
inline std::string text(cocos2d::CCDictionary* d, const char* key, const char* fallback = "") {
    return ServerReply::textOf(d, key, fallback);
}
inline cocos2d::CCArray* array(cocos2d::CCDictionary* d, const char* key) {
    return ServerReply::arrayOf(d, key);
}
inline cocos2d::CCDictionary* dictionary(cocos2d::CCDictionary* d, const char* key) {
    return ServerReply::dictOf(d, key);
}
inline int integer(cocos2d::CCDictionary* d, const char* key, int fallback = 0) {
    return ServerReply::intOf(d, key, fallback);
}
using ServerReply::itemInt;
}  // namespace pvpreply
