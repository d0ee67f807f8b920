#pragma once
// The choice behind every one-key equipment: for each part the best piece on offer by the game's
// one equipment ranking (home/EquipRanking.h), taken only when it beats what the hero wears there.
#include <string>

#include "cocos2d.h"

class HomeCard;
class HomeCardDelegate;

namespace onekey {

// A candidate beats the worn item when nothing is worn, or when it ranks before it.
bool beats(const HomeCardDelegate* candidate, const HomeCardDelegate* worn);
// The candidates among the items that beat what the hero wears: at most one piece per part, in
// part order, into equipment, and the weapon into weapons.
void pickCandidates(cocos2d::CCArray* items, HomeCard* hero, cocos2d::CCArray* equipment, cocos2d::CCArray* weapons);
// The card ids of the items joined by commas, in their order.
std::string joinCardIds(cocos2d::CCArray* items);

}  // namespace onekey
