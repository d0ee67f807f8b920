/*
 * Builds the two maps from sound number to file path, one for effects and one for music. Effect
 * numbers are mostly not written beside their names: buildEffects counts up from a start number
 * through three lists, so a name's position decides its number. The blocks lie back to back, with
 * skills on 38 to 131, bosses on 132 to 167 and the last run starting at 168. Inserting or
 * removing a name shifts the names behind it in its block. Both maps are built once, on first use,
 * and then shared.
 */
#include "CGameSoundTables.h"

#include <initializer_list>

namespace CGameSoundTables {

namespace {

// Runs of consecutive numbers; each name becomes "sound/" + name + ".mp3".
struct EffectRun {
    // The number of the first name. The others follow without gaps, so a hole in the numbering
    // needs a new run.
    int first;
    std::initializer_list<const char*> names;
};

// Numbers 21 and 32 fall between runs: buildEffects fills 21 by hand, and 32 has no entry. In the
// run from 33, button_click is the fifth name and so gets 37.
const EffectRun kRuns[] = {
    {0, {"get_coin"}},
    {1,
     {"b_atk_1_1", "b_atk_1_2", "b_atk_1_3", "b_atk_2_1", "b_atk_2_2", "b_atk_2_3", "b_atk_3_1", "b_atk_3_2",
      "b_atk_3_3"}},
    {10, {"b_atk_axe", "b_atk_spear", "b_atk_staff"}},
    {13,
     {"b_skill_click", "b_skill_casting", "b_skill_active", "b_hero_die", "b_hero_land", "b_commander_hurt",
      "b_start"}},
    {20, {"click_card_pkg"}},
    {22,
     {"rune_idle", "rune_undergoing", "get_dust", "get_diamond", "gem_idle", "gem_undergoing", "upgrade_idle",
      "upgrade_undergoing", "switch_hero", "level_up"}},
    {33, {"random_enemy", "posion_idle", "posion_undergoing", "new_thread", "button_click"}},
    {168, {"g_ftue_1", "g_ftue_2"}},
};

// Skill sounds from 38, "sound/b_skill_N_K.mp3", in this order of skill and kind.
struct SkillSounds {
    // Goes into the file name only. The sound number comes from counting kinds, so the missing
    // skills 23 and 28 use up no numbers.
    int skill;
    std::initializer_list<const char*> kinds;
};

// The kinds add up to 94 and fill 38 to 131 exactly. Skills 1 to 3 take 38 to 40, skill 4 takes
// 41, 42 and 43 for active, bullet and explosion, and skill 5 starts at 44.
const SkillSounds kSkills[] = {
    {1, {"active"}},
    {2, {"active"}},
    {3, {"active"}},
    {4, {"active", "bullet", "explosion"}},
    {5, {"active", "reborn"}},
    {6, {"active"}},
    {7, {"active"}},
    {8, {"active", "receiver"}},
    {9, {"active"}},
    {10, {"active", "bullet", "explosion"}},
    {11, {"active", "bullet", "explosion"}},
    {12, {"active", "explosion"}},
    {13, {"active"}},
    {14, {"active"}},
    {15, {"active", "receiver"}},
    {16, {"active", "receiver"}},
    {17, {"active"}},
    {18, {"active", "channel"}},
    {19, {"active", "heal", "receiver"}},
    {20, {"active"}},
    {21, {"active"}},
    {22, {"active"}},
    {24, {"active", "bullet", "explosion"}},
    {25, {"active"}},
    {26, {"active", "explosion"}},
    {27, {"active"}},
    {29, {"active", "bullet", "explosion", "seckill"}},
    {30, {"active"}},
    {31, {"active"}},
    {32, {"active", "explosion"}},
    {33, {"active"}},
    {34, {"active", "trigger"}},
    {35, {"explosion"}},
    {36, {"active", "explosion"}},
    {37, {"active", "reborn"}},
    {38, {"active"}},
    {39, {"active", "bullet", "explosion"}},
    {41, {"active"}},
    {42, {"channel"}},
    {43, {"active", "explosion"}},
    {44, {"active", "explosion"}},
    {47, {"explosion"}},
    {49, {"active", "explosion"}},
    {50, {"active"}},
    {51, {"active"}},
    {52, {"active"}},
    {55, {"active"}},
    {56, {"active"}},
    {57, {"active"}},
    {58, {"active", "bullet", "explosion"}},
    {60, {"active"}},
    {61, {"active"}},
    {62, {"active"}},
    {63, {"active"}},
    {64, {"active"}},
    {65, {"active"}},
    {66, {"active"}},
    {69, {"active"}},
    {70, {"active"}},
    {72, {"active"}},
    {74, {"active"}},
    {75, {"active"}},
    {76, {"active"}},
};

// Boss sounds from 132, "sound/boss/b_boss_B_A.mp3", in this order of boss and action.
struct BossSounds {
    const char* boss;
    std::initializer_list<const char*> actions;
};

// The actions add up to 36 and end at 167, just below the run at 168. The dragon takes 132 to 138,
// so the hydra's "die" is 139.
const BossSounds kBosses[] = {
    {"dragon", {"die", "earthquake", "fireball_explosion", "fly", "skim", "whip", "wing"}},
    {"hydra", {"die", "heal", "rise", "spurt", "waterball_active", "waterball_explosion"}},
    {"kabusla", {"army", "die", "puppet"}},
    {"lavagiant",
     {"die", "fireball_active", "fireball_enlarge", "fireball_explosion", "reflect", "warmland_active"}},
    {"slime", {"die", "merge", "snot_active", "snot_explosion", "split"}},
    {"stonetotem", {"die", "fire", "forzen", "laser", "poison", "prepare", "silent"}},
    {"world", {"die", "flame"}},
};

// Entries are written through operator[], so when two sources claim one number the later one
// silently replaces the earlier.
std::map<int, std::string> buildEffects() {
    std::map<int, std::string> table;
    for (const EffectRun& run : kRuns) {
        int n = run.first;
        for (const char* name : run.names) table[n++] = std::string("sound/") + name + ".mp3";
    }
    // The one entry without an extension.
    table[21] = "sound/rune_enter_loop";
    int n = 38;
    for (const SkillSounds& s : kSkills) {
        for (const char* kind : s.kinds)
            table[n++] = "sound/b_skill_" + std::to_string(s.skill) + "_" + kind + ".mp3";
    }
    // Starts again at a fixed number instead of running on from the skills. A 95th skill sound
    // would get 132 and be replaced here by the dragon's first.
    n = 132;
    for (const BossSounds& b : kBosses) {
        for (const char* action : b.actions)
            table[n++] = std::string("sound/boss/b_boss_") + b.boss + "_" + action + ".mp3";
    }
    // Levels 2 to 15 land on 170 to 183, right behind the two g_ftue sounds on 168 and 169.
    for (int level = 2; level <= 15; ++level)
        table[168 + level] = "sound/g_lv_" + std::to_string(level) + ".mp3";
    return table;
}

}  // namespace

// The keys are sparse and the map is const, so operator[] is not available to callers; find copes
// with an unknown number, while at throws.
const std::map<int, std::string>& musicTable() {
    static const std::map<int, std::string> table = {
        {0, ""},
        {1, "music/bgm_battle_1.mp3"},
        {2, "music/bgm_battle_2.mp3"},
        {3, "music/bgm_battle_3.mp3"},
        {4, "music/bgm_battle_4.mp3"},
        {1000, "music/bgm_title.mp3"},
        {2000, "music/bgm_map.mp3"},
        {3000, "music/bgm_battle_boss.mp3"},
        {4000, "music/bgm_battle_dragon.mp3"},
        {5000, "music/bgm_victory.mp3"},
        {6000, "music/bgm_defeat.mp3"},
    };
    return table;
}

const std::map<int, std::string>& effectTable() {
    // A local static is initialised on the first call only, so the lists are walked once and later
    // calls return the same map.
    static const std::map<int, std::string> table = buildEffects();
    return table;
}

}  // namespace CGameSoundTables
