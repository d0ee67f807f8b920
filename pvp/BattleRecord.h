#pragma once
// The battle record text: both sides' set-up, the battle parameters, the random seed and every
// executed command with its frame, as flat "key:value," pairs with short keys.
#include <string>

// The record of the current battle; empty when no battle state exists.
void encodeBattleRecord(std::string& out);

// The cleared-level threshold of second-group slot 0..4 ("second_group_index_%d" of slot + 1);
// 9999 for any other slot.
int getSecondGroupIndex(unsigned slot);
