/*
 * A potion is filled from its PotionData row in two steps: the base constructor reads the battle
 * columns, then the derived one reads the home columns with a second query on the same id. The
 * text methods work from those fields afterwards and touch no database. The potion type decides
 * which field the effect text shows and how it is scaled, and the detail text joins that effect
 * with the duration.
 */
#include "HomePotion.h"

#include "gamedata/text/LocalizedFormat.h"
#include "gamedata/text/TranslationDirector.h"
#include "StaticRow.h"

USING_NS_CC;

BattlePotion::BattlePotion(int cardId, int potionId) : potion_id(potionId) {
    m_cardId = cardId;
    m_staticId = potionId;
    // Values are fetched by position, so the numbers below must follow the order of the select
    // list. A column inserted in the middle shifts every index after it.
    StaticRow row(
        "select potion_type,rarity,durence,add_energy_recover_speed_rate,add_chp,add_mp_speed_rate,"
        "add_dungeon_coin_gain_rate,add_pvp_point_gain_rate,add_exp_gain_rate,add_dungeon_blue_drop_rate,"
        "add_dungeon_purple_drop_rate,add_dungeon_orange_drop_rate,add_all_atk,add_all_def,add_all_hp,"
        "add_all_spd_rate,add_all_cri_rate,add_all_hit_rate,reduce_all_revive from PotionData where potion_id = ?1 ",
        potionId);
    potion_type = row.intAt(0);
    m_rarity = row.intAt(1);
    // A row value of 30 becomes 1800 seconds here, and getDetail divides it back to 30 for
    // display.
    durence = row.intAt(2) * 60;
    add_energy_recover_speed_rate = row.floatAt(3);
    add_chp = row.intAt(4);
    add_mp_speed_rate = row.floatAt(5);
    add_dungeon_coin_gain_rate = row.floatAt(6);
    add_pvp_point_gain_rate = row.floatAt(7);
    add_exp_gain_rate = row.floatAt(8);
    add_dungeon_blue_drop_rate = row.floatAt(9);
    add_dungeon_purple_drop_rate = row.floatAt(10);
    add_dungeon_orange_drop_rate = row.floatAt(11);
    add_all_atk = row.intAt(12);
    add_all_def = row.intAt(13);
    add_all_hp = row.intAt(14);
    add_all_spd_rate = row.floatAt(15);
    add_all_cri_rate = row.floatAt(16);
    add_all_hit_rate = row.floatAt(17);
    reduce_all_revive = row.floatAt(18);
}

// The potion id serves as card id as well, so two home potions of the same kind cannot be told
// apart by card id.
HomePotion::HomePotion(int potionId) : BattlePotion(potionId, potionId) {
    m_itemType = 3;
    // This is a separate query, so its column positions start again at 0.
    StaticRow row(
        "select add_potion_exp_gain_rate,add_rune_exp_gain_rate,add_gem_exp_gain_rate,add_decompose_coin_rate,"
        "add_decompose_speed_rate,add_potion_speed,add_gem_speed,add_rune_speed,sell_price,tradeType "
        "from PotionData where potion_id = ?1 ",
        potionId);
    add_potion_exp_gain_rate = row.floatAt(0);
    add_rune_exp_gain_rate = row.floatAt(1);
    add_gem_exp_gain_rate = row.floatAt(2);
    add_decompose_coin_rate = row.floatAt(3);
    add_decompose_speed_rate = row.floatAt(4);
    add_potion_speed = row.floatAt(5);
    add_gem_speed = row.floatAt(6);
    add_rune_speed = row.floatAt(7);
    m_sellPrice = row.floatAt(8);
    m_tradeType = row.intAt(9);
}

std::string HomePotion::getIconPath(bool big) const {
    // Every potion shows the same picture.
    return CCString::createWithFormat("ItemUI/Potion/a_item_po_%03d_%s.jpg", 1, big ? "big" : "small")->m_sString;
}

std::string HomePotion::getName() const {
    return localisedText("potion_name_" + std::to_string(m_staticId));
}

// The type picks both the text key and the number put into it: type 5 uses "potion_detail_type_5"
// with the PVP point rate. A type outside 1 to 24 gives an empty text.
std::string HomePotion::getEffectText() const {
    const std::string key = "potion_detail_type_" + std::to_string(potion_type);
    // The value each potion type shows: integers as they are, rates as percentages.
    switch (potion_type) {
        // The value is cut to whole seconds and then divided as an integer: 300 shows as 5, and 90
        // shows as 1.
        case 1: return formatLocalized(key.c_str(), int(add_energy_recover_speed_rate) / 60);
        case 2: return formatLocalized(key.c_str(), add_chp);
        case 13: return formatLocalized(key.c_str(), add_all_atk);
        case 14: return formatLocalized(key.c_str(), add_all_def);
        case 15: return formatLocalized(key.c_str(), add_all_hp);
        // This one is passed as stored, without the factor of 100 that the rates below receive.
        case 19: return formatLocalized(key.c_str(), double(reduce_all_revive));
        default: break;
    }
    // The table is indexed by potion type, from 0 to 24. The zeros hold the places of type 0 and
    // of the types already answered in the switch, so removing one would shift every later rate to
    // the wrong type.
    const float rates[] = {0,
                           0,
                           0,
                           add_mp_speed_rate,
                           add_dungeon_coin_gain_rate,
                           add_pvp_point_gain_rate,
                           add_exp_gain_rate,
                           add_potion_exp_gain_rate,
                           add_rune_exp_gain_rate,
                           add_gem_exp_gain_rate,
                           add_dungeon_blue_drop_rate,
                           add_dungeon_purple_drop_rate,
                           add_dungeon_orange_drop_rate,
                           0,
                           0,
                           0,
                           add_all_spd_rate,
                           add_all_cri_rate,
                           add_all_hit_rate,
                           0,
                           add_decompose_coin_rate,
                           add_decompose_speed_rate,
                           add_potion_speed,
                           add_gem_speed,
                           add_rune_speed};
    // Keeps the index inside the table; types 1 and 2 have returned before this point.
    if (potion_type < 3 || potion_type > 24) return {};
    // A stored rate of 0.25 is shown as 25.
    return formatLocalized(key.c_str(), double(rates[potion_type] * 100));
}

std::string HomePotion::getDetail() const {
    // The effect may be empty for an unknown type; the duration is still added. The 2 passed to
    // joinStrings is the number of texts that follow and must change with them.
    const std::string effect = getEffectText();
    const std::string minutes = formatLocalized("potion_detail_durence", durence / 60);
    return joinStrings(2, effect.c_str(), minutes.c_str());
}
