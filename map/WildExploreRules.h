#pragma once
// The decisions of the wild dungeon's exploration and mop-up that need no screen: the team
// averages the server draws monsters for, and the opponent side built from its answer.
#include <string>

#include "cocos2d.h"

// What the monster draw and the wild mop-up ask for.
struct MonsterAsk {
    int averageLevel = 0;
    int averageSkillLevel = 0;
    int count = 5;  // monsters: 5 until the second group opens, then 10
};
// Sums over the first group divided by the count (not by the number of cards); atLeastOne lifts
// the averages to 1, as the exploration asks.
MonsterAsk wildMonsterAsk(int levelSum, int skillSum, int maxClearedLevelId, int secondGroupIndex,
                          bool atLeastOne);

// The card levels and skill levels of a group's cards (the first group's, for the exploration);
// onlyPlaced skips cards without an id.
void groupSums(cocos2d::CCArray* cards, bool onlyPlaced, int& levelSum, int& skillSum);

// The five monsters the tutorial's first exploration always fights.
constexpr int kTutorialMonsters[5] = {164, 115, 201, 115, 164};

// The opponent of an exploration answer's "data": a boss ("boss_id" 1 or more) or monsters from
// "card_list" (the tutorial's fixed five when tutorial is set), the third monster naming the
// commander (the last one of a shorter list). opponentName gets the name the roulette stops on.
// Autoreleased.
cocos2d::CCDictionary* wildRemoteSide(cocos2d::CCDictionary* data, bool tutorial, std::string& opponentName);
