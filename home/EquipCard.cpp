/*
 * Builds equipment pieces and weapons from the static tables and turns what they carry into names,
 * detail texts and icon paths. The constructors do the table reads, and the getters afterwards
 * work from the fields filled there. An equipment name and its detail text both come from walking
 * the seven stats, each in its own order, while a preview shows the plain type name and a note
 * instead. Two static helpers place a part on screen and take a card out of a list.
 */
#include "home/EquipCard.h"

#include <vector>

#include "battle/weapons/Weapon.h"
#include "gamedata/text/LocalizedFormat.h"
#include "home/model/StaticRow.h"

USING_NS_CC;

namespace {

std::string numbered(const char* format, int a) {
    return checkedFormat(format, "", {a});
}

std::string numbered(const char* format, int a, int b) {
    return checkedFormat(format, "", {a, b});
}

// The stat lines of a description, in the order and with the keys they are listed by.
struct DetailLine {
    float EquipStats::*stat;
    const char* key;
};
const DetailLine kDetailLines[] = {
    {&EquipStats::hp, "equip.propertydetail.1"},  {&EquipStats::atk, "equip.propertydetail.2"},
    {&EquipStats::spd, "equip.propertydetail.3"}, {&EquipStats::cri, "equip.propertydetail.4"},
    {&EquipStats::hit, "equip.propertydetail.5"}, {&EquipStats::def, "equip.propertydetail.6"},
    {&EquipStats::res, "equip.propertydetail.7"},
};

// The stats in the numbering of the name keys: attack 1 to hit 7.
const float EquipStats::*const kNameOrder[] = {&EquipStats::atk, &EquipStats::def, &EquipStats::hp,
                                               &EquipStats::res, &EquipStats::spd, &EquipStats::cri,
                                               &EquipStats::hit};

}  // namespace

EquipCard::EquipCard(int cardId, int detailId, int bindFlag) {
    m_cardId = cardId;
    m_staticId = detailId;
    m_itemType = 24;
    loadEquipStats(m_stats, detailId);
    // readTypeRow reads the columns by position, so this query and the preview's must start with
    // the same eight columns in the same order; the price and the type id follow as columns 8 and
    // 9.
    readTypeRow(
        "select part, suit_id, rarity, level_limit, spe_hero_id, spe_camp, spe_type, trade_type, sell_price, "
        "equip_type_id from EquipTypeData,EquipDetailData where EquipDetailData.id = ?1 and "
        "EquipDetailData.equip_type_id = EquipTypeData.id",
        detailId, true);
    // Must come after readTypeRow, which writes the row's own trade type into the same field.
    if (bindFlag == 1) m_tradeType = 1;
}

EquipCard::EquipCard(int equipTypeId) {
    // The -1 in m_staticId is what isPreview tests, and it makes getName and getDetail leave the
    // stats alone.
    m_cardId = m_staticId = -1;
    m_itemType = 24;
    m_equipTypeId = static_cast<uint32_t>(equipTypeId);
    readTypeRow("select part, suit_id, rarity, level_limit, spe_hero_id, spe_camp, spe_type, trade_type "
                "from EquipTypeData where id = ?1",
                equipTypeId, false);
}

void EquipCard::readTypeRow(const char* sql, int id, bool withPrice) {
    StaticRow row(sql, id);
    if (row.empty()) return;
    m_part = static_cast<int8_t>(row.intAt(0));
    m_suitId = static_cast<uint32_t>(row.intAt(1));
    m_rarity = row.intAt(2);
    m_levelLimit = static_cast<uint16_t>(row.intAt(3));
    m_speHero = static_cast<uint32_t>(row.intAt(4));
    m_speCamp = static_cast<int8_t>(row.intAt(5));
    m_speType = static_cast<int8_t>(row.intAt(6));
    m_tradeType = row.intAt(7);
    // The preview's query has no columns 8 and 9, so the read must stop here; its constructor has
    // set the type id already.
    if (!withPrice) return;
    m_sellPrice = row.floatAt(8);
    m_equipTypeId = static_cast<uint32_t>(row.intAt(9));
}

std::string EquipCard::getIconPath(bool big) const {
    return CCString::createWithFormat("ItemUI/Equip/a_item_eq_%03d_%s.jpg", getEquipTypeId(), big ? "big" : "small")
        ->m_sString;
}

