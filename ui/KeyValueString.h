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
// The count stored under key, as a loop bound over entries of the same text: never below 0 nor
// above the number of entries the text holds (its commas), so a short text cannot ask for more.
int countFromKeyValueString(const char* text, const char* key);
