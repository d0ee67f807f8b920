/*
 * Replaces the owner's skill with a copy of a random living enemy's when passives are applied. A
 * virtual hero in enemy cell 0 calls the whole thing off, and the random draw is made only when
 * the candidate list is not empty. After the swap the new skill's passives are run, and the effect
 * is shown last, if there is a view.
 */
#include "SkillTouTianHuanRi.h"

#include <vector>

#include "battle/CGameRandom.h"
#include "SkillLevelInfo.h"
#include "SkillSupport.h"

using namespace skillsupport;

SkillTouTianHuanRi::SkillTouTianHuanRi(QOR_SKILL_PARAMS) : Skill(QOR_SKILL_ARGS) {}

void SkillTouTianHuanRi::applyPassive(int) {
    Hero* o = owner();
    int enemy = enemySide();
    Hero* first = heroAt(enemy, 0);
    if (!o || (first && first->isVirtual())) return;
    std::vector<int> slots;
    for (int k = 0; k < 5; ++k)
        if (Hero* h = heroAt(enemy, k); isLiving(h) && h->getBattleInfo().skill.skillId != 15) slots.push_back(k);
    if (slots.empty()) return;
    m_chosenSlot = slots[static_cast<size_t>(randomIndex(battleRandom(), static_cast<int>(slots.size())))];
    battle()->recordEvent(6, o->getObjectId(), -1, -1);

    // The owner lets go of this skill while it runs: hold it until the copy is in place.
    retain();
    int side = m_ownerSide, slot = m_ownerSlot, chosen = m_chosenSlot;
    SkillLevelInfo copied;
    // The enemy supplies only the skill id. The values are loaded for this skill's own m_level, so
    // at level 3 the copy is level 3 whatever level the enemy has.
    Skill::loadLevelData(copied, heroAt(enemy, chosen)->getBattleInfo().skill.skillId, m_level);
    o->setSkill(copied.skillId, copied.level, copied.cost, copied.skillCd, copied.castTime, copied.A, copied.B,
                copied.C, copied.D, copied.E, copied.F, copied.G, copied.type);
    // A copied passive takes effect at once.
    o->applyPassiveSkills(1);
    if (BattleViewDelegate* v = view()) v->playSkillEffect(15, 0, enemy, chosen, side, slot);
    release();
}
