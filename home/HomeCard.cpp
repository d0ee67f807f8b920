/*
 * Builds hero cards and commanders from a static database row plus the ids and levels passed in,
 * then applies the rules that depend on them: what a card may wear, which gem fits, what it sells
 * for. A card holds references to its equipment, bound equipment, components and cached weapon
 * object until the destructor. Weapon changes go through the setters, which drop the cached object
 * so that getWeaponCard builds it again on demand.
 */
#include "home/HomeCard.h"

#include <cmath>

#include "gamedata/StaticConstants.h"
#include "home/EquipCard.h"
#include "home/Gem.h"
#include "home/model/StaticRow.h"
#include "gamedata/ServerReply.h"

USING_NS_CC;

namespace {

// Pads the texture id to three digits: id 7 gives HeroUI/a_hero_pic_007_big.jpg or
// HeroUI/a_hero_pic_007_small.png, so the extension changes with the size.
std::string heroPicture(int textureId, bool big) {
    return CCString::createWithFormat("HeroUI/a_hero_pic_%03d_%s.%s", textureId, big ? "big" : "small",
                                      big ? "jpg" : "png")
        ->m_sString;
}

// The skill levels a skill gem of each rarity serves; neighbouring bands overlap by two.
struct SkillBand {
    int low, high;
};
// Indexed by rarity 1 to 5. Entry 0 is an empty band, since no level is both at least 0 and at
// most -1.
const SkillBand kSkillBands[] = {{0, -1}, {1, 6}, {5, 12}, {11, 18}, {17, 24}, {23, 29}};

}  // namespace

HomeItem* HomeItem::create(int type, int cardId, int staticId, int count) {
    auto* item = new HomeItem();
    item->m_itemType = type;
    item->m_cardId = cardId;
    item->m_staticId = staticId;
    item->m_count = count;
    item->autorelease();
    return item;
}

HomeCard::HomeCard(int cardId, int heroId, int level, int skillLevel, int status, int groupId)
    : m_level(level), m_skillLevel(skillLevel), m_status(status), m_groupId(groupId), m_components(CCArray::create()) {
    m_components->retain();
    m_cardId = cardId;
    m_staticId = heroId;
    m_itemType = 15;
    m_sellPrice = 100;
    // A placeholder stops here with its components array only: the equipment array and the bound
    // dictionary stay null, and the texture id stays 0, which getName checks.
    if (heroId == 0) return;
    StaticRow row("select camp,type,skill_id,spd,hit,cri_rate, texture_id, rarity,tradeType from HeroStaticData "
                  "where id=?1",
                  heroId);
    // The column numbers follow the order of the select list, so a column inserted there shifts
    // the indexes below.
    m_camp = ServerReply::heldInt(row.floatAt(0));
    m_type = ServerReply::heldInt(row.floatAt(1));
    m_skillId = ServerReply::heldInt(row.floatAt(2));
    m_speed = row.floatAt(3);
    m_hit = row.floatAt(4);
    m_critRate = row.floatAt(5);
    m_textureId = row.intAt(6);
    m_rarity = row.intAt(7);
    m_tradeType = row.intAt(8);
    m_equipment = CCArray::create();
    m_equipment->retain();
    setBoundEquipment(CCDictionary::create());
}

HomeCard::~HomeCard() {
    CC_SAFE_RELEASE(m_equipment);
    CC_SAFE_RELEASE(m_boundEquipment);
    CC_SAFE_RELEASE(m_weapon);
    CC_SAFE_RELEASE(m_components);
}

bool HomeCard::canWearEquip(const EquipCard* equip) const {
    if (!equip) return false;
    // Rounds up to the star, whose band starts at the multiple of 20 below it. Level 45 gives star
    // 3 and accepts limits 40 to 45; level 40 gives star 2 and accepts 20 to 40.
    const int star = (m_level + 19) / 20;
    return equip->getLevelLimit() >= 20 * (star - 1) && equip->getLevelLimit() <= m_level;
}

