/*
 * Counts hero cards and the bag slots in use, stacks by packs and types 24 and 26 by piece.
 */
#include "home/HomeData.h"

int HomeData::getCardCount() { return static_cast<int>(getItems(15)->count()); }

int HomeData::getItemBagUsed() {
    int used = 0;
    for (int stacked : {2, 3, 4}) used += getPackCount(getItems(stacked));
    for (int single : {24, 26}) used += static_cast<int>(getItems(single)->count());
    return used;
}
