/*
 * Holds the player's collection as retained lists behind one shared instance and fills them from
 * server records. The list setters ignore null or empty input, otherwise they clear their list and
 * rebuild it: stacks come from dictionaries of static id to count, equipment and weapons from
 * short arrays, cards and commanders from dictionaries. Readers then take the live lists from
 * getItemList or search them by static id or card id.
 */
#include "home/HomeData.h"

#include <cstdlib>
#include <initializer_list>
#include <string>

#include "home/EquipCard.h"
#include "home/Gem.h"
#include "home/ProInfo.h"
#include "home/RecipeMaterial.h"
#include "home/ServerRecord.h"
#include "home/model/HomePotion.h"
#include "player/CGamePlayerInfoManager.h"

USING_NS_CC;

namespace {

HomeData* s_instance = nullptr;
const int kJourneyMachineId = 8;
// A journey's components arrive as one text of at most this many characters; the rest is cut.
const size_t kComponentsMax = 99;

CCArray* retainedArray() {
    CCArray* a = CCArray::create();
    a->retain();
    return a;
}

// Static id (key) to count (value) into one stack object per key.
template <typename Make>
void fillStacks(CCArray* list, CCDictionary* stacks, Make make) {
    if (!stacks || stacks->count() == 0) return;
    list->removeAllObjects();
    CCDICT_FOREACH(stacks, e) {
        const int id = std::atoi(e->getStrKey() ? e->getStrKey() : "0");
        // make returns an object with one reference; the list adds its own, so the release below
        // leaves the list as owner.
        HomeCardDelegate* item = make(id);
        item->setCount(recordInt(e->getObject()));
        list->addObject(item);
        item->release();
    }
}

// Arrays [card id, static id, bind flag] into one unique object each; other elements skipped.
template <typename Make>
void fillUnique(CCArray* list, CCArray* records, Make make) {
    if (!records || records->count() == 0) return;
    list->removeAllObjects();
    CCObject* o = nullptr;
    CCARRAY_FOREACH(records, o) {
        auto* r = dynamic_cast<CCArray*>(o);
        if (!r) continue;
        // A short record reads its missing tail as 0, so [71, 305] gives card id 71, static id 305
        // and bind flag 0.
        auto at = [r](unsigned i) { return i < r->count() ? recordInt(r->objectAtIndex(i)) : 0; };
        HomeCardDelegate* item = make(at(0), at(1), at(2));
        list->addObject(item);
        item->release();
    }
}

// Splits the text at underscores; the token s marks the journey as begun and the others are
// components. For example 3_s_3_7 starts the journey and adds 3 and 7, because a component already
// on the card is not added again.
void readComponents(HomeCard* card, CCString* text) {
    if (!text || text->length() == 0) return;
    std::string all = text->getCString();
    if (all.size() > kComponentsMax) all.resize(kComponentsMax);
    size_t start = 0;
    // The bound includes the size, so a trailing underscore gives one empty token, which is
    // skipped; start then moves past the size and the loop ends.
    while (start <= all.size()) {
        size_t end = all.find('_', start);
        if (end == std::string::npos) end = all.size();
        const std::string token = all.substr(start, end - start);
        start = end + 1;
        if (token.empty()) continue;
        if (token == "s") {
            card->setJourneyStarted(true);
            continue;
        }
        bool known = false;
        CCObject* o = nullptr;
        CCARRAY_FOREACH(card->getComponents(), o) {
            if (auto* s = dynamic_cast<CCString*>(o); s && token == s->getCString()) known = true;
        }
        if (!known) card->getComponents()->addObject(CCString::create(token));
    }
}

}  // namespace

