#pragma once
#include <deque>

#include "Skill.h"

// Skill 13: turns the owner's HP back to what it was A seconds ago. It keeps the owner's HP of
// every frame, the oldest first, for as long as the skill lives.
class SkillShiGuangDaoLiu : public Skill {
public:
    SkillShiGuangDaoLiu(QOR_SKILL_PARAMS);
    void update(float dt) override;
    void cast() override;
    AutoBattleAction* proposeAction() override;
    uint64_t hashState(uint64_t h) const override;

    const std::deque<int>& getHistory() const { return m_history; }

private:
    // The HP the cast would restore: the oldest kept, or the maximum when that was below 1.
    int restoredHp() const;

    size_t m_length;
    std::deque<int> m_history;
};
