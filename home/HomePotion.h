#pragma once
// A potion item, read from the static table PotionData by its potion id.
#include "cocos2d.h"

class HomePotion : public cocos2d::CCObject {
public:
    explicit HomePotion(int potionId);

    int potion_id = 0;
    int potion_type = 0;                      // 1 an energy potion
    int durence = 0;                          // the full duration, seconds
    float add_energy_recover_speed_rate = 0;  // energy potion: seconds per added point
};
