#pragma once
#include "Skill.h"

// Skill 15: when the owner's passives are applied, it takes over the skill of a random living
// enemy (one not carrying this skill) and is replaced by it.
class SkillTouTianHuanRi : public Skill {
public:
    SkillTouTianHuanRi(QOR_SKILL_PARAMS);
    void applyPassive(int phase) override;

    int getChosenSlot() const { return m_chosenSlot; }

private:
    int m_chosenSlot = -1;
};
