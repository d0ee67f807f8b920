#pragma once
// The battle record text: both sides' set-up, the battle parameters, the random seed and every
// executed command with its frame, as flat "key:value," pairs with short keys.
#include <string>

#include "cocos2d.h"

// Records come from other players: the reader takes at most this many commands of one.
struct BattleRecordLimits {
    static constexpr int kDefaultMostCommands = 20000;
    // Entries of one hero's equipment list, written and read at most.
    static constexpr int kMostEquip = 16;
    static int mostCommands();
    static void setMostCommands(int most);
};

// The record of the current battle; empty when no battle state exists.
void encodeBattleRecord(std::string& out);

// A battle description {"local", "remote", "battle_info"} read back from a record text
// (autoreleased; null for a null text). Also replaces the battle set-up's replay commands and
// the recorded starting formations of both sides.
cocos2d::CCDictionary* decodeBattleRecord(const char* text);

// The first tutorial battle's record (a resource) in the older form: reads the property list at
// path and decodes its "battleRecord" text into {"remote": side, "local": side} (autoreleased);
// sets the battle seed, replaces the replay command list and fills the talk commands. Null when
// the file or its record is missing.
cocos2d::CCDictionary* decodeIntroBattleRecord(const char* path);
