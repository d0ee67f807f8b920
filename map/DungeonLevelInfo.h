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

class DungeonLevelInfo : public cocos2d::CCObject {
public:
    static DungeonLevelInfo* create();
    bool init() { return true; }

    int levelId = 0;
    std::vector<LevelMonster> monsters;  // positions 0 to 9
    int commanderId = 0;                 // above 1200 a boss of BossStaticData
    int energy = 0;
    int power = 0;
    int battleTime = 0;  // seconds
    int commanderHp = 0;
    float heroHp = 0;
    float dropRate = 0;
};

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
