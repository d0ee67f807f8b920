#pragma once
// The first tutorial battle's record, one of the game's resources, in the older record form.
#include "cocos2d.h"

// Reads the property list at path and decodes its "battleRecord" text into a battle description
// {"remote": side, "local": side} (autoreleased); sets the battle seed, replaces the replay
// command list and fills the talk commands. Null when the file or its record is missing.
cocos2d::CCDictionary* decodeIntroBattleRecord(const char* path);
