#pragma once
// One level of a dungeon as the static data describes it: its enemy commander and monsters, its
// cost and its time limit. Made on demand and autoreleased; holders retain it.
#include <vector>

#include "cocos2d.h"

struct LevelMonster {
    int heroId = 0;  // below 1: an empty position
    int level = 0;
    int skillLevel = 0;
};

class HomeCardDelegate;

// A drop shown for a level: an item of the level's loot, or a hero card with its weight.
struct LevelDrop {
    int weight = 0;
    int level = 0;  // the level id for loot, the card's level for a hero
    HomeCardDelegate* item = nullptr;  // retained; none for a loot category without an item class
};

class DungeonLevelInfo : public cocos2d::CCObject {
public:
    static DungeonLevelInfo* create();
    bool init() { return true; }
    ~DungeonLevelInfo() override;

    int levelId = 0;
    std::vector<LevelMonster> monsters;  // positions 0 to 9
    int commanderId = 0;                 // above 1200 a boss of BossStaticData
    int energy = 0;
    int power = 0;
    int battleTime = 0;  // seconds
    int commanderHp = 0;
    float heroHp = 0;
    float dropRate = 0;
    std::vector<LevelDrop> drops;  // filled by loadLevelDrops
};

// Up to three loot drops in random order; without loot and for a commander below 1000, the hero
// cards of guanka_card. The same record, or null for null.
DungeonLevelInfo* loadLevelDrops(DungeonLevelInfo* level);
// A level of LevelLibrary; null without a row.
DungeonLevelInfo* loadLevelInfo(int levelId);
// A corps level of TeamDungeonLevels; null without a row.
DungeonLevelInfo* loadTeamLevelInfo(int levelId);
// A corps level's commander HP: a boss commander's (id above 1200) from BossStaticData; 0 without a row.
int getTeamLevelCommanderHp(int levelId);
// The corps coins of a corps level; 0 without a row.
int getTeamLevelCoin(int levelId);
// The time limit of wild battles in seconds (WildConf row 90; 90 without it).
int getWildBattleTime();
