/*
 * Fills level records and single values from the static tables. Both level loaders take the same
 * path: firstRow runs the query, a missing row ends in null, and otherwise an autoreleased record
 * is filled by column position, with readMonsters taking the block of monster columns. The
 * remaining functions read one value and fall back on a default set beforehand.
 */
#include "DungeonLevelInfo.h"

#include <string>

#include "StaticRow.h"
#include "gamedata/CGameSceneDataManager.h"
#include "home/model/HomeCardDelegate.h"

USING_NS_CC;
using staticrow::floatAt;
using staticrow::intAt;

namespace {

constexpr int kMonsterCount = 10;

// The first row of a query; null when the query gave none.
CCObject* firstRow(const char* sql, int id) {
    CCArray* rows = staticrow::query(sql, {std::to_string(id)});
    return rows->count() ? rows->objectAtIndex(0) : nullptr;
}

// Ten monsters as (hero id, level, skill level) triples from a column on.
void readMonsters(DungeonLevelInfo* info, CCObject* row, unsigned first) {
    // The list has ten entries even when positions are empty, so an index is a battle position.
    info->monsters.resize(kMonsterCount);
    for (unsigned i = 0; i < kMonsterCount; ++i) {
        LevelMonster& m = info->monsters[i];
        // Monster i starts at first + 3 * i: with first = 2, monster 0 takes columns 2 to 4 and
        // monster 9 columns 29 to 31.
        m.heroId = intAt(row, first + 3 * i);
        m.level = intAt(row, first + 3 * i + 1);
        m.skillLevel = intAt(row, first + 3 * i + 2);
    }
}

}  // namespace

DungeonLevelInfo::~DungeonLevelInfo() {
    // The record owns one reference per drop; the macro skips drops whose item is null.
    for (LevelDrop& drop : drops) CC_SAFE_RELEASE(drop.item);
}

DungeonLevelInfo* DungeonLevelInfo::create() {
    auto* info = new DungeonLevelInfo();
    info->init();
    // Hands the reference from new to the autorelease pool, so a caller that keeps the record
    // longer must retain it.
    info->autorelease();
    return info;
}

DungeonLevelInfo* loadLevelInfo(int levelId) {
    CCObject* row = firstRow("select * from LevelLibrary where LevelID = ?1", levelId);
    if (!row) return nullptr;
    DungeonLevelInfo* info = DungeonLevelInfo::create();
    info->levelId = intAt(row, 0);
    info->commanderId = intAt(row, 1);
    // The query selects *, so these positions follow the table's own column order. The thirty
    // monster columns fill 2 to 31, which is why energy sits at 32.
    readMonsters(info, row, 2);
    info->energy = intAt(row, 32);
    info->power = intAt(row, 33);
    // The column holds a percentage: 35 becomes 0.35.
    info->dropRate = floatAt(row, 34) / 100;
    info->battleTime = intAt(row, 35);
    return info;
}

DungeonLevelInfo* loadTeamLevelInfo(int levelId) {
    // Naming the columns fixes positions 0 to 6 whatever the table's order; the monsters then
    // follow from 7.
    std::string sql = "select LevelID, CommanderID, energy, power, CommanderHP, hero_HP, battle_time";
    for (int i = 1; i <= kMonsterCount; ++i) {
        std::string m = "M" + std::to_string(i);
        // For i = 1 this appends ", M1ID, M1Lv, M1SLv", the order readMonsters expects.
        sql += ", " + m + "ID, " + m + "Lv, " + m + "SLv";
    }
    sql += " from TeamDungeonLevels where LevelID = ?1";
    CCObject* row = firstRow(sql.c_str(), levelId);
    if (!row) return nullptr;
    DungeonLevelInfo* info = DungeonLevelInfo::create();
    info->levelId = intAt(row, 0);
    info->commanderId = intAt(row, 1);
    info->energy = intAt(row, 2);
    info->power = intAt(row, 3);
    info->commanderHp = intAt(row, 4);
    info->heroHp = floatAt(row, 5);
    info->battleTime = intAt(row, 6);
    readMonsters(info, row, 7);
    return info;
}

int getWildBattleTime() {
    int seconds = 90;
    // The two 90s are unrelated: the bound "90" is the row id, the initial value of seconds is the
    // fallback time.
    CGameSceneDataManager::getInstance()->queryInt("select battle_time from WildConf where id = ?1", &seconds,
                                                   {"90"});
    return seconds;
}

int getTeamLevelCommanderHp(int levelId) {
    CCObject* row = firstRow("select CommanderID,CommanderHP from TeamDungeonLevels where LevelID = ?1", levelId);
    if (!row) return 0;
    const int commanderId = intAt(row, 0);
    // Bosses keep their pool in their own table.
    if (commanderId <= 1200) return intAt(row, 1);
    int hp = 0;
    CGameSceneDataManager::getInstance()->queryInt("select hp from BossStaticData where id = ?1", &hp,
                                                   {std::to_string(commanderId)});
    return hp;
}

int getTeamLevelCoin(int levelId) {
    int coin = 0;
    CGameSceneDataManager::getInstance()->queryInt("select team_coin from TeamDungeonLevels where LevelID = ?1", &coin,
                                                   {std::to_string(levelId)});
    return coin;
}
