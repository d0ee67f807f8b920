#include "home/OneKeyEquip.h"

#include "home/EquipCard.h"
#include "home/HomeCard.h"

USING_NS_CC;

namespace onekey {

int levelLimitOf(const HomeCardDelegate* item) {
    if (auto* equip = dynamic_cast<const EquipCard*>(item)) return equip->getLevelLimit();
    if (auto* weapon = dynamic_cast<const WeaponCard*>(item)) return weapon->getLevelLimit();
    return 0;
}

bool ranksBefore(const HomeCardDelegate* a, const HomeCardDelegate* b) {
    const int la = levelLimitOf(a), lb = levelLimitOf(b);
    if (la != lb) return la > lb;
    return a->getRarity() > b->getRarity();
}

HomeCardDelegate* bestOf(CCArray* items, int part, const HomeCard* fitFor) {
    HomeCardDelegate* best = nullptr;
    CCObject* o = nullptr;
    CCARRAY_FOREACH(items, o) {
        HomeCardDelegate* item = nullptr;
        if (part == kWeaponPart) {
            auto* weapon = dynamic_cast<WeaponCard*>(o);
            if (weapon && (!fitFor || fitFor->canUseWeapon(weapon))) item = weapon;
        } else {
            auto* equip = dynamic_cast<EquipCard*>(o);
            if (equip && equip->getPart() == part && (!fitFor || fitFor->canWearEquip(equip))) item = equip;
        }
        if (item && (!best || ranksBefore(item, best))) best = item;
    }
    return best;
}

bool beats(const HomeCardDelegate* candidate, const HomeCardDelegate* worn) {
    return candidate && (!worn || ranksBefore(candidate, worn));
}

void pickCandidates(CCArray* items, HomeCard* hero, CCArray* equipment, CCArray* weapons) {
    if (!hero) return;
    for (int part = 1; part < kWeaponPart; ++part) {
        HomeCardDelegate* best = bestOf(items, part);
        if (best && beats(best, hero->getEquipByPart(part))) equipment->addObject(best);
    }
    HomeCardDelegate* weapon = bestOf(items, kWeaponPart);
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
