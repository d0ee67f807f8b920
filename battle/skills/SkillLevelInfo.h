#pragma once

// The numbers of one skill at one level, as the static data holds them; the hero set-up record
// keeps its side and position in the two words the data leaves free.
struct SkillLevelInfo {
    int skillId = 0;
    int level = 0;
    float cost = 0;
    float skillCd = 0;   // seconds
    float castTime = 0;  // seconds
    float A = 0, B = 0, C = 0, D = 0, E = 0, F = 0, G = 0;
    int side = 0;
    int position = 0;
    int type = 0;
};
