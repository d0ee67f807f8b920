#include "SkillFuZhi.h"

#include "battle/TargetQueries.h"
#include "SkillLevelInfo.h"
#include "SkillSupport.h"

using namespace skillsupport;

SkillFuZhi::SkillFuZhi(QOR_SKILL_PARAMS) : Skill(QOR_SKILL_ARGS) {
    m_targetMode = 5;
}

bool SkillFuZhi::isTargetValid() {
    return isTargetAlive();
}

void SkillFuZhi::cast() {
    Hero* o = owner();
    Hero* t = heroAt(m_targetSide, m_targetSlot);
    if (!o || !isLiving(t) || t->isVirtual()) return;
    // The owner lets go of this skill when it takes the copy: hold it until the copy is in place.
    retain();
    int side = m_ownerSide, slot = m_ownerSlot, targetSide = m_targetSide, targetSlot = m_targetSlot;
    SkillLevelInfo copied;
    Skill::loadLevelData(copied, t->getBattleInfo().skill.skillId, o->getBattleInfo().skill.level);
    o->setSkill(copied.skillId, copied.level, copied.cost, copied.skillCd, copied.castTime, copied.A,
                copied.B, copied.C, copied.D, copied.E, copied.F, copied.G, copied.type);
    o->applyPassiveSkills(0);
    if (BattleViewDelegate* v = view()) {
        registerArmature0(v, "BattleEffect/b_skill_15_receiver_arm");
        v->playSkillEffect(40, 0, targetSide, targetSlot, side, slot);
        v->playSound(61, false);
    }
    release();
}

AutoBattleAction* SkillFuZhi::proposeAction() {
    if (!ownerReady()) return nullptr;
    int side = -1, slot = -1;
    selectRandomTopSkillLevelCell(m_ownerSide, m_ownerSlot, &side, &slot);
    // With nobody to copy the cell stays (-1, -1), which the cast then refuses.
    return propose(side, slot, static_cast<float>(m_level * 100 + 10000));
}
