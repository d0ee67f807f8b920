#pragma once
// Reading the game server's replies on the PvP screens.
#include <string>

#include "cocos2d.h"

namespace pvpreply {
// The reply's dictionary when its "optcode" is "true"; otherwise the error dialog with its
// "errcode" (99999 for what is not a reply at all) and null.
cocos2d::CCDictionary* succeeded(cocos2d::CCObject* reply);
// The reply's "data" dictionary; null when missing or of another kind.
cocos2d::CCDictionary* data(cocos2d::CCDictionary* reply);
// A value of a dictionary as text or number (numbers arrive as texts); the fallback when missing.
std::string text(cocos2d::CCDictionary* d, const char* key, const char* fallback = "");
int integer(cocos2d::CCDictionary* d, const char* key, int fallback = 0);
cocos2d::CCArray* array(cocos2d::CCDictionary* d, const char* key);
cocos2d::CCDictionary* dictionary(cocos2d::CCDictionary* d, const char* key);
// The integer of an array's text item; the fallback when missing.
int itemInt(cocos2d::CCArray* a, unsigned index, int fallback = 0);
}  // namespace pvpreply
