/*
 * Three skills act here: a weakening strike on three lanes, a seal on one enemy and a guard over
 * the whole own side. The first two deliver their effects by bullet, while the guard touches the
 * heroes directly in cast. Two more skills merely store their numbers. For the auto battle, the
 * strike and the guard are offered as actions, and the seal only as an answer to an enemy command.
 */
#include "Skills51to55.h"

#include "battle/StateHash.h"
#include "battle/TargetQueries.h"
#include "SkillSupport.h"

using namespace skillsupport;
using statehash::mix;

// Skill 51 -----------------------------------------------------------------------------------

SkillBingHuoJiaoJia::SkillBingHuoJiaoJia(QOR_SKILL_PARAMS)
    : Skill(QOR_SKILL_ARGS), m_damage(A), m_weakness(B), m_weaknessFrames(frames(C)) {}

void SkillBingHuoJiaoJia::cast() {
    if (BattleViewDelegate* v = view()) {
        v->playSkillEffect(51, 0, m_ownerSide, m_ownerSlot, -1, -1);
        v->playSound(111, false);
    }
    // A fallen hero in front still draws its bullet; the hit finds nobody to hurt.
    for (int k = m_ownerSlot - 1; k <= m_ownerSlot + 1; ++k)
        if (heroAt(enemySide(), k))
            launch(new BulletBingHuoJiaoJia(m_ownerSide, m_ownerSlot, enemySide(), k, 15, m_damage, m_weakness,
                                            m_weaknessFrames));
}

AutoBattleAction* SkillBingHuoJiaoJia::proposeAction() {
    if (!ownerReady()) return nullptr;
    // A negative priority is the helper's way of saying that the strike is not worth making, so it
    // must be tested before proposing.
    float p = frontStrikePriority(enemySide(), m_ownerSlot, m_level, m_damage, 1.2f);
    return p < 0 ? nullptr : propose(-1, -1, p);
}

BulletBingHuoJiaoJia::BulletBingHuoJiaoJia(int srcSide, int srcSlot, int dstSide, int dstSlot, int ticks,
                                           float d, float w, int wf)
    : Bullet(srcSide, srcSlot, dstSide, dstSlot, ticks, -1), damage(d), weaknessValue(w), weaknessFrames(wf) {
    reflectable = false;
    targetBound = false;
}

// The bullet is tied to a cell and not to a hero, so whoever stands there on arrival is struck,
// even if another hero stood there at launch.
void BulletBingHuoJiaoJia::hit() {
    Hero* h = heroAt(targetSide, targetSlot);
    if (!isLiving(h)) return;
    h->takeSkillDamage(whole(damage), ownerId, false);
    // The weakness follows the damage, so this strike lands before the target carries the weakness
    // it brings.
    giveBuff(h, 47, weaknessFrames, weaknessValue);
    giveStatus(h, 43, weaknessFrames);
}

uint64_t BulletBingHuoJiaoJia::hashState(uint64_t h) const {
    return mix(mix(mix(Bullet::hashState(h), damage), weaknessValue), weaknessFrames);
}

// Skill 52 -----------------------------------------------------------------------------------

SkillShangGuFengYin::SkillShangGuFengYin(QOR_SKILL_PARAMS)
    : Skill(QOR_SKILL_ARGS), m_sealValue(A), m_sealFrames(frames(B)) {
    m_targetMode = 1;
}

bool SkillShangGuFengYin::isTargetValid() {
    return isLiving(heroAt(m_targetSide, m_targetSlot));
}

void SkillShangGuFengYin::cast() {
    // The target is tested again because it can fall after the skill was aimed; the cast then ends
    // without a bullet.
    if (!isLiving(heroAt(m_targetSide, m_targetSlot))) return;
    launch(new BulletShangGuFengYin(m_ownerSide, m_ownerSlot, m_targetSide, m_targetSlot, 1, m_sealFrames,
                                    m_sealValue));
}

AutoBattleAction* SkillShangGuFengYin::proposeCounter(BattleCommand* c) {
    if (!ownerReady() || c->reserved != 0) return nullptr;
    if (!(getHeroCastTime(c->side, c->slot) > 0)) return nullptr;
    // The seal is aimed at the very hero whose command is answered. At level 3 the priority is
    // 20800, which is 400 above the mass silence of skill 47 at the same level, so the
    // single-target answer ranks first.
    return answerCommand(c, m_ownerSide, m_ownerSlot, c->side, c->slot,
                         static_cast<float>(m_level * 100 + 20500));
}

BulletShangGuFengYin::BulletShangGuFengYin(int srcSide, int srcSlot, int dstSide, int dstSlot, int ticks, int f,
                                           float v)
    : Bullet(srcSide, srcSlot, dstSide, dstSlot, ticks, -1), sealFrames(f), sealValue(v) {
    reflectable = true;
    targetBound = true;
}

void BulletShangGuFengYin::hit() {
    Hero* h = heroAt(targetSide, targetSlot);
    if (!isLiving(h)) return;
    // The seal is two effects in one: the same silence pair that skill 47 gives, and a second pair
    // carrying the seal's value. All four run for the same number of frames.
    giveBuff(h, 37, sealFrames, 0);
    giveStatus(h, 37, sealFrames);
    giveBuff(h, 51, sealFrames, sealValue);
    giveStatus(h, 44, sealFrames);
    playSound(112);
}

uint64_t BulletShangGuFengYin::hashState(uint64_t h) const {
    return mix(mix(Bullet::hashState(h), sealFrames), sealValue);
}

// Skills 53 and 54 ---------------------------------------------------------------------------

SkillZhiLiaoFangHu::SkillZhiLiaoFangHu(QOR_SKILL_PARAMS) : Skill(QOR_SKILL_ARGS), m_A(A) {}

SkillGuoZai::SkillGuoZai(QOR_SKILL_PARAMS) : Skill(QOR_SKILL_ARGS), m_A(whole(A)), m_B(B), m_C(C), m_D(D) {}

// Skill 55 -----------------------------------------------------------------------------------

SkillShouHuTianShi::SkillShouHuTianShi(QOR_SKILL_PARAMS)
    : Skill(QOR_SKILL_ARGS), m_regeneration(A), m_guardFrames(frames(B)) {}

void SkillShouHuTianShi::cast() {
    playSound(113);
    for (int k = 0; k < 5; ++k) {
        Hero* h = heroAt(m_ownerSide, k);
        // Empty and fallen cells are skipped, so heroes who join the side after the cast get
        // nothing from it.
        if (!isLiving(h)) continue;
        if (BattleViewDelegate* v = view()) {
            registerArmature0(v, "BattleEffect/b_buff_55_arm");
            v->playArmature("b_buff_55_arm", 0, m_ownerSide, k, 0, 0, 1, 0, 1.1f);
        }
        // Guard, status and regeneration share one duration, so the regeneration is not set to
        // outlive the guard.
        giveBuff(h, 25, m_guardFrames, 0);
        giveStatus(h, 24, m_guardFrames);
        giveBuff(h, 20, m_guardFrames, m_regeneration);
    }
}

AutoBattleAction* SkillShouHuTianShi::proposeAction() {
    if (!ownerReady()) return nullptr;
    // Each living own hero adds 80: at level 3 with four of them the sum is 300 + 200 + 320 = 820.
    return propose(-1, -1, static_cast<float>(m_level * 100 + 200 + 80 * countLivingHeroes(m_ownerSide)));
}