bool HomeCard::canUseWeapon(const WeaponCard* weapon) const {
    return weapon && m_level >= weapon->getLevelLimit();
}

void HomeCard::setWeapon(int weaponId) {
    if (weaponId == m_weaponId) return;
    m_weaponId = weaponId;
    CC_SAFE_RELEASE_NULL(m_weapon);
    computeFightScore();
}

void HomeCard::setWeaponCardId(int cardId) {
    if (cardId == m_weaponCardId) return;
    m_weaponCardId = cardId;
    CC_SAFE_RELEASE_NULL(m_weapon);
}

WeaponCard* HomeCard::getWeaponCard() {
    if (m_weaponCardId < 1 || m_weaponId < 1) return nullptr;
    // The reference from new stays with the card, so callers get a borrowed pointer that must be
    // fetched again after a weapon change.
    if (!m_weapon) m_weapon = new WeaponCard(m_weaponCardId, m_weaponId, 1);
    return m_weapon;
}

bool HomeCard::hasComponent(int id) const {
    CCObject* o = nullptr;
    CCARRAY_FOREACH(m_components, o) {
        if (auto* text = dynamic_cast<CCString*>(o); text && text->intValue() == id) return true;
    }
    return false;
}

HomeCard* HomeCard::cloneWithRarity(int rarity) const {
    StaticRow row("select id from HeroStaticData where texture_id=?1 and rarity=?2",
                  {std::to_string(m_textureId), std::to_string(rarity)});
    auto* clone = new HomeCard(m_cardId, row.empty() ? m_staticId : row.intAt(0), m_level, m_skillLevel, m_status,
                               m_groupId);
    clone->m_row = m_row;
    clone->m_column = m_column;
    CCObject* o = nullptr;
    CCARRAY_FOREACH(m_equipment, o) {
        // The clone's array retains the same piece objects, so a change to a piece shows on both
        // cards.
        if (auto* equip = dynamic_cast<EquipCard*>(o)) clone->addEquipment(equip);
    }
    return clone;
}

void HomeCard::addEquipment(EquipCard* equip) {
    if (!equip) return;
    if (!m_equipment) {
        m_equipment = CCArray::create();
        m_equipment->retain();
    }
    m_equipment->addObject(equip);
}

std::vector<int> HomeCard::getEquipmentIds() const {
    std::vector<int> ids;
    CCObject* o = nullptr;
    // The loop macro skips a null array, so a placeholder without equipment returns an empty list.
    CCARRAY_FOREACH(m_equipment, o) {
        if (auto* equip = dynamic_cast<EquipCard*>(o)) ids.push_back(equip->getStaticId());
    }
    return ids;
}

void HomeCard::getEquipmentBonus(EquipStats& out) const {
    out = EquipStats{};
    CCObject* o = nullptr;
    CCARRAY_FOREACH(m_equipment, o) {
        auto* equip = dynamic_cast<EquipCard*>(o);
        if (!equip) continue;
        const EquipStats& s = equip->getStats();
        out.atk += s.atk;
        out.def += s.def;
        out.hp += s.hp;
        out.res += s.res;
        out.spd += s.spd;
        out.cri += s.cri;
        out.hit += s.hit;
    }
}

EquipCard* HomeCard::getEquipByPart(int part) const {
    CCObject* o = nullptr;
    CCARRAY_FOREACH(m_equipment, o) {
        if (auto* equip = dynamic_cast<EquipCard*>(o); equip && equip->getPart() == part) return equip;
    }
    return nullptr;
}

void HomeCard::setBoundEquipment(CCDictionary* bound) {
    // Retain comes before release so that passing the dictionary already held does not destroy it
    // in between.
    CC_SAFE_RETAIN(bound);
    CC_SAFE_RELEASE(m_boundEquipment);
    m_boundEquipment = bound;
}

