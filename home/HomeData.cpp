#include "home/HomeData.h"

#include <algorithm>
#include <initializer_list>
#include <string>

#include "app/data/CGameSceneDataManager.h"
#include "home/EquipCard.h"
#include "home/Gem.h"
#include "home/HomePotion.h"
#include "home/RecipeMaterial.h"
#include "home/StaticRow.h"

USING_NS_CC;

namespace {

HomeData* s_instance = nullptr;
void (*s_playerGain)(int type, int count) = nullptr;
int (*s_activePotion)() = nullptr;
const int kJourneyMachineId = 8;

template <typename T>
void replace(T*& slot, T* value) {
    CC_SAFE_RETAIN(value);
    CC_SAFE_RELEASE(slot);
    slot = value;
}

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

template <class T>
T* made(T* item) {
    item->autorelease();
    return item;
}

template <typename T>
void replaceUnlessEmpty(T*& slot, T* value) {
    if (value && value->count()) replace(slot, value);
}

}  // namespace

HomeData* HomeData::getInstance() {
    if (!s_instance) s_instance = new HomeData();
    return s_instance;
}

bool HomeData::hasInstance() {
    return s_instance != nullptr;
}

void HomeData::destroyInstance() {
    CC_SAFE_RELEASE_NULL(s_instance);
}

void HomeData::purge() {
    getInstance();
    destroyInstance();
}

HomeData::HomeData() : m_groups(CCArray::create()), m_commanders(CCArray::create()) {
    m_groups->retain();
    m_commanders->retain();
}

HomeData::~HomeData() {
    m_groups->release();
    m_commanders->release();
    for (auto& entry : m_items) entry.second->release();
    for (CCObject* records : std::initializer_list<CCObject*>{
             m_cardRecords, m_groupRecords, m_commanderRecords, m_equipmentRecords, m_weaponRecords,
             m_gemRecords, m_potionRecords, m_materialRecords})
        CC_SAFE_RELEASE(records);
    CC_SAFE_RELEASE(m_journeyMachine);
    CC_SAFE_RELEASE(m_recipeRows);
}

void HomeData::createJourneyMachine() {
    // Machine 8 holds the one hero on its journey.
    HomeMachine* machine = new HomeMachine(kJourneyMachineId, 1);
    CC_SAFE_RELEASE(m_journeyMachine);
    m_journeyMachine = machine;
}

void HomeData::setCards(CCArray* cards) {
    replaceUnlessEmpty(m_cardRecords, cards);
}

void HomeData::setGroups(CCArray* groups) {
    if (groups) replace(m_groupRecords, groups);
}

void HomeData::setCommanders(CCArray* commanders) {
    replaceUnlessEmpty(m_commanderRecords, commanders);
}

void HomeData::setEquipment(CCArray* equipment) {
    replace(m_equipmentRecords, equipment);
}

void HomeData::setWeapons(CCArray* weapons) {
    replace(m_weaponRecords, weapons);
}

void HomeData::setGems(CCDictionary* gems) {
    replaceUnlessEmpty(m_gemRecords, gems);
}

void HomeData::setPotions(CCDictionary* potions) {
    replaceUnlessEmpty(m_potionRecords, potions);
}

void HomeData::setMaterials(CCDictionary* materials) {
    replaceUnlessEmpty(m_materialRecords, materials);
}

void HomeData::setProfession(int type, int exp) {
    m_professionType = type;
    m_professionExp = exp;
}

CCArray* HomeData::getItems(int type) {
    CCArray*& list = m_items[type];
    if (!list) {
        list = CCArray::create();
        list->retain();
    }
    return list;
}

void HomeData::addItem(HomeCardDelegate* item) {
    if (!item) return;
    if (item->getItemType() == 16) {
        m_commanders->addObject(item);
        return;
    }
    getItems(item->getItemType())->addObject(item);
}

HomeCardDelegate* HomeData::gainItem(int cardId, int type, int id, int count, int level, int skillLevel,
                                     int newFlag, int bindFlag) {
    HomeCardDelegate* item = nullptr;
    switch (type) {
        case 24: item = made(new EquipCard(cardId, id, bindFlag)); item->setCount(count); break;
        case 26: item = made(new WeaponCard(cardId, id, bindFlag)); break;
        case 2:
        case 3:
        case 4:
        case 15:
        case 16:
            item = createItem(cardId, type, id, count, level, skillLevel, false);
            break;
        default:
            // Experience, currencies and capacities belong to the player state.
            if (s_playerGain) s_playerGain(type, count);
            return nullptr;
    }
    addItem(item);
    item->setNew(newFlag != 0);
    return item;
}

void HomeData::setPlayerGain(void (*gain)(int type, int count)) {
    s_playerGain = gain;
}

void HomeData::setActivePotionSource(int (*source)()) {
    s_activePotion = source;
}

int HomeData::activePotionId() {
    return s_activePotion ? s_activePotion() : 0;
}

int HomeData::getMachineUnlockLevel(int mid) {
    int level = 0;
    CGameSceneDataManager::getInstance()->queryInt("select level from LevelMachine where mid = ?1 ", &level,
                                                   {std::to_string(mid)});
    return level;
}

CCString* HomeData::getItemIconPath(int type, int id, bool big) {
    for (const IconRow& row : kIcons) {
        if (row.type == type)
            return CCString::createWithFormat(row.format, row.fixedId ? row.fixedId : id,
                                              big ? "big" : "small");
    }
    return nullptr;
}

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

CCString* HomeData::getItemNameByType(int itemType, int id) {
    for (const NameRow& row : kNames) {
        if (row.type != itemType) continue;
        const std::string key = CCString::createWithFormat(row.format, row.byCode ? itemType : id)->m_sString;
        return CCString::create(localisedText(key));
    }
    return nullptr;
}

CCString* HomeData::getItemName(HomeCardDelegate* item) const {
    return item ? getItemNameByType(item->getItemType(), item->getStaticId()) : nullptr;
}

int HomeData::getItemPack() {
    return std::max(1, constantInt("ITEM_PACK", 1));
}

int HomeData::getPackCount(CCArray* list) {
    if (!list) return 0;
    int slots = 0;
    for (unsigned i = 0; i < list->count(); ++i) {
        auto* item = dynamic_cast<HomeCardDelegate*>(list->objectAtIndex(i));
        if (!item) break;
        const int pack = getItemPack();
        slots += (item->getCount() + pack - 1) / pack;
    }
    return slots;
}

void HomeData::evolveTutorialHero() {
    CCObject* o = nullptr;
    CCARRAY_FOREACH(getItems(15), o) {
        auto* card = dynamic_cast<HomeCard*>(o);
        if (card && card->getHeroId() == 44) {
            card->setHeroId(292);
            return;
        }
    }
}
