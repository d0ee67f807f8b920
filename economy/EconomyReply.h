#pragma once
// Reading the game server's replies: "optcode" "true" is success; members arrive as texts, and
// a missing or mistyped member reads as 0, "" or null, so a damaged reply changes nothing.
#include <string>

#include "cocos2d.h"

namespace economy {
cocos2d::CCDictionary* replyOf(cocos2d::CCObject* reply);
bool replySucceeded(cocos2d::CCObject* reply);
int replyErrorCode(cocos2d::CCObject* reply);
int intOf(cocos2d::CCDictionary* d, const char* key);
std::string textOf(cocos2d::CCDictionary* d, const char* key);
cocos2d::CCDictionary* dictOf(cocos2d::CCDictionary* d, const char* key);
cocos2d::CCArray* arrayOf(cocos2d::CCDictionary* d, const char* key);
}  // namespace economy
