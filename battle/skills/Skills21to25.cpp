/*
 * Applies skills 21 to 25. Skills 21 and 22 give buffs straight from cast(), 25 sets the HP of two
 * heroes there, and 23 works without a cast, through applyPassive() and onHeroEnter(). Only skill
 * 24 sends a bullet, and its hit() judges the target by the HP it has on landing, not at the cast.
 * A target named by proposeAction() is checked again before it is touched, since it can fall in
 * between.
 */
#include "Skills21to25.h"

#include <algorithm>

#include "SkillSupport.h"
#include "battle/StateHash.h"
#include "battle/TargetQueries.h"
#include "gamedata/ServerReply.h"

using namespace skillsupport;
using statehash::mix;

// Skill 21 -----------------------------------------------------------------------------------

SkillShuangDongHuJia::SkillShuangDongHuJia(QOR_SKILL_PARAMS)
    : Skill(QOR_SKILL_ARGS), m_frames(frames(A)), m_defence(B), m_chill(C), m_chillFrames(frames(D)) {
    m_targetMode = 2;
}

bool SkillShuangDongHuJia::isTargetValid() {
    return isTargetAlive();
}

void SkillShuangDongHuJia::cast() {
    Hero* t = heroAt(m_targetSide, m_targetSlot);
    if (!isLiving(t)) return;
    // One buff holds the whole armour: the defence as its value, the chill and the chill's frames
    // as values 2 and 3. All three must be set before addBuff() hands it to the hero.
    Buff* armour = Buff::createBuff(22, m_frames, -1, m_defence);
    armour->setValue2(m_chill);
    armour->setValue3(static_cast<float>(m_chillFrames));
    // A hero that already wears the armour has its values renewed.
    t->addBuff(armour, true);
    giveStatus(t, 14, m_frames, kRemovable, -1, true);
    playSound(72);
}

AutoBattleAction* SkillShuangDongHuJia::proposeAction() {
    if (!ownerReady()) return nullptr;
    std::vector<int> cands;
    // Heroes that already wear the armour are left out, although cast() would renew it: the auto
    // battle spends the skill on a new wearer. Immune heroes are left out too.
    for (int k = 0; k < 5; ++k)
        if (Hero* h = heroAt(m_ownerSide, k); isLiving(h) && !h->hasFrostArmor() && !h->hasImmunityBuff())
            cands.push_back(k);
    int slot = selectLowestHpSlot(m_ownerSide, nullptr, &cands);
    // With nobody to armour the cast would be refused, and a refused first candidate would hold
    // the auto battle until its next re-evaluation: propose nothing instead.
    if (slot < 0) return nullptr;
    return propose(m_ownerSide, slot, static_cast<float>(m_level * 100 + 500));
}

// Skill 22 -----------------------------------------------------------------------------------

SkillHeiAnZhiMen::SkillHeiAnZhiMen(QOR_SKILL_PARAMS) : Skill(QOR_SKILL_ARGS), m_frames(frames(A)) {}

void SkillHeiAnZhiMen::cast() {
    if (BattleViewDelegate* v = view()) {
        v->playSkillEffect(22, 0, m_ownerSide, m_ownerSlot, -1, -1);
        v->playSound(73, false);
    }
    // The owner is in the range as well as its neighbours. At the edge of the row the range runs
    // past the slots, from -1 for an owner in slot 0, and the check on the hero passes over such a
    // slot.
    for (int k = m_ownerSlot - 1; k <= m_ownerSlot + 1; ++k) {
        Hero* h = heroAt(m_ownerSide, k);
        if (!isLiving(h)) continue;
        giveBuff(h, 23, m_frames, 0);
        giveStatus(h, 16, m_frames);
    }
}

AutoBattleAction* SkillHeiAnZhiMen::proposeAction() {
    // Without a living enemy in front the skill is not proposed.
    if (!ownerReady() || !livingHeroInFront(enemySide(), m_ownerSlot)) return nullptr;
    return propose(-1, -1, static_cast<float>(m_level * 100 + 500));
}

// Skill 23 -----------------------------------------------------------------------------------

SkillShenXingTaiBao::SkillShenXingTaiBao(QOR_SKILL_PARAMS) : Skill(QOR_SKILL_ARGS), m_bonus(A) {}

