#pragma once
#include <string>
#include <vector>

#include "battle/BattleCommand.h"
#include "battle/skills/SkillLevelInfo.h"
#include "cocos2d_base.h"

// The battle options, as the start configurations and the "battle_info" member set them.
struct BattleParams {
    bool enable_battle_prepare = false;
    bool slow_after_battle = false;
    bool show_time_board = false;
    bool enable_exit_when_send_failed = false;
    bool special_boss = false;
    bool drop_chest = false;
    float default_game_speed = 0;
    bool auto_talk = false;
    bool skip_ready_go = false;
    int tip_id = 0;
    int boss_id = 0;
    float drop_rate = 0;
    int battle_type = 1;
    int enemy_type = 0;
    int dungeon_id = 0;
    int level_id = 0;
    int dungeon_res_id = 0;
    int dungeon_music_id = 0;
    int reset_boss_max_hp = 0;
    int reset_boss_hp = 0;
    int reset_coin_max = 0;
    int ftue_status = 0;
    bool enable_item_drop = false;
    int total_game_time = 0;
    double random_seed = 0;
    bool is_replay = false;
    std::string story;
};

struct CommanderInfo {
    std::string name;
    int commanderId = 0;
    int hp = 0;
    float mana = 0;
    int rank = -1;
    int rarity = 0;
    int textureId = 0;
    int side = 0;
    float manaFactor = 0;
    float manaRecoverSpeed = 0;
    float initialMana = 0;
    int initialHp = 0;
};

struct HeroBattleInfo {
    int heroId = 0;  // 0 for an empty cell
    int uid = 0;
    int textureId = 0;
    int initialHp = -1;  // -1 full
    int camp = 0;
    int type = 0;
    int level = 0;
    int side = 0;
    int position = 0;
    int rarity = 0;
    int weaponId = 0;
    std::vector<int> equip;
    std::vector<int> fequip;
    float hp = 0;
    float attack = 0;
    float defence = 0;
    float speed = 0;
    float hit = 0;
    float critRate = 0;
    float critDamage = 0;
    float reviveTime = 0;
    float damageTakenRate = 0;
    SkillLevelInfo skill;
};

struct SideSetup {
    CommanderInfo commander;
    std::vector<HeroBattleInfo> heroes;  // one per formation cell, in cell order
    bool hasBackRow = false;
    int potionId = 0;
    float hpScale = 1.0f;
    float cvOffset = 0;
};

// Constants of the static data's table read at every battle set-up.
struct BattleConstants {
    float revive_hpps = 0;
    float recover_hpps = 0;
    float back_casting_time = 0;
    float critical_dmg_rate = 0;
    float mp_recover_per_second = 0;
    float skill_cd_time = 0;
};

// Everything the screens describe before a battle state exists: options, the two sides, the
// command lists of replays and scripts and the recorded formations. One per process; the
// battle-record code fills the lists, the set-up fills the rest.
struct BattleSetup {
    BattleParams params;
    SideSetup sides[2];
    float remoteCvOffsetMin = 0;
    BattleConstants constants;
    cocos2d::CCDictionary* description = nullptr;  // retained until the battle is cleared
    std::string storyPath;
    std::vector<BattleCommand> replayCommands;    // in frame order
    std::vector<BattleCommand> injectedCommands;  // in frame order
    // Own and enemy recorded arrangements, then the inverse of each.
    std::vector<int> replayFormations[4];

    static BattleSetup& shared() { return s_shared; }
    // Back to the state before any battle: options 0 with battle type 1, no sides, no lists.
    static void purge();
    // Drops the held description and both sides' hero lists (the scene's clearing of a battle).
    void clearBattle();

private:
    // A class member rather than a function's static: asked many times a frame, it needs no
    // first-use test. (Not every standard library lets its strings be built as constants, so it
    // is built with the program's other statics; nothing asks for it before main.)
    static BattleSetup s_shared;
};

inline BattleParams& battleParams() {
    return BattleSetup::shared().params;
}
