// Gains, removals and bag counts of the collection.
#include <algorithm>

#include "gamedata/ServerReply.h"
#include "gamedata/StaticConstants.h"
#include "home/EquipCard.h"
#include "home/HomeData.h"
#include "home/model/StaticRow.h"
#include "player/CGamePlayerInfoManager.h"

USING_NS_CC;

namespace {

// Hero cards, equipment and weapons are unique by card id; every other kind stacks.
constexpr unsigned kUniqueKinds = (1u << 15) | (1u << 24) | (1u << 26);

// The range test comes first because shifting a 32-bit value by a negative amount or by 32 and
// more is undefined. Type 24 finds its bit set and is unique; type 4 finds a zero bit and stacks.
bool isUnique(int itemType) {
    return itemType >= 0 && itemType < 32 && (kUniqueKinds >> itemType) & 1u;
}

// Hands the creating reference to the autorelease pool. A list that takes the item retains it; an
// item no list takes is freed when the pool drains.
template <class T>
T* made(T* item) {
    item->autorelease();
    return item;
}

}  // namespace

// A unique item goes into the list as the very object passed, while a stacking one is merged by
// static id into the stack already held. A null item or a type without a list changes nothing.
void HomeData::addItem(HomeCardDelegate* item) {
    if (!item) return;
    CCArray* list = getItemList(item->getItemType());
    if (!list) return;
    if (isUnique(item->getItemType())) {
        list->addObject(item);
        return;
    }
    if (HomeCardDelegate* held = findItemById(list, item->getStaticId())) {
        // Stacks near the limit stay at it rather than wrap into a negative count.
        held->setCount(ServerReply::clampedSum(held->getCount(), item->getCount()));
        return;
    }
    // The stack kept is the collection's own; the caller keeps the object it passed.
    HomeCardDelegate* copy = createItem(item->getCardId(), item->getItemType(), item->getStaticId(),
                                        item->getCount(), 1, 1, false);
    if (copy) list->addObject(copy);
}

// Builds the item by type, then lets addItem store it. For the stacking kinds the object returned
// is the one passed to addItem, not the stack in the collection, so later changes to it do not
// reach the held count.
HomeCardDelegate* HomeData::gainItem(int cardId, int type, int id, int count, int level, int skillLevel,
                                     int newFlag, int bindFlag) {
    HomeCardDelegate* item = nullptr;
    switch (type) {
        case 24:
            item = made(new EquipCard(cardId, id, bindFlag));
            item->setCount(count);
            break;
        case 26: item = made(new WeaponCard(cardId, id, bindFlag)); break;
        case 2:
        case 3:
        case 4:
        case 15:
        case 16: item = createItem(cardId, type, id, count, level, skillLevel, false); break;
        default:
            // Experience, currencies and capacities belong to the player state.
            CGamePlayerInfoManager::getInstance()->gainCounter(type, count);
            return nullptr;
    }
    addItem(item);
    item->setNew(newFlag != 0);
    return item;
}

// Unique kinds are found by card id and go whole, whatever the count; stacking kinds are found by
// static id and lose only the count given.
void HomeData::removeItemById(int cardId, int itemType, int staticId, int count, bool returnEquipment) {
    CCArray* list = getItemList(itemType);
    if (!list) return;
    CCObject* o = nullptr;
    if (isUnique(itemType)) {
        CCARRAY_FOREACH(list, o) {
            auto* item = dynamic_cast<HomeCardDelegate*>(o);
            if (!item || item->getCardId() != cardId) continue;
            auto* card = dynamic_cast<HomeCard*>(item);
            if (returnEquipment && card) {
                // What the card wears must move to the bags before the card leaves its list: that
                // removal may drop the last reference to the card and, with it, to its equipment.
                if (card->getEquipment()) m_equipment->addObjectsFromArray(card->getEquipment());
                if (card->getWeaponId() > 0) {
                    if (WeaponCard* weapon = card->getWeaponCard()) m_weapons->addObject(weapon);
                }
            }
            // The loop walks the list's own storage, so it must end right after the removal.
            list->removeObject(item);
            return;
        }
        return;
    }
    if (auto* item = findItemById(list, staticId)) {
        // A stack of 5 that loses 3 keeps 2; losing 5 or more takes the stack out of the list, so
        // no empty stack remains.
        if (count >= item->getCount())
            list->removeObject(item);
        else
            item->setCount(ServerReply::clampedSum(item->getCount(), -static_cast<long long>(count)));
    }
}

void HomeData::removeItem(HomeCardDelegate* item, bool returnEquipment) {
    if (!item) return;
    removeItemById(item->getCardId(), item->getItemType(), item->getStaticId(), item->getCount(), returnEquipment);
}

// Takes out the first match whole, even a stack, and leaves whatever a hero card wears with that
// card. A missing list simply gives false, as the loop macro accepts null.
bool HomeData::removeItemByCardId(int cardId, int itemType) {
    CCArray* list = getItemList(itemType);
    CCObject* o = nullptr;
    CCARRAY_FOREACH(list, o) {
        auto* item = dynamic_cast<HomeCardDelegate*>(o);
        if (item && item->getCardId() == cardId) {
            list->removeObject(item);
            return true;
        }
    }
    return false;
}

void HomeData::consumeMaterial(int materialType, int materialId, int count) {
    if (materialType == 4)
        reduceStack(m_materials, materialId, count);
    else if (materialType >= 1 && materialType <= 3)
        reduceStack(m_equipment, materialId, count);
}

void HomeData::reduceStack(CCArray* list, int id, int count) {
    CCObject* o = nullptr;
    CCARRAY_FOREACH(list, o) {
        auto* item = dynamic_cast<HomeCardDelegate*>(o);
        if (!item || item->getCardId() != id) continue;
        // The count is widened before it is negated, since the lowest int has no positive
        // counterpart in 32 bits.
        item->setCount(ServerReply::clampedSum(item->getCount(), -static_cast<long long>(count)));
        if (item->getCount() < 1) list->removeObject(item);
        return;
    }
}

int HomeData::getCardCount() const {
    return m_cards ? static_cast<int>(m_cards->count()) : 0;
}

// Gems, potions and materials fill slots by the pack, equipment and weapons one slot each. The sum
// runs in 64 bits and is clamped to int at the end.
int HomeData::getItemBagUsed() const {
    const long long used = (long long)getPackCount(m_gems) + getPackCount(m_potions) + m_equipment->count() +
                           getPackCount(m_materials) + m_weapons->count();
    return ServerReply::clampedSum(0, used);
}

int HomeData::getItemPack() {
    return StaticConstants::intOf("ITEM_PACK", 1, 1);
}

// Rounds each stack up to whole packs on its own, so two half-full stacks take two slots. With
// packs of 20, a count of 41 gives (41 + 19) / 20 = 3 slots; a count of zero or below gives none.
int HomeData::getPackCount(CCArray* list) {
    if (!list) return 0;
    int slots = 0;
    for (unsigned i = 0; i < list->count(); ++i) {
        auto* item = dynamic_cast<HomeCardDelegate*>(list->objectAtIndex(i));
        if (!item) break;
        const int pack = getItemPack();
        // Whole packs of the stack, in 64 bits: a stack near the limit must not wrap the sum.
        const long long count = std::max(item->getCount(), 0);
        slots = ServerReply::clampedSum(slots, (count + pack - 1) / pack);
    }
    return slots;
}
