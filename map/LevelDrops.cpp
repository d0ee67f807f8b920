// The drops a level shows: its loot from LevelDrop, or the hero cards it may give.
#include <string>

#include "home/EquipCard.h"
#include "home/HomeCard.h"
#include "home/HomeData.h"
#include "map/model/DungeonLevelInfo.h"
#include "map/model/StaticRow.h"

// Fills a level's drop list from static data and hands the same level back. It first takes up to
// three random loot rows; only when there are none, and the commander's id is below the boss
// limit, does it turn the level's card row into hero cards. Drops are appended, so a second call
// for the same level adds to those already there.
USING_NS_CC;
using staticrow::intAt;
using staticrow::textAt;

namespace {

constexpr int kHeroes = 5;
// A level led by a commander from this id on (a mini-boss or boss) gives no hero cards.
constexpr int kBossCommander = 1000;

struct LootCategory {
    const char* code;
    int itemType;  // 0: an equipment preview
};
constexpr LootCategory kLoot[] = {{"PM", 4}, {"GE", 2}, {"PO", 3}, {"EQ", 0}};

// Both branches give the caller a reference of its own: the equipment card comes straight from
// new, the other item is retained here. A category that is not in the table gives null.
HomeCardDelegate* lootItem(const std::string& category, int itemId) {
    for (const LootCategory& c : kLoot) {
        if (category != c.code) continue;
        if (c.itemType == 0) return new EquipCard(itemId);
        HomeCardDelegate* item = HomeData::createItem(-1, c.itemType, itemId, 1, 1, 1, false);
        CC_SAFE_RETAIN(item);
        return item;
    }
    return nullptr;
}

bool hasHeroDrop(const DungeonLevelInfo* level, int heroId) {
    for (const LevelDrop& drop : level->drops) {
        // The cast skips drops whose item is null or is not a hero card.
        if (auto* card = dynamic_cast<HomeCard*>(drop.item); card && card->getHeroId() == heroId) return true;
    }
    return false;
}

}  // namespace

DungeonLevelInfo* loadLevelDrops(DungeonLevelInfo* level) {
    if (!level) return nullptr;
    const std::string id = std::to_string(level->levelId);
    // The random order is applied before the limit, so a level with more than three loot rows can
    // show different ones on each load.
    CCArray* loot = staticrow::query(
        "select LevelItem.item_caty,LevelItem.item_id from LevelDrop,LevelItem where LevelDrop.level_id = ?1 "
        "and LevelDrop.item_id = LevelItem.id order by RANDOM() limit 0, 3",
        {id});
    CCObject* row = nullptr;
    CCARRAY_FOREACH(loot, row) {
        LevelDrop drop;
        drop.level = level->levelId;
        drop.item = lootItem(textAt(row, 0), intAt(row, 1));
        // A drop is added even when lootItem gave null, so users of the list must expect an empty
        // item.
        level->drops.push_back(drop);
    }
    if (loot->count() > 0 || level->commanderId >= kBossCommander) return level;

    CCArray* cards = staticrow::query(
        "select hero1_id,hero1_weight,hero1_level,hero2_id,hero2_weight,hero2_level,hero3_id,hero3_weight,"
        "hero3_level,hero4_id,hero4_weight,hero4_level,hero5_id,hero5_weight,hero5_level from guanka_card "
        "where id = ?1",
        {id});
    if (cards->count() == 0) return level;
    CCObject* heroes = cards->objectAtIndex(0);
    // Each hero takes three columns: id, weight, level. For i = 2 these are columns 6, 7 and 8,
    // the hero3 ones. A hero listed twice is shown once, with the weight and level of its first
    // entry.
    for (unsigned i = 0; i < kHeroes; ++i) {
        const int heroId = intAt(heroes, 3 * i);
        // An unused hero column is 0: no card to show.
        if (heroId < 1 || hasHeroDrop(level, heroId)) continue;
        LevelDrop drop;
        drop.weight = intAt(heroes, 3 * i + 1);
        drop.level = intAt(heroes, 3 * i + 2);
        drop.item = new HomeCard(-1, heroId, drop.level, 1, 0, 0);
        level->drops.push_back(drop);
    }
    return level;
}
