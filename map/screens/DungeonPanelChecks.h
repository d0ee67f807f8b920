#pragma once
// What the dungeon panels share around their requests: the reading of a reply, the bag check
// before a fight with its box, and the two pages the box leads to.
#include "cocos2d.h"
#include "map/DungeonFightRules.h"

// Hides the loading overlay; the reply's dictionary when it reports success, otherwise the error
// dialog with its "errcode" (99999 for what is not a reply) and null.
cocos2d::CCDictionary* dungeonReplySucceeded(cocos2d::CCObject* reply);
// The "errcode" of a reply; 0 without one.
int dungeonReplyErrcode(cocos2d::CCObject* reply);

// The player's bag counts against their sizes and the "Bag_Max" ceiling.
BagCounts currentBagCounts();
// A full bag: the box that offers to extend it (when it can grow) or to sell, and true. The
// buttons call target's extend and sell actions. strictSize lets a bag exactly at its size pass.
bool refuseFullBags(bool strictSize, cocos2d::CCObject* target, cocos2d::SEL_MenuHandler extend,
                    cocos2d::SEL_MenuHandler sell);
// The bag box's buttons: the shop's item tab and the depot, each once its feature is unlocked.
void openBagExtendPage();
void openBagSellPage();

// The cards of the player's first group; null without a group.
cocos2d::CCArray* firstGroupCards();
// One "MSG_HERO_BATTLE_BATCH" per card of the first group, which the hero journey counts.
void postBattleBatches(int commanderId, int dungeonId, int levelId, int battles);
