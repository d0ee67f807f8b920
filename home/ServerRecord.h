#pragma once
// Server records carry their numbers as texts: the home screens' name for the shared reader, a
// value read as a checked integer, anything else (a missing key, a container) as 0.
#include "cocos2d.h"
#include "gamedata/ServerReply.h"

inline int recordInt(cocos2d::CCObject* value) {
    return ServerReply::toInt(value);
}

inline int recordInt(cocos2d::CCDictionary* record, const char* key) {
    return ServerReply::intOf(record, key);
}
