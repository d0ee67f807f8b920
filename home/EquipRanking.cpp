#include "home/EquipRanking.h"

#include "home/EquipCard.h"
#include "home/HomeCard.h"

USING_NS_CC;

bool equipRanksAbove(const EquipCard* a, const EquipCard* b) {
    if (a->getLevelLimit() != b->getLevelLimit()) return a->getLevelLimit() > b->getLevelLimit();
    return a->getRarity() > b->getRarity();
}

EquipCard* bestEquipOfPart(CCArray* items, int part, const HomeCard* card) {
    EquipCard* best = nullptr;
    CCObject* entry = nullptr;
    CCARRAY_FOREACH(items, entry) {
        auto* piece = dynamic_cast<EquipCard*>(entry);
        if (!piece || piece->getPart() != part || (card && !card->canWearEquip(piece))) continue;
        if (!best || equipRanksAbove(piece, best)) best = piece;
    }
    return best;
}
