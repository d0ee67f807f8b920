/*
 * Picks, part by part, the top-ranked item among those offered and keeps it only if it outranks
 * the hero's worn one; the picks can then be joined into an id string.
 */
#include "home/OneKeyEquip.h"

#include "home/EquipCard.h"
#include "home/EquipRanking.h"
#include "home/HomeCard.h"

USING_NS_CC;

namespace onekey {

bool beats(const HomeCardDelegate* candidate, const HomeCardDelegate* worn) {
    return candidate && (!worn || equipRanksAbove(candidate, worn));
}

void pickCandidates(CCArray* items, HomeCard* hero, CCArray* equipment, CCArray* weapons) {
    if (!hero) return;
    // kWeaponEquipPart is excluded here because the weapon is compared with getWeaponCard() and
    // goes into its own array.
    for (int part = 1; part < kWeaponEquipPart; ++part) {
        HomeCardDelegate* best = bestEquipOfPart(items, part, nullptr);
        if (best && beats(best, hero->getEquipByPart(part))) equipment->addObject(best);
    }
    HomeCardDelegate* weapon = bestEquipOfPart(items, kWeaponEquipPart, nullptr);
    if (weapon && beats(weapon, hero->getWeaponCard())) weapons->addObject(weapon);
}

std::string joinCardIds(CCArray* items) {
    std::string ids;
    CCObject* o = nullptr;
    CCARRAY_FOREACH(items, o) {
        if (!ids.empty()) ids += ",";
        ids += std::to_string(static_cast<HomeCardDelegate*>(o)->getCardId());
    }
    return ids;
}

}  // namespace onekey
