#pragma once
#include <string>
#include <vector>

struct BossSkillRow {
    int skillId = 0;
    int priority = 0;  // the trigger kind
    float percent = 0;
    float A = 0, B = 0, C = 0, D = 0, E = 0, F = 0, G = 0;
};

// The static data of one boss.
struct BossRecord {
    std::string name;
    int bossId = 0;
    int bossTypeId = 0;
    int speType = 0;
    int hp = 0;
    int def = 0;
    float cd1 = 0;
    float cd2 = 0;
    std::vector<BossSkillRow> skills;
};
