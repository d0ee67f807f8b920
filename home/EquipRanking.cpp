/*
 * Picks the best piece of a list for one part in a single pass that compares each fitting piece
 * with the best so far.
 */
#include "home/EquipRanking.h"

#include "home/EquipCard.h"
#include "home/HomeCard.h"

USING_NS_CC;

int equipLevelLimit(const HomeCardDelegate* item) {
    if (auto* equip = dynamic_cast<const EquipCard*>(item)) return equip->getLevelLimit();
    if (auto* weapon = dynamic_cast<const WeaponCard*>(item)) return weapon->getLevelLimit();
    return 0;
}

// A limit of 30 with rarity 2 beats a limit of 20 with rarity 5. Both items must be non-null,
// since equal limits lead to reading their rarity.
bool equipRanksAbove(const HomeCardDelegate* a, const HomeCardDelegate* b) {
    const int la = equipLevelLimit(a), lb = equipLevelLimit(b);
    if (la != lb) return la > lb;
    return a->getRarity() > b->getRarity();
}

HomeCardDelegate* bestEquipOfPart(CCArray* items, int part, const HomeCard* card) {
    HomeCardDelegate* best = nullptr;
    CCObject* entry = nullptr;
    CCARRAY_FOREACH(items, entry) {
        HomeCardDelegate* piece = nullptr;
        if (part == kWeaponEquipPart) {
            auto* weapon = dynamic_cast<WeaponCard*>(entry);
            if (weapon && (!card || card->canUseWeapon(weapon))) piece = weapon;
        } else {
            auto* equip = dynamic_cast<EquipCard*>(entry);
            if (equip && equip->getPart() == part && (!card || card->canWearEquip(equip))) piece = equip;
        }
        // The ranking is strict, so a tie does not replace the earlier piece.
        if (piece && (!best || equipRanksAbove(piece, best))) best = piece;
    }
    return best;
}
