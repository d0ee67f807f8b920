#pragma once
#include <vector>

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

    // The kept HPs, the oldest first.
    std::vector<int> getHistory() const;

private:
    // The HP the cast would restore: the oldest kept, or the maximum when that was below 1.
    int restoredHp() const;
    // The ring's first round, an HP more each frame.
    __attribute__((noinline)) void growHistory(int hp);
    bool historyEmpty() const { return m_kept.empty(); }
    int oldestHp() const { return m_kept[m_oldest]; }

    size_t m_length;
    // The last m_length HPs in a ring: it grows frame by frame up to the length, then each new
    // HP takes the place of the oldest, and m_oldest moves on to the next.
    std::vector<int> m_kept;
    size_t m_oldest = 0;
};
