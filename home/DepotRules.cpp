/*
 * Holds the rules by which the depot fills its bags, prices a sale and describes it to the server.
 * The functions keep no state and work on the arrays they are given. Most of them turn on whether
 * an entry is unique, because a unique piece is known by its card id and a stack by its static id
 * and count.
 */
#include "home/DepotRules.h"

#include "home/HomeCard.h"
#include "home/model/HomeCardDelegate.h"
#include "home/HomeData.h"
#include "home/RecipeMaterial.h"

USING_NS_CC;

namespace depot {

namespace {
constexpr int kMaterialType = 4;
constexpr int kHeroType = 15;
constexpr int kEquipmentType = 24;
constexpr int kWeaponType = 26;
constexpr int kLowRarity = 2;
}  // namespace

bool isUnique(int itemType) {
    return itemType == kHeroType || itemType == kEquipmentType || itemType == kWeaponType;
}

bool isUnique(const HomeCardDelegate* item) {
    return item && isUnique(item->getItemType());
}

void splitIntoPacks(CCArray* list, int pack, CCArray* items, CCArray* cards) {
    if (!list || !items || !cards) return;
    // Keeps the division below from dividing by zero.
    if (pack < 1) pack = 1;
    CCObject* o = nullptr;
    CCARRAY_FOREACH(list, o) {
        auto* entry = dynamic_cast<HomeCardDelegate*>(o);
        if (!entry) continue;
        const int type = entry->getItemType();
        if (isUnique(type)) {
            (type == kHeroType ? cards : items)->addObject(entry);
            continue;
        }
        const int count = entry->getCount();
        const int full = count > 0 ? count / pack : 0;
        const int rest = count > 0 ? count % pack : 0;
        // One turn more than the full packs, for the remainder: 25 pieces in packs of 10 give 10,
        // 10 and 5, while 20 give 10 and 10 and the empty third is skipped.
        for (int i = 0; i <= full; ++i) {
            const int n = i < full ? pack : rest;
            if (n < 1) continue;
            if (HomeCardDelegate* made = HomeData::createItem(-1, type, entry->getStaticId(), n, 1, 1, false))
                items->addObject(made);
        }
    }
}

int saleValue(HomeCardDelegate* item) {
    if (!item) return 0;
    return static_cast<int>(item->getSellPrice() * static_cast<float>(item->getCount()));
}

int batchTotal(CCArray* selection) {
    int total = 0;
    CCObject* o = nullptr;
    CCARRAY_FOREACH(selection, o) {
        auto* item = dynamic_cast<HomeCardDelegate*>(o);
        if (!item) continue;
        // Adds and truncates in one step: a total of 10 plus 2.7 becomes 12, and the 0.7 is not
        // carried on.
        total = static_cast<int>(static_cast<float>(total) + item->getSellPrice() * static_cast<float>(item->getCount()));
    }
    return total;
}

bool wearsEquipment(HomeCardDelegate* item, bool countWeapon) {
    auto* card = dynamic_cast<HomeCard*>(item);
    if (!card) return false;
    if (card->getEquipment() && card->getEquipment()->count() > 0) return true;
    return countWeapon && card->getWeaponId() > 0;
}

int professionRecipeType(int professionType) {
    switch (professionType) {
        case 5: return 1;
        case 6: return 3;
        case 7: return 2;
        default: return 0;
    }
}

bool isPreselected(HomeCardDelegate* item, int professionType) {
    if (!item || item->getRarity() > kLowRarity) return false;
    if (item->getItemType() == kHeroType) return true;
    if (item->getItemType() != kMaterialType) return false;
    // For profession 5 the own type is 1, so a material of type 3 is ticked and one of type 1
    // stays. A profession with no recipe type gets no materials ticked.
    const int own = professionRecipeType(professionType);
    if (own == 0) return false;
    auto* material = dynamic_cast<RecipeMaterial*>(item);
    return material && material->getRecipeType() != own;
}

std::string sellAllJson(CCArray* selection) {
    std::string out = "[";
    bool first = true;
    CCObject* o = nullptr;
    CCARRAY_FOREACH(selection, o) {
        auto* item = dynamic_cast<HomeCardDelegate*>(o);
        if (!item) continue;
        const bool unique = isUnique(item);
        if (!first) out += ',';
        // Cleared only once an entry is really written, so a skipped object leaves no stray comma.
        // An empty selection gives "[]".
        first = false;
        // A stack of 5 with type 4 and static id 12 becomes
        // {"item_caty":4,"item_id":12,"item_num":5}.
        out += "{\"item_caty\":" + std::to_string(item->getItemType()) +
               ",\"item_id\":" + std::to_string(unique ? item->getCardId() : item->getStaticId()) +
               ",\"item_num\":" + std::to_string(unique ? 1 : item->getCount()) + "}";
    }
    return out + "]";
}

}  // namespace depot
