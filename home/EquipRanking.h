#pragma once
// How pieces of equipment rank against each other wherever the game picks the best one for a hero
// card (the training machine's star-up suggestions, one-key equipment): the higher level limit
// first, then the higher rarity; equal in both, the earlier piece of the list stays first.
#include "cocos2d.h"

class EquipCard;
class HomeCard;

bool equipRanksAbove(const EquipCard* a, const EquipCard* b);
// The best piece of a part among the items (other kinds are skipped); with a card, only pieces
// the card may wear count. Null when none is left.
EquipCard* bestEquipOfPart(cocos2d::CCArray* items, int part, const HomeCard* card);