// Neighbours that already stand get their bonus here, through the same method that serves later
// arrivals, so the order in which heroes enter does not matter.
void SkillShenXingTaiBao::applyPassive(int) {
    Hero* o = owner();
    if (!o) return;
    logPassive();
    giveStatus(o, 17, -1, kNotRemovable, o->getObjectId());
    onHeroEnter(m_ownerSide, m_ownerSlot - 1);
    onHeroEnter(m_ownerSide, m_ownerSlot + 1);
}

void SkillShenXingTaiBao::onHeroEnter(int side, int slot) {
    Hero* o = owner();
    // Called for entries on either side and in other slots too; only the two slots next to a
    // living owner pass.
    if (!isLiving(o) || side != m_ownerSide || (slot != m_ownerSlot - 1 && slot != m_ownerSlot + 1)) return;
    Hero* h = heroAt(side, slot);
    // A hero still on its way in is accepted as well as a living one, so the entry itself can
    // trigger the bonus.
    if (!h || !(h->isAlive() || h->isMoving())) return;
    // From the owner as source: a neighbour that re-enters is not quickened twice.
    giveBuff(h, 11, -1, m_bonus, kNotRemovable, o->getObjectId());
    giveStatus(h, 9, -1, kNotRemovable, o->getObjectId());
}

// Skill 24 -----------------------------------------------------------------------------------

SkillTaoTaiZhiRen::SkillTaoTaiZhiRen(QOR_SKILL_PARAMS)
    : Skill(QOR_SKILL_ARGS), m_min(static_cast<float>(whole(A))), m_threshold(B), m_max(C) {
    m_targetMode = 1;
}

bool SkillTaoTaiZhiRen::isTargetValid() {
    return isTargetAlive();
}

void SkillTaoTaiZhiRen::cast() {
    playSound(74);
    // The bullet is launched without a look at the target; hit() does that 27 ticks later.
    launch(new BulletTaoTaiZhiRen(m_ownerSide, m_ownerSlot, m_targetSide, m_targetSlot, 27, m_min, m_threshold,
                                  m_max));
}

AutoBattleAction* SkillTaoTaiZhiRen::proposeAction() {
    if (!ownerReady()) return nullptr;
    SlotList cands = nonImmuneSlots(enemySide());
    // Starts above any real ratio, so it cannot pass the threshold test unless the query has
    // filled it in.
    float ratio = 2;
    int slot = selectLowestHpRatioSlot(enemySide(), &ratio, &cands);
    if (slot < 0) return nullptr;
    float p = static_cast<float>(m_level * 100 + 300);
    int target;
    // An enemy weak enough to execute is worth 8000 more: at level 3 that is 8600 against 600.
    // Only without one is a random target drawn, and the blade then does its minimum.
    if (ratio <= m_threshold) {
        target = slot;
        p += 8000;
    } else {
        target = selectRandomLivingSlot(enemySide(), &cands);
    }
    return propose(enemySide(), target, p);
}

BulletTaoTaiZhiRen::BulletTaoTaiZhiRen(int srcSide, int srcSlot, int dstSide, int dstSlot, int ticks, float lo,
                                       float t, float hi)
    : Bullet(srcSide, srcSlot, dstSide, dstSlot, ticks, -1), minDamage(lo), threshold(t), maxDamage(hi) {
    reflectable = true;
    targetBound = true;
}

void BulletTaoTaiZhiRen::launch() {
    BattleViewDelegate* v = view();
    if (!v) return;
    bool own = sourceSide == 0;
    v->playFrameAnimation("b_skill_24_sender_ani", 4, 0.1f, sourceSide, sourceSlot, own ? 10.0f : -10.0f,
                          own ? 70.0f : -70.0f, own ? 0.0f : 180.0f);
    v->playFrameAnimation("b_skill_24_receiver_ani", 25, 0.05f, targetSide, targetSlot, 0, 0, 0);
    v->playSound(75, false);
    v->playSound(76, false);
}

void BulletTaoTaiZhiRen::hit() {
    Hero* h = heroAt(targetSide, targetSlot);
    if (!isLiving(h)) return;
    if (BattleViewDelegate* v = view())
        v->playParticles("BattleEffect/b_skill_24_receiver_par.plist", targetSide, targetSlot, 0, 0, 0, 2.0f);
    // A weakened hero (never a boss part) loses its HP, whatever its damage rate.
    bool execute = !h->isVirtual() && h->getHpRatio() <= threshold;
    // With minimum 100, maximum 800 and threshold 0.3, a hero at 250 of 1000 HP takes 250, one at
    // 60 of 1000 takes 100, and one at 900 of 4000 takes 800. A hero above the threshold has raw 0
    // and takes the minimum of 100.
    float raw = execute ? static_cast<float>(h->getHp()) : 0;
    // std::clamp needs its lower bound first; min and max keep that true even if the skill's
    // values come in the other order.
    float damage = std::clamp(raw, std::min(minDamage, maxDamage), std::max(minDamage, maxDamage));
    h->takeSkillDamage(whole(damage), ownerId, execute);
}