HomeData* HomeData::getInstance() {
    // Created on first use with one reference held by s_instance; a call after destroyInstance
    // makes a new collection with empty lists.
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

HomeData::HomeData()
    : m_cards(retainedArray()),
      m_commanders(retainedArray()),
      m_gems(retainedArray()),
      m_potions(retainedArray()),
      m_materials(retainedArray()),
      m_equipment(retainedArray()),
      m_weapons(retainedArray()),
      m_groups(retainedArray()) {}

// Members that were never set are null and the macro skips them, so one loop covers the lists, the
// records and a pending save.
HomeData::~HomeData() {
    for (CCObject* held : std::initializer_list<CCObject*>{
             m_pendingGroup, m_pendingCards, m_cards, m_commanders, m_gems, m_potions, m_materials, m_equipment,
             m_weapons, m_journeyMachine, m_groups, m_profession, m_recipes, m_saveTarget, m_pvpIdsBefore})
        CC_SAFE_RELEASE(held);
}

void HomeData::createJourneyMachine() {
    // Machine 8 holds the one hero on its journey.
    HomeMachine* machine = new HomeMachine(kJourneyMachineId, 1);
    // The reference from new passes to the member, so there is no retain; releasing the previous
    // record keeps repeated home visits from leaking one each.
    CC_SAFE_RELEASE(m_journeyMachine);
    m_journeyMachine = machine;
}

void HomeData::onEnterHome() {
    // Feature 5 of the machine table is the journey.
    if (CGamePlayerInfoManager::getInstance()->getLevel() >= getMachineUnlockLevel(5)) createJourneyMachine();
}

void HomeData::setCards(CCArray* cards) {
    if (!cards || cards->count() == 0) return;
    m_cards->removeAllObjects();
    CCObject* o = nullptr;
    CCARRAY_FOREACH(cards, o) {
        if (HomeCard* card = parseCard(dynamic_cast<CCDictionary*>(o))) addItem(card);
    }
}

HomeCard* HomeData::parseCard(CCDictionary* d) {
    const int heroId = recordInt(d, "cid");
    // Past this check the constructor has run in full, so the card has its bound dictionary, which
    // the code below writes into without a null check.
    if (heroId < 1) return nullptr;
    auto* card = new HomeCard(recordInt(d, "id"), heroId, recordInt(d, "level"), recordInt(d, "skill"),
                              recordInt(d, "status"), recordInt(d, "group_id"));
    card->autorelease();
    if (auto* equip = dynamic_cast<CCDictionary*>(d->objectForKey("equip"))) {
        CCDICT_FOREACH(equip, e) {
            // Worn equipment is bound.
            auto* piece = new EquipCard(std::atoi(e->getStrKey()), recordInt(e->getObject()), 1);
            card->addEquipment(piece);
            piece->release();
        }
    }
    if (auto* bound = dynamic_cast<CCDictionary*>(d->objectForKey("bind_equip"))) {
        CCDICT_FOREACH(bound, e) {
            // Stored as text because makeBattleInfo reads the values as CCString and skips other
            // objects.
            const std::string value = std::to_string(recordInt(e->getObject()));
            card->getBoundEquipment()->setObject(CCString::create(value), e->getStrKey());
        }
    }
    // The weapon comes after both kinds of equipment because setWeapon computes the fight score at
    // once from what the card holds, and getFightScore keeps a non-zero score. With several
    // entries the last one wins.
    if (auto* weapon = dynamic_cast<CCDictionary*>(d->objectForKey("weapon"))) {
        CCDICT_FOREACH(weapon, e) {
            card->setWeaponCardId(std::atoi(e->getStrKey()));
            card->setWeapon(recordInt(e->getObject()));
        }
    }
    readComponents(card, dynamic_cast<CCString*>(d->objectForKey("components")));
    return card;
}

void HomeData::setCommanders(CCArray* commanders) {
    if (!commanders || commanders->count() == 0) return;
    m_commanders->removeAllObjects();
    CCObject* o = nullptr;
    CCARRAY_FOREACH(commanders, o) {
        HomeCommander* commander = parseCommander(dynamic_cast<CCDictionary*>(o));
        if (!commander) continue;
        m_commanders->addObject(commander);
        // parseCommander returns an owned object, unlike parseCard, so this reference must go once
        // the list has retained it.
        commander->release();
    }
}

HomeCommander* HomeData::parseCommander(CCDictionary* d) {
    const int commanderId = recordInt(d, "cid");
    if (commanderId < 1) return nullptr;
    return new HomeCommander(recordInt(d, "id"), commanderId, recordInt(d, "group_id"));
}

void HomeData::setGems(CCDictionary* gems) {
    fillStacks(m_gems, gems, [](int id) -> HomeCardDelegate* { return new Gem(id); });
}

void HomeData::setPotions(CCDictionary* potions) {
    fillStacks(m_potions, potions, [](int id) -> HomeCardDelegate* { return new HomePotion(id); });
}

void HomeData::setMaterials(CCDictionary* materials) {
    fillStacks(m_materials, materials, [](int id) -> HomeCardDelegate* { return new RecipeMaterial(id, 1); });
}

void HomeData::setEquipment(CCArray* equipment) {
    fillUnique(m_equipment, equipment,
               [](int cardId, int id, int bind) -> HomeCardDelegate* { return new EquipCard(cardId, id, bind); });
}

void HomeData::setWeapons(CCArray* weapons) {
    fillUnique(m_weapons, weapons,
               [](int cardId, int id, int bind) -> HomeCardDelegate* { return new WeaponCard(cardId, id, bind); });
}

void HomeData::setProfession(int type, int exp) {
    CC_SAFE_RELEASE(m_profession);
    m_profession = new ProInfo(type, exp);
}

int HomeData::getProfessionType() const {
    return m_profession ? m_profession->getType() : 0;
}

int HomeData::getProfessionExp() const {
    return m_profession ? m_profession->getExp() : 0;
}

// Returns the live list without an extra reference, so a caller that changes it changes the
// collection. The recipe list is null until it has been loaded.
CCArray* HomeData::getItemList(int itemType) const {
    switch (itemType) {
        case 2: return m_gems;
        case 3: return m_potions;
        case 4: return m_materials;
        case 6: return m_recipes;
        case 15: return m_cards;
        case 16: return m_commanders;
        case 24: return m_equipment;
        case 26: return m_weapons;
        default: return nullptr;
    }
}

// Returns the first match in list order; two pieces of equipment can share a static id, so telling
// them apart takes the card id.
HomeCardDelegate* HomeData::findItemById(CCArray* list, int staticId) {
    CCObject* o = nullptr;
    CCARRAY_FOREACH(list, o) {
        if (auto* item = dynamic_cast<HomeCardDelegate*>(o); item && item->getStaticId() == staticId) return item;
    }
    return nullptr;
}

// Compares the card id, not the hero id: two cards of one hero share the static id, and
// findItemById would return the first.
HomeCard* HomeData::findCard(int cardId) const {
    CCObject* o = nullptr;
    CCARRAY_FOREACH(m_cards, o) {
        if (auto* card = dynamic_cast<HomeCard*>(o); card && card->getCardId() == cardId) return card;
    }
    return nullptr;
}
