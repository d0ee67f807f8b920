/*
 * Records the owner's HP each frame in a ring of fixed length and, on a cast, sets the owner back
 * to the oldest entry. The hero must keep calling update for the record to stay current; the
 * proposal and the cast share restoredHp, so the gain that is weighed is the one that is given.
 */
#include "SkillShiGuangDaoLiu.h"

#include "SkillSupport.h"
#include "battle/StateHash.h"
#include "battle/TargetQueries.h"

using namespace skillsupport;

// The clamp comes before the cast to size_t, where a negative count would become huge. With length
// 0 nothing is recorded and no cast is proposed.
SkillShiGuangDaoLiu::SkillShiGuangDaoLiu(QOR_SKILL_PARAMS)
    : Skill(QOR_SKILL_ARGS), m_length(static_cast<size_t>(std::max(0, frames(A)))) {}

void SkillShiGuangDaoLiu::update(float) {
    Hero* o = owner();
    if (!o || m_length == 0) return;
    int hp = o->getHp();
    if (hp < 0) hp = o->getMaxHp();
    // While the ring grows, m_oldest stays 0, the first HP recorded. At length 3, the HPs 10, 20,
    // 30, 40 leave 40, 20, 30 with m_oldest at 1.
    if (m_kept.size() < m_length) return growHistory(hp);
    m_kept[m_oldest] = hp;
    if (++m_oldest == m_length) m_oldest = 0;
}

void SkillShiGuangDaoLiu::growHistory(int hp) {
    m_kept.push_back(hp);
}

std::vector<int> SkillShiGuangDaoLiu::getHistory() const {
    std::vector<int> out(m_kept.begin() + static_cast<std::ptrdiff_t>(m_oldest), m_kept.end());
    out.insert(out.end(), m_kept.begin(), m_kept.begin() + static_cast<std::ptrdiff_t>(m_oldest));
    return out;
}

int SkillShiGuangDaoLiu::restoredHp() const {
    Hero* o = owner();
    // The empty test must come first, since oldestHp() indexes the ring.
    if (historyEmpty() || oldestHp() < 1) return o ? o->getMaxHp() : 0;
    return oldestHp();
}

void SkillShiGuangDaoLiu::cast() {
    if (BattleViewDelegate* v = view()) {
        v->registerArmature("BattleEffect/b_skill_13_sender_arm0.png", "BattleEffect/b_skill_13_sender_arm0.plist",
                            "BattleEffect/b_skill_13_sender_arm.ExportJson");
        for (const char* particles : {"BattleEffect/b_skill_13_sender_par.plist", "BattleEffect/b_skill_13_sender_par1.plist"})
            v->registerArmature("BattleEffect/b_skill_13_sender_arm0.png", particles,
                                "BattleEffect/b_skill_13_sender_arm.ExportJson");
        v->playArmature("b_skill_13_sender_arm", 0, m_ownerSide, m_ownerSlot, 0, 0, 1,
                        m_ownerSide == 0 ? 0.0f : 180.0f, 1.25f);
        v->playSound(59, false);
    }
    // Sets the old HP even when it is lower than the present one.
    if (Hero* o = owner()) o->setHp(restoredHp());
}

AutoBattleAction* SkillShiGuangDaoLiu::proposeAction() {
    if (!ownerReady() || countLivingHeroes(enemySide()) == 0 || historyEmpty()) return nullptr;
    Hero* o = owner();
    // The gain is a share of the maximum: from 300 back to 800 of 1000 is 0.5, so level 3 proposes
    // 400 + 15000.
    float gain = static_cast<float>(restoredHp() - o->getHp()) / static_cast<float>(o->getMaxHp());
    float p = static_cast<float>(m_level * 100 + 100);
    if (gain > 0.4f) p += 15000;
    return propose(-1, -1, p);
}

// Mixes the HPs by age, so the hash doesn't depend on where the ring starts.
uint64_t SkillShiGuangDaoLiu::hashState(uint64_t h) const {
    h = statehash::mix(h, static_cast<int>(m_kept.size()));
    for (int hp : getHistory()) h = statehash::mix(h, hp);
    return h;
}