uint64_t BulletTaoTaiZhiRen::hashState(uint64_t h) const {
    return mix(mix(mix(Bullet::hashState(h), minDamage), threshold), maxDamage);
}

// Skill 25 -----------------------------------------------------------------------------------

SkillLingHunGeDuan::SkillLingHunGeDuan(QOR_SKILL_PARAMS)
    : Skill(QOR_SKILL_ARGS), m_reach(whole(A)), m_floor(B), m_cap(C) {
    // Mode 5 goes with a target on either side: cast() treats an ally and an enemy differently.
    m_targetMode = 5;
}

bool SkillLingHunGeDuan::isTargetValid() {
    return isTargetAlive();
}

void SkillLingHunGeDuan::cast() {
    Hero* o = owner();
    Hero* t = heroAt(m_targetSide, m_targetSlot);
    if (!o || !isLiving(t) || t->isVirtual()) return;
    // Both ratios are read before either HP is set; otherwise the second hero would get back the
    // ratio it had just given.
    float ownRatio = o->getHpRatio();
    float theirs = t->getHpRatio();
    float given = ownRatio;
    // Owner at 100 of 1000, enemy at 900 of 1000, floor 0.2, cap 500: given rises from 0.1 to 0.2,
    // but the loss would be 700, so it becomes (900 - 500) / 1000 = 0.4. The owner ends at 900 and
    // the enemy at 400. With an ally, or an enemy at or under the floor, the ratios are simply
    // swapped.
    if (m_targetSide != m_ownerSide && theirs > m_floor) {
        given = std::max(given, m_floor);
        float maxHp = static_cast<float>(t->getMaxHp());
        // An enemy never loses more than the cap.
        if (theirs > given && (theirs - given) * maxHp > m_cap) given = (static_cast<float>(t->getHp()) - m_cap) / maxHp;
    }
    // Ratios are exchanged, not points, so each is scaled by the maximum HP of the hero that
    // receives it.
    o->setHp(ServerReply::heldInt(theirs * static_cast<float>(o->getMaxHp())));
    t->setHp(ServerReply::heldInt(given * static_cast<float>(t->getMaxHp())));
    if (BattleViewDelegate* v = view()) {
        v->registerArmature("BattleEffect/b_skill_25_receiver_arm0.png", "BattleEffect/b_skill_25_receiver_arm0.plist",
                            "BattleEffect/b_skill_25_receiver_arm.ExportJson");
        for (Hero* h : {o, t}) {
            bool own = h->getSide() == 0;
            v->playParticles("BattleEffect/b_skill_25_sender_par.plist", h->getSide(), h->getSlot(), 0,
                             own ? 47.0f : -48.0f, own ? 0.0f : 180.0f, 1.0f);
            v->playArmature("b_skill_25_receiver_arm", 0, h->getSide(), h->getSlot(), 0, own ? -10.0f : 10.0f, 1, 0,
                            1.0f);
        }
    }
}

AutoBattleAction* SkillLingHunGeDuan::proposeAction() {
    if (!ownerReady()) return nullptr;
    std::vector<int> cands;
    for (int k = 0; k < 5; ++k) {
        int d = k > m_ownerSlot ? k - m_ownerSlot : m_ownerSlot - k;
        // The reach counts the owner's own slot: reach 2 from slot 2 covers slots 1 to 3.
        if (Hero* h = heroAt(enemySide(), k); d < m_reach && isLiving(h) && !h->hasImmunityBuff()) cands.push_back(k);
    }
    float ratio = -1;
    int slot = selectHighestHpRatioSlot(enemySide(), &ratio, &cands);
    // The exchange must gain the owner more than half of its HP bar: 0.9 against 0.3 is proposed,
    // 0.9 against 0.5 is not.
    if (slot < 0 || !(ratio - owner()->getHpRatio() > 0.5f)) return nullptr;
    return propose(enemySide(), slot, static_cast<float>(m_level * 100 + 500));
}
