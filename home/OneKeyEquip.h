#pragma once
// The choice behind every one-key equipment: for each part the best piece on offer (higher level
// limit first, then higher rarity), taken only when it beats what the hero wears there. Pieces
// equal in both are in no order: the first one offered wins.
#include <string>

#include "cocos2d.h"

class HomeCard;
class HomeCardDelegate;

namespace onekey {

constexpr int kWeaponPart = 7;

// The level limit of equipment or a weapon; 0 for any other item.
int levelLimitOf(const HomeCardDelegate* item);
// a ranks before b: a higher level limit, or the same and a higher rarity.
bool ranksBefore(const HomeCardDelegate* a, const HomeCardDelegate* b);
// The best equipment of a part (1 to 6) or the best weapon (7) among the items, or null; with a
// hero, only the pieces it may wear.
HomeCardDelegate* bestOf(cocos2d::CCArray* items, int part, const HomeCard* fitFor = nullptr);
// A candidate beats the worn item when nothing is worn, or when it ranks before it.
bool beats(const HomeCardDelegate* candidate, const HomeCardDelegate* worn);
// The candidates among the items that beat what the hero wears: at most one piece per part, in
// part order, into equipment, and the weapon into weapons.
void pickCandidates(cocos2d::CCArray* items, HomeCard* hero, cocos2d::CCArray* equipment, cocos2d::CCArray* weapons);
// The card ids of the items joined by commas, in their order.
std::string joinCardIds(cocos2d::CCArray* items);

}  // namespace onekey