float HomeCard::getSellPrice() {
    const float rarity = static_cast<float>(m_rarity);
    // The exponent is the rarity squared: rarity 2 at level 10 gives 150 * 1.3^4 + 200 * 10, about
    // 2428.
    m_sellPrice = 150.0f * std::pow(1.3f, rarity * rarity) + 200.0f * static_cast<float>(m_level);
    return m_sellPrice;
}

std::string HomeCard::getName() const {
    // A hero the static data does not know has no name to look up.
    if (m_textureId == 0) return {};
    return localisedText("hero_name_" + std::to_string(m_textureId));
}

std::string HomeCard::getIconPath(bool big) const {
    return heroPicture(m_textureId, big);
}

bool HomeCard::canUseItem(const Gem* gem) const {
    if (!gem) return false;
    // Types 5, 8, 9 and 10 are decided here and do not reach the level rules below, so a card at
    // level 120 can still take types 5 and 9.
    switch (gem->gemType) {
        case 5: {
            const int max = StaticConstants::intOf("skill_max_level_" + std::to_string(m_rarity));
            if (m_skillLevel >= max) return false;
            if (gem->getRarity() < 1 || gem->getRarity() > 5) return false;
            const SkillBand& band = kSkillBands[gem->getRarity()];
            // At skill level 5 or 6 gems of rarity 1 and 2 both fit; from 7 on, rarity 1 no longer
            // does.
            return m_skillLevel >= band.low && m_skillLevel <= band.high;
        }
        case 8:
        case 10:
            return false;
        case 9:
            return m_rarity != 6 && gem->getRarity() == m_rarity + 1;
        default:
            break;
    }
    if (m_level == 120) return false;
    if (m_level % 20 != 0) return gem->gemType != 6 && gem->gemType != 7;
    // At a star-full level only a star-up applies: the hero's own gem where it has one.
    int ownGem = 0;
    StaticRow own("select gem_id from GemsData where must_hero_id=?1 and must_level=?2",
                  {std::to_string(m_staticId), std::to_string(m_level)});
    if (!own.empty()) ownGem = own.intAt(0);
    if (!own.empty()) return gem->getStaticId() == ownGem;
    // Reached when the hero has no gem row of its own for this level: a general gem must then
    // match both the level and the hero type.
    return gem->generalLevel == m_level && gem->generalHeroType == m_type;
}

void HomeCard::upgradeRarity() {
    StaticRow row("select id from HeroStaticData where texture_id = ?1 and rarity = ?2",
                  {std::to_string(m_textureId), std::to_string(m_rarity + 1)});
    // An id of 0 or less leaves the card as it is; otherwise static id and rarity move together,
    // so the next call looks one rarity higher.
    const int id = row.intAt(0);
    if (id <= 0) return;
    m_staticId = id;
    ++m_rarity;
}

HomeCommander::HomeCommander(int cardId, int commanderId, int groupId) : m_groupId(groupId) {
    m_cardId = cardId;
    m_staticId = commanderId;
    m_itemType = 16;
    m_sellPrice = 100;
    StaticRow row("select id,hp,mana,texture_id,rarity,cs_id from CommanderStaticData where id=?1", commanderId);
    m_hp = row.intAt(1);
    m_mana = ServerReply::heldInt(row.floatAt(2));
    m_textureId = row.intAt(3);
    m_rarity = row.intAt(4);
}

// Commander names are keyed by static id, but hero names by texture id, so heroes of one texture
// share a name across rarities.
std::string HomeCommander::getName() const {
    return localisedText("commander_name_" + std::to_string(m_staticId));
}

std::string HomeCommander::getDetail() const {
    return localisedText("commander_detail_" + std::to_string(m_staticId));
}

std::string HomeCommander::getIconPath(bool big) const {
    return heroPicture(m_textureId, big);
}

std::string HomeCommander::getSkillName() const {
    return localisedText("commander_skill_name_" + std::to_string(m_staticId));
}
