#pragma once
// Potions, read from PotionData by potion id: the battle part of a row (`BattlePotion`, the
// potion in effect during a battle) and the home item (`HomePotion`, item type 3) that extends
// it with the home columns, its texts and picture.
#include "HomeCardDelegate.h"

class BattlePotion : public HomeCardDelegate {
public:
    BattlePotion(int cardId, int potionId);

    int potion_id = 0;
    int potion_type = 0;  // 1 an energy potion
    int durence = 0;      // the full duration in seconds (the column holds minutes)
    float add_energy_recover_speed_rate = 0;  // energy potion: seconds per added point
    int add_chp = 0;
    float add_mp_speed_rate = 0;
    float add_dungeon_coin_gain_rate = 0;
    float add_pvp_point_gain_rate = 0;
    float add_exp_gain_rate = 0;
    int add_all_atk = 0;
    int add_all_def = 0;
    int add_all_hp = 0;
    float add_all_spd_rate = 0;
    float add_all_cri_rate = 0;
    float add_all_hit_rate = 0;
    float reduce_all_revive = 0;
    float add_dungeon_blue_drop_rate = 0;
    float add_dungeon_purple_drop_rate = 0;
    float add_dungeon_orange_drop_rate = 0;
};

class HomePotion : public BattlePotion {
public:
    explicit HomePotion(int potionId);

    std::string getIconPath(bool big) const override;
    std::string getName() const override;
    // The effect text and the duration in minutes.
    std::string getDetail() const override;
    virtual std::string getEffectText() const;

    float add_potion_exp_gain_rate = 0;
    float add_rune_exp_gain_rate = 0;
    float add_gem_exp_gain_rate = 0;
    float add_decompose_coin_rate = 0;
    float add_decompose_speed_rate = 0;
    float add_potion_speed = 0;
    float add_gem_speed = 0;
    float add_rune_speed = 0;
};
