#pragma once
// Server records carry their numbers as texts: a value read as an integer, anything else
// (a missing key, a container) as 0.
#include "cocos2d.h"

inline int recordInt(cocos2d::CCObject* value) {
    auto* text = dynamic_cast<cocos2d::CCString*>(value);
    return text ? text->intValue() : 0;
}

inline int recordInt(cocos2d::CCDictionary* record, const char* key) {
    return record ? recordInt(record->objectForKey(key)) : 0;
}
