#pragma once
// A gem (item type 2), read from GemsData by its gem id: the training machine applies it to a
// hero card to cut costs or to raise levels, skill, star or rarity.
#include "home/model/HomeCardDelegate.h"

class Gem : public HomeCardDelegate {
public:
    explicit Gem(int gemId);

    std::string getIconPath(bool big) const override;
    std::string getName() const override;
    std::string getDetail() const override;
    // The success percentage of a skill gem at a skill level.
    int getSkillUpRate(int skillLevel) const;

    int gemType = 0;
    int reduceCoin = 0;
    int reduceDust = 0;
    float reduceTimeRate = 0;
    float addLevelRate = 0;
    int addLevelCount = 0;
    float addSkillLevelRate = 0;
    int addSkillLevelCount = 0;
    int generalLevel = 0;
    int generalHeroType = 0;
    int mustLevel = 0;
    int mustHero = 0;
    int gemCount = 0;
};