// Collects the numbers of the positive stats in name order and builds the keys from them. Attack
// and hp alone give 1 and 3, so the keys end in 1.3.0 and 1.3.1; attack, def and hp give 1, 2 and
// 3, so the prefix is 1.2.0 and the middle 3.0.0. More than three positive stats give an empty
// name.
std::string EquipCard::getName() const {
    const std::string typeName = localisedTwice(numbered("equip_name_%d", getEquipTypeId()));
    if (isPreview()) return typeName;
    std::vector<int> positive;
    for (int i = 0; i < 7; ++i) {
        if (m_stats.*kNameOrder[i] > 0) positive.push_back(i + 1);
    }
    std::string prefix, middle;
    switch (positive.size()) {
        case 0: return typeName;
        case 1:
            prefix = localisedText(numbered("equip.paramname.%d.0.0", positive[0]));
            middle = localisedText(numbered("equip.paramname.%d.0.1", positive[0]));
            break;
        case 2:
        case 3:
            prefix = localisedText(numbered("equip.paramname.%d.%d.0", positive[0], positive[1]));
            middle = positive.size() == 2 ? localisedText(numbered("equip.paramname.%d.%d.1", positive[0], positive[1]))
                                          : localisedText(numbered("equip.paramname.%d.0.0", positive[2]));
            break;
        default: return {};
    }
    return prefix + middle + typeName;
}

std::string EquipCard::getDetail() const {
    if (isPreview()) return randomPropertiesNote(getLevelLimit());
    std::string detail;
    for (const DetailLine& line : kDetailLines) {
        const float value = m_stats.*line.stat;
        if (value <= 0) continue;
        // The separator goes in only once there is text, so skipped stats leave no stray one at
        // either end.
        if (!detail.empty()) detail += localisedText("equip.propertydetail.split");
        detail += formatLocalized(line.key, static_cast<int>(value));
    }
    return detail;
}

// With a 960 by 640 window and layout 1 the base is (554, 400), so part 4 lands at (692, 266). A
// layout other than 1 uses the second base.
void EquipCard::getPartSlotPosition(int part, CCPoint& out, int layout) {
    struct Offset {
        float x, y;
    };
    static const Offset kOffsets[] = {{-4, 0}, {-4, -134}, {138, 0}, {138, -134}, {282, 0}, {282, -134}, {-142, -67}};
    if (part < 1 || part > 7) return;
    const CCSize size = CCDirector::sharedDirector()->getWinSize();
    const CCPoint base = layout == 1 ? CCPoint(size.width / 2 + 74, size.height - 240)
                                     : CCPoint(size.width / 2 + 124, size.height - 146);
    out = CCPoint(base.x + kOffsets[part - 1].x, base.y + kOffsets[part - 1].y);
}

// Card ids are compared just for equipment and weapons, so an item of another kind with the same
// number stays. Returning right after the removal means the loop does not run on over shifted
// indexes.
void EquipCard::removeFromList(CCArray* list, int cardId) {
    if (!list) return;
    for (unsigned i = 0; i < list->count(); ++i) {
        auto* item = dynamic_cast<HomeCardDelegate*>(list->objectAtIndex(i));
        if ((dynamic_cast<EquipCard*>(item) || dynamic_cast<WeaponCard*>(item)) && item->getCardId() == cardId) {
            list->removeObjectAtIndex(i);
            return;
        }
    }
}

WeaponCard::WeaponCard(int cardId, int weaponId, int bindFlag) {
    m_cardId = cardId;
    m_staticId = weaponId;
    m_itemType = 26;
    loadWeaponParams(m_params, weaponId);
    StaticRow row("select rarity, level_limit, spe_skill_id, spe_hero_id, spe_camp, spe_type, trade_type, sell_price "
                  "from WeaponData where id = ?1",
                  weaponId);
    if (!row.empty()) {
        m_rarity = row.intAt(0);
        m_levelLimit = row.intAt(1);
        m_speSkill = row.intAt(2);
        m_speHero = row.intAt(3);
        m_speCamp = row.intAt(4);
        m_speType = row.intAt(5);
        m_tradeType = row.intAt(6);
        m_sellPrice = row.floatAt(7);
    }
    if (bindFlag == 1) m_tradeType = 1;
}

std::string WeaponCard::getIconPath(bool big) const {
    return CCString::createWithFormat("ItemUI/weapon/a_item_wp_%03d_%s.jpg", m_staticId, big ? "big" : "small")
        ->m_sString;
}

std::string WeaponCard::getName() const {
    if (m_staticId < 1) return {};
    return localisedTwice(numbered("Weapon.Name.%d", m_staticId));
}

std::string WeaponCard::getDetail() const {
    if (m_staticId < 1) return {};
    char* text = Weapon::getDescription(m_params.weaponId, m_params.A, m_params.B, m_params.C, m_params.D,
                                        m_params.E, m_params.F);
    std::string detail = text ? text : "";
    // The description is an array this method has to free, so it is copied into the string first;
    // a null one gives an empty text.
    delete[] text;
    return detail;
}
