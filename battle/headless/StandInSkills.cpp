/*
 * Supplies one simple damage skill and the factory function that makes it. A cast looks up the
 * owner and the target afresh by side and slot, so the skill holds no hero pointers between casts.
 */
#include "battle/headless/StandInSkills.h"

#include <algorithm>

#include "battle/DataManager.h"
#include "battle/Hero.h"
#include "battle/TargetQueries.h"
#include "battle/AutoBattleAction.h"
#include "battle/skills/Skill.h"
#include "battle/skills/SkillLevelInfo.h"

namespace {

class StandInStrike : public Skill {
public:
    explicit StandInStrike(const SkillLevelInfo& i)
        : Skill(i.skillId, i.level, i.cost, i.skillCd, i.castTime, i.A, i.B, i.C, i.D, i.E, i.F, i.G, i.side,
                i.position, i.type),
          m_damage(std::max(10, static_cast<int>(i.A * 10))) {}

    void cast() override {
        DataManager* dm = DataManager::getInstance();
        // The fraction is cut off before the minimum applies: A of 2.57 gives 25, while A of 0.5
        // gives 5 and is raised to 10.
        Hero* owner = dm ? dm->getHero(m_ownerSide, m_ownerSlot) : nullptr;
        int side = 1 - m_ownerSide;
        // A chosen target counts if it is on the enemy side; otherwise the enemy slot with the
        // lowest HP is taken.
        int slot = m_targetSide == side && m_targetSlot >= 0 ? m_targetSlot : selectLowestHpSlot(side);
        Hero* target = slot >= 0 ? dm->getHero(side, slot) : nullptr;
        if (owner && target && target->isAlive())
            target->takeSkillDamage(m_damage, owner->getObjectId(), false);
    }

    AutoBattleAction* proposeAction() override {
        DataManager* dm = DataManager::getInstance();
        Hero* owner = dm ? dm->getHero(m_ownerSide, m_ownerSlot) : nullptr;
        if (!isActive() || !owner || !owner->canCastNow()) return nullptr;
        // The last figure grows with the level: level 3 gives 800.
        return new AutoBattleAction(m_ownerSide, m_ownerSlot, -1, -1, -1, 0, 0, 0, 0, dm->getFrame(), 0,
                                    static_cast<float>(m_level * 100 + 500));
    }

private:
    int m_damage;
};

}  // namespace

Skill* makeStandInSkill(const SkillLevelInfo& info) {
    // An id of zero or below yields no skill, so callers must accept null.
    return info.skillId > 0 ? new StandInStrike(info) : nullptr;
}
