#pragma once
// How equipment and weapons rank against each other wherever the game picks the best one for a
// hero card (the training machine's star-up suggestions, one-key equipment): the higher level
// limit first, then the higher rarity; equal in both, the earlier piece of the list stays first.
#include "cocos2d.h"

class HomeCard;
class HomeCardDelegate;

// The part that stands for the weapon among the six parts of equipment.
constexpr int kWeaponEquipPart = 7;

// The level limit of equipment or a weapon; 0 for any other item.
int equipLevelLimit(const HomeCardDelegate* item);
// a ranks above b: a higher level limit, or the same and a higher rarity.
bool equipRanksAbove(const HomeCardDelegate* a, const HomeCardDelegate* b);
// The best equipment of a part (1 to 6) or the best weapon (7) among the items (other kinds are
// skipped); with a card, only pieces the card may wear or use count. Null when none is left.
HomeCardDelegate* bestEquipOfPart(cocos2d::CCArray* items, int part, const HomeCard* card);
