/*
 * Loads a gem's effect values from one GemsData row and words them for display. The gem type
 * decides which of the values go into the detail text, and the rarity sets the skill level from
 * which the success rate starts to fall.
 */
#include "home/Gem.h"

#include "gamedata/text/LocalizedFormat.h"
#include "gamedata/text/TranslationDirector.h"
#include "home/model/StaticRow.h"

Gem::Gem(int gemId) {
    m_cardId = m_staticId = gemId;
    m_itemType = 2;
    StaticRow row(
        "select gem_type, reduce_coin_count, reduce_time_rate, reduce_dust_count, add_skill_level_rate, "
        "add_skill_level_count, general_level, general_hero_type, add_level_count,must_level,must_hero_id,"
        "add_level_rate,sell_price,rarity,gem_count,tradeType from GemsData where gem_id = ?1",
        gemId);
    // The indexes follow the column order of the query, so a column added in the middle shifts all
    // those after it.
    gemType = row.intAt(0);
    reduceCoin = row.intAt(1);
    reduceTimeRate = row.floatAt(2);
    reduceDust = row.intAt(3);
    addSkillLevelRate = row.floatAt(4);
    addSkillLevelCount = row.intAt(5);
    generalLevel = row.intAt(6);
    generalHeroType = row.intAt(7);
    addLevelCount = row.intAt(8);
    mustLevel = row.intAt(9);
    mustHero = row.intAt(10);
    addLevelRate = row.floatAt(11);
    m_sellPrice = static_cast<float>(row.intAt(12));
    m_rarity = row.intAt(13);
    gemCount = row.intAt(14);
    m_tradeType = row.intAt(15);
}

std::string Gem::getIconPath(bool big) const {
    return cocos2d::CCString::createWithFormat("ItemUI/Gems/a_item_ge_%03d_%s.jpg", m_staticId,
                                               big ? "big" : "small")
        ->m_sString;
}

std::string Gem::getName() const {
    return localisedText("gem_name_" + std::to_string(m_staticId));
}

std::string Gem::getDetail() const {
    // Type 5 has a text of its own for each rarity, so the rarity goes into the key and no value
    // is filled in.
    if (gemType == 5) return localisedText("gem_detail_type_5_" + std::to_string(m_rarity));
    const std::string key = "gem_detail_type_" + std::to_string(gemType);
    switch (gemType) {
        case 1: return formatLocalized(key.c_str(), reduceCoin);
        case 2: return formatLocalized(key.c_str(), reduceDust);
        // Rates are stored as fractions: 0.25 is shown as 25.
        case 3: return formatLocalized(key.c_str(), double(addLevelRate * 100), addLevelCount);
        case 4: return formatLocalized(key.c_str(), double(reduceTimeRate * 100));
        case 6: return formatLocalized(key.c_str(), getStarText(m_rarity), getHeroTypeName(generalHeroType));
        case 8: return formatLocalized(key.c_str(), gemCount, getRarityText(m_rarity));
        case 9: return formatLocalized(key.c_str(), getRarityText(m_rarity - 1), getRarityText(m_rarity));
        case 10: return formatLocalized(key.c_str(), int(m_sellPrice));
        default: return {};
    }
}

// The rate is 100 at the first level of the rarity's band and drops by 12 for each level above it.
// Rarity 3 starts at level 11, so level 13 gives 100 - 12 * 2 = 76; a rarity outside 2 to 5 starts
// at level 1.
int Gem::getSkillUpRate(int skillLevel) const {
    static const int kBandStart[] = {1, 1, 5, 11, 17, 23};
    const int start = m_rarity >= 2 && m_rarity <= 5 ? kBandStart[m_rarity] : 1;
    return 100 - 12 * (skillLevel - start);
}
