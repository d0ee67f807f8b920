#pragma once
#include "Skill.h"

// Skill 40: copy: the caster takes over the skill of another hero, at its own skill level.
class SkillFuZhi : public Skill {
public:
    SkillFuZhi(QOR_SKILL_PARAMS);
    bool isTargetValid() override;
    void cast() override;
    AutoBattleAction* proposeAction() override;
};
