#pragma once
// A flat text form for small records of named strings: "key:value," per entry, every entry
// ending with its comma, nothing escaped.
#include <string>

#include "cocos2d.h"

// Every key of dict in the dictionary's order; every value must be an engine string.
std::string dictionaryToKeyValueString(cocos2d::CCDictionary* dict);
// The value of key in text (autoreleased), or the empty string when the entry is missing or
// lacks its ':' or closing ','.
cocos2d::CCString* valueFromKeyValueString(const char* text, const char* key);
