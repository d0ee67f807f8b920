#include "home/HomeData.h"

#include <initializer_list>
#include <string>

#include "app/CGamePlayerInfoManager.h"
#include "app/data/CGameSceneDataManager.h"

USING_NS_CC;

namespace {

HomeData* s_instance = nullptr;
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
    (void)bindFlag;
    CGamePlayerInfoManager* player = CGamePlayerInfoManager::getInstance();
    HomeCardDelegate* item = nullptr;
    switch (type) {
        case 2:
        case 3:
        case 4:
        case 24:
        case 26:
            item = HomeItem::create(type, cardId, id, count);
            break;
        case 15:
            item = new HomeCard(cardId, id, level, skillLevel, 0, 0);
            item->autorelease();
            break;
        case 16:
            item = new HomeCommander(cardId, id, 0);
            item->autorelease();
            break;
        case 10:
            player->addExp(count);
            return nullptr;
        default: {
            // Currencies and capacities go to the player state through its setters.
            using Getter = int (CGamePlayerInfoManager::*)() const;
            using Setter = void (CGamePlayerInfoManager::*)(int);
            static const struct {
                int type;
                Getter get;
                Setter set;
            } kCurrencies[] = {
                {11, &CGamePlayerInfoManager::getCoins, &CGamePlayerInfoManager::setCoins},
                {12, &CGamePlayerInfoManager::getCash, &CGamePlayerInfoManager::setCash},
                {13, &CGamePlayerInfoManager::getDust, &CGamePlayerInfoManager::setDust},
                {14, &CGamePlayerInfoManager::getEnergy, &CGamePlayerInfoManager::setEnergy},
                {20, &CGamePlayerInfoManager::getCardBagSize, &CGamePlayerInfoManager::setCardBagSize},
                {21, &CGamePlayerInfoManager::getFriendLimit, &CGamePlayerInfoManager::setFriendLimit},
                {22, &CGamePlayerInfoManager::getItemBagSize, &CGamePlayerInfoManager::setItemBagSize},
                {27, &CGamePlayerInfoManager::getCorpsCoins, &CGamePlayerInfoManager::setCorpsCoins},
            };
            for (const auto& c : kCurrencies) {
                if (c.type == type) (player->*c.set)((player->*c.get)() + count);
            }
            return nullptr;
        }
    }
    addItem(item);
    item->setNew(newFlag != 0);
    return item;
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
