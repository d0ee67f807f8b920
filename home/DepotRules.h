#pragma once
// The depot's arithmetic, apart from its screen: how collection stacks become bag entries, what a
// sale pays, which entries batch mode ticks for the player and what the batch request carries.
#include <string>

#include "cocos2d.h"

class HomeCardDelegate;

namespace depot {

// Hero cards, equipment and weapons: one object is one piece, sold whole by its card id.
bool isUnique(int itemType);
bool isUnique(const HomeCardDelegate* item);

// Appends the entries of one collection list: unique items as they are (hero cards to cards,
// the rest to items), each stack as fresh entries of at most pack pieces.
void splitIntoPacks(cocos2d::CCArray* list, int pack, cocos2d::CCArray* items, cocos2d::CCArray* cards);

// Coins for count pieces of an item at its (fractional) price, truncated.
int saleValue(HomeCardDelegate* item);
// The batch total: truncated after every item, so two entries of 1.5 coins pay 2.
int batchTotal(cocos2d::CCArray* selection);

// A hero card that wears equipment (or also counts its weapon) must be confirmed before a sale.
bool wearsEquipment(HomeCardDelegate* item, bool countWeapon);

// The recipe type a profession crafts with (5 gem: 1, 6 rune: 3, 7 potion: 2); 0 for none.
int professionRecipeType(int professionType);
// Whether batch mode ticks an entry by itself: hero cards of rarity 2 or less, and materials of
// rarity 2 or less that the player's profession does not use.
bool isPreselected(HomeCardDelegate* item, int professionType);

// The index/sellall body: one object per entry, members in key order, no whitespace.
std::string sellAllJson(cocos2d::CCArray* selection);

}  // namespace depot
