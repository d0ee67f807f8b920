// The item-type codes: the class each code makes, and the name key and icon of each code.
#include <cstring>
#include <string>

#include "home/EquipCard.h"
#include "gamedata/text/LocalizedFormat.h"
#include "home/Gem.h"
#include "home/HomeData.h"
#include "home/model/HomePotion.h"
#include "home/RecipeMaterial.h"
#include "home/model/StaticRow.h"

// Maps an item-type code to an icon path, a translated name or a new item object. Icons and names
// come from tables searched for the first row with the code, while createItem picks the class in a
// switch. The three cover different sets of codes, so one code may have a name but no icon: 16 has
// a name and a class but no icon row, and 26 has only a class.
USING_NS_CC;

namespace {

struct IconRow {
    int type;
    const char* format;  // %03d the id (or the fixed number), %s "big" or "small"
    int fixedId;         // used in place of the id when not 0
};

// One row per item type that has an icon; every potion shows the same picture.
const IconRow kIcons[] = {
    {2, "ItemUI/Gems/a_item_ge_%03d_%s.jpg", 0},
    {3, "ItemUI/Potion/a_item_po_%03d_%s.jpg", 1},
    {4, "ItemUI/Material/a_item_pm_%03d_%s.jpg", 0},
    {10, "Map/m_icon_level.png", 0},
    {11, "Map/m_icon_coin.png", 0},
    {12, "Map/m_icon_gem.png", 0},
    {13, "Map/m_icon_dust.png", 0},
    {14, "Map/m_icon_energy.png", 0},
    {15, "HeroUI/a_hero_pic_%03d_%s.png", 0},
    {20, "ItemUI/card_bag.jpg", 0},
    {21, "ItemUI/friend_bag.jpg", 0},
    {22, "ItemUI/item_bag.jpg", 0},
    {24, "ItemUI/Equip/a_item_eq_%03d_%s.jpg", 0},
    {27, "Map/m_icon_gem_corps.png", 0},
};

struct NameRow {
    int type;
    const char* format;  // %d the id, or the code itself for the currencies
    bool byCode;
};

const NameRow kNames[] = {
    {2, "gem_name_%d", false},   {3, "potion_name_%d", false}, {4, "material_name_%d", false},
    {10, "CATY_%d", true},       {11, "CATY_%d", true},        {12, "CATY_%d", true},
    {13, "CATY_%d", true},       {14, "CATY_%d", true},        {15, "hero_name_%d", false},
    {16, "hero_name_%d", false}, {20, "CATY_%d", true},        {21, "CATY_%d", true},
    {22, "CATY_%d", true},       {23, "CATY_%d", true},        {24, "equip_name_%d", false},
};

// Hands the new item to the autorelease pool, so a caller that keeps it beyond the current frame
// must retain it.
template <class T>
T* made(T* item) {
    item->autorelease();
    return item;
}

}  // namespace

// A format without '%' is returned as it stands, ignoring id and size. Otherwise both are filled
// in: type 2, id 7, small gives "ItemUI/Gems/a_item_ge_007_small.jpg", while a potion with id 57
// still gets 001. A type without a row gives null.
CCString* HomeData::getItemIconPath(int type, int id, bool big) {
    for (const IconRow& row : kIcons) {
        if (row.type != type) continue;
        if (!std::strchr(row.format, '%')) return CCString::create(row.format);
        return CCString::create(checkedFormat(row.format, "", {row.fixedId ? row.fixedId : id, big ? "big" : "small"}));
    }
    return nullptr;
}

// Types 2, 3 and 4 ignore cardId, and only type 15 uses level and skillLevel. The count is set for
// types 2, 3, 4 and 24 alone. An unknown type returns null before any setter runs.
HomeCardDelegate* HomeData::createItem(int cardId, int itemType, int staticId, int count, int level,
                                       int skillLevel, bool isNew) {
    HomeCardDelegate* item = nullptr;
    switch (itemType) {
        case 2: item = made(new Gem(staticId)); break;
        case 3: item = made(new HomePotion(staticId)); break;
        case 4: item = made(new RecipeMaterial(staticId, 1)); break;
        case 15: item = made(new HomeCard(cardId, staticId, level, skillLevel, 0, 0)); break;
        case 16: item = made(new HomeCommander(cardId, staticId, 0)); break;
        case 24: item = made(new EquipCard(cardId, staticId, 0)); break;
        case 26: item = made(new WeaponCard(cardId, staticId, 0)); break;
        default: return nullptr;
    }
    if (itemType == 2 || itemType == 3 || itemType == 4 || itemType == 24) item->setCount(count);
    item->setNew(isNew);
    return item;
}

// Rows marked byCode put the type into the key and ignore the id: type 11 gives "CATY_11" for any
// id, while type 24 with id 305 gives "equip_name_305". A type without a row gives null.
CCString* HomeData::getItemNameByType(int itemType, int id) {
    for (const NameRow& row : kNames) {
        if (row.type != itemType) continue;
        const std::string key = checkedFormat(row.format, "", {row.byCode ? itemType : id});
        return CCString::create(localisedText(key));
    }
    return nullptr;
}

CCString* HomeData::getItemName(HomeCardDelegate* item) const {
    return item ? getItemNameByType(item->getItemType(), item->getStaticId()) : nullptr;
}
