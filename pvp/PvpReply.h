#pragma once
// Reading the game server's replies on the PvP screens, through ServerReply: a failed reply shows
// its error dialog here, and a number is read only where the text starts with one that fits.
#include <string>

#include "cocos2d.h"
#include "gamedata/ServerReply.h"

namespace pvpreply {
// The reply's dictionary when its "optcode" is "true"; otherwise the error dialog with its
// "errcode" (99999 for what is not a reply at all, or a code that is no number) and null.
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
// A number of a dictionary or of an array's text item; the fallback when missing or no number.
int integer(cocos2d::CCDictionary* d, const char* key, int fallback = 0);
int itemInt(cocos2d::CCArray* a, unsigned index, int fallback = 0);
}  // namespace pvpreply
