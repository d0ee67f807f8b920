#pragma once
// Reading the reply dictionaries of the home screens' requests: success, the error code to show
// and the numbers of "data", with every missing or malformed part read as a failure or 0.
#include "cocos2d.h"

namespace home {
bool replySucceeded(cocos2d::CCObject* reply);
// The reply's "errcode"; 99999 (not a reply) when there is none.
int replyErrcode(cocos2d::CCObject* reply);
// The reply's "data" when it is a dictionary, else null.
cocos2d::CCDictionary* replyData(cocos2d::CCObject* reply);
// A number of a dictionary (numbers arrive as text), 0 when missing.
int intOf(cocos2d::CCDictionary* dict, const char* key);
}  // namespace home
