/*
 * A glow, a mass silence, a single-target slash and a self-sacrifice are carried out here. The
 * last three work through bullets: cast fixes the target slots and numbers, and hit applies them
 * on arrival. Display calls sit behind a test of the view, so the battle rules run the same
 * without one. The auto battle reaches the silence through proposeCounter, as a reply to an enemy
 * command, and the slash and sacrifice through proposeAction.
 */
#include "Skills46to50.h"

#include "battle/StateHash.h"
#include "battle/TargetQueries.h"
#include "SkillSupport.h"

using namespace skillsupport;
using statehash::mix;

// Skill 46 -----------------------------------------------------------------------------------

SkillJiHanLingYu::SkillJiHanLingYu(QOR_SKILL_PARAMS) : Skill(QOR_SKILL_ARGS), m_A(A), m_B(B) {}

void SkillJiHanLingYu::cast() {
    // The card's glow pulses (for a skill of type 3); nothing else happens.
    if (BattleViewDelegate* v = view()) v->playSkillEffect(46, 0, m_ownerSide, m_ownerSlot, -1, -1);
}

// Skill 47 -----------------------------------------------------------------------------------

SkillQuanLingYuJingMo::SkillQuanLingYuJingMo(QOR_SKILL_PARAMS) : Skill(QOR_SKILL_ARGS), m_frames(frames(A)) {}

void SkillQuanLingYuJingMo::cast() {
    if (BattleViewDelegate* v = view()) {
        v->playFrameAnimation("b_skill_47_sender_ani", 9, 0.04f, m_ownerSide, m_ownerSlot, 0,
                              sideY(m_ownerSide, -10), 0);
        v->playSound(107, false);
    }
    // Every living enemy gets its own bullet with a flight of one tick, so the silence arrives
    // through the bullets' hit and not inside the cast.
    for (int k : livingSlotsBetween(enemySide(), 0, 4, false))
        launch(new BulletQuanLingYuChenMo(m_ownerSide, m_ownerSlot, enemySide(), k, 1, m_frames));
}

// The command must not be null, since it is read at once. One that is already reserved is left
// alone, so two answers are not spent on it.
AutoBattleAction* SkillQuanLingYuJingMo::proposeCounter(BattleCommand* c) {
    if (!ownerReady() || c->reserved != 0) return nullptr;
    // A hero without a positive cast time leaves no gap in which a silence could interrupt it.
    if (!(getHeroCastTime(c->side, c->slot) > 0)) return nullptr;
    return answerCommand(c, m_ownerSide, m_ownerSlot, -1, -1,
                         static_cast<float>(m_level * 100 + 100 + 20000));
}

BulletQuanLingYuChenMo::BulletQuanLingYuChenMo(int srcSide, int srcSlot, int dstSide, int dstSlot, int ticks,
                                               int f)
    : Bullet(srcSide, srcSlot, dstSide, dstSlot, ticks, -1), silenceFrames(f) {
    reflectable = false;
    targetBound = true;
}

// The target may have fallen between cast and arrival, so it is looked up again, and a dead or
// absent hero gets neither silence nor effect.
void BulletQuanLingYuChenMo::hit() {
    Hero* h = heroAt(targetSide, targetSlot);
    if (!isLiving(h)) return;
    giveBuff(h, 37, silenceFrames, 0);
    giveStatus(h, 37, silenceFrames);
    if (BattleViewDelegate* v = view()) v->playSkillEffect(47, 1, targetSide, targetSlot, -1, -1);
}

uint64_t BulletQuanLingYuChenMo::hashState(uint64_t h) const {
    return mix(Bullet::hashState(h), silenceFrames);
}

// Skill 49 -----------------------------------------------------------------------------------

SkillShenMieZhan::SkillShenMieZhan(QOR_SKILL_PARAMS) : Skill(QOR_SKILL_ARGS), m_damage(A) {
    m_targetMode = 1;
}

bool SkillShenMieZhan::isTargetValid() {
    return isTargetAlive();
}

void SkillShenMieZhan::cast() {
    playSound(108);
    launch(new BulletShenMieZhan(m_ownerSide, m_ownerSlot, m_targetSide, m_targetSlot,
                                 flightTicks(m_ownerSlot, m_targetSlot, 0.3f), m_damage));
}

AutoBattleAction* SkillShenMieZhan::proposeAction() {
    if (!ownerReady()) return nullptr;
    int target = -1;
    float bonus = 0;
    // The helper fills in both target and bonus and reports whether there is a worthwhile victim.
    // On false the starting values must not be used, as slot -1 is no target.
    if (!chooseFinishingTarget(enemySide(), m_damage, target, bonus)) return nullptr;
    return propose(enemySide(), target, static_cast<float>(m_level * 100 + 500) + bonus);
}

BulletShenMieZhan::BulletShenMieZhan(int srcSide, int srcSlot, int dstSide, int dstSlot, int ticks, float d)
    : Bullet(srcSide, srcSlot, dstSide, dstSlot, ticks, -1), damage(d) {
    reflectable = true;
    targetBound = true;
}

void BulletShenMieZhan::launch() {
    if (BattleViewDelegate* v = view()) {
        registerArmature(v, "BattleEffect/b_skill_49_bullet_arm");
        v->playSkillEffect(49, 0, sourceSide, sourceSlot, targetSide, targetSlot);
    }
}

void BulletShenMieZhan::hit() {
    Hero* h = heroAt(targetSide, targetSlot);
    if (!isLiving(h)) return;
    // Damage stays a float in the skill and the bullet and is made whole only here, at the moment
    // it is dealt.
    h->takeSkillDamage(whole(damage), ownerId, false);
    if (BattleViewDelegate* v = view())
        v->playParticles("BattleEffect/b_skill_49_bullet_3_par.plist", targetSide, targetSlot, 0, 0, 0, 1.0f);
}

uint64_t BulletShenMieZhan::hashState(uint64_t h) const {
    return mix(Bullet::hashState(h), damage);
}

// Skill 50 -----------------------------------------------------------------------------------

SkillZiShaGongJi::SkillZiShaGongJi(QOR_SKILL_PARAMS) : Skill(QOR_SKILL_ARGS), m_damage(whole(A)) {}

// The owner is dealt one point more than its health, so 250 health takes 251. Its side and slot
// are kept by the skill, so the bullet can still be launched from the cell of a hero that has just
// died.
void SkillZiShaGongJi::cast() {
    if (Hero* o = owner()) {
        // Its own sacrifice is beyond any undying buff.
        o->takeSkillDamage(o->getHp() + 1, -1, true);
        o->disableUndying();
    }
    launch(new BulletZiShaGongJi(m_ownerSide, m_ownerSlot, enemySide(), m_ownerSlot, 12,
                                 static_cast<float>(m_damage)));
}

AutoBattleAction* SkillZiShaGongJi::proposeAction() {
    if (!ownerReady()) return nullptr;
    Hero* e = heroAt(enemySide(), m_ownerSlot);
    if (!isLiving(e)) return nullptr;
    int o = owner()->getHp(), h = e->getHp();
    float d = static_cast<float>(m_damage);
    // The owner must have less health than the enemy, and either the strike must kill or the owner
    // must be nearly spent. With damage 1000, an owner at 200 facing 900 qualifies because 1000
    // covers 900. Facing 1500 it does not, but at 140 it would, being within 15 percent of the
    // damage, which is 150.
    if (!(o < h && (d >= static_cast<float>(h) || static_cast<float>(o) <= d * 0.15f))) return nullptr;
    return propose(-1, -1, static_cast<float>(m_level * 100 + 1500));
}

BulletZiShaGongJi::BulletZiShaGongJi(int srcSide, int srcSlot, int dstSide, int dstSlot, int ticks, float d)
    : Bullet(srcSide, srcSlot, dstSide, dstSlot, ticks, -1), damage(d) {
    reflectable = true;
    targetBound = true;
}

void BulletZiShaGongJi::launch() {
    if (BattleViewDelegate* v = view()) {
        registerArmature0(v, "BattleEffect/b_skill_50_sender_arm");
        // The figure is turned half round for side 1, so that each side's sacrifice faces the
        // opposing row.
        v->playArmature("b_skill_50_sender_arm", 0, sourceSide, sourceSlot, 0, sideY(sourceSide, 20), 1,
                        sourceSide == 0 ? 0.0f : 180.0f, 0.7f);
        v->playSkillEffect(50, 0, sourceSide, sourceSlot, targetSide, targetSlot);
    }
}

void BulletZiShaGongJi::hit() {
    // The burst is shown at the caster's cell, not the target's, and does not depend on whether
    // anyone is left to hurt.
    if (BattleViewDelegate* v = view())
        v->playParticles("BattleEffect/b_skill_50_receiver_par.plist", sourceSide, sourceSlot, 0,
                         sideY(sourceSide, 100), 0, 2.0f);
    hurtTarget(*this, damage);
}

uint64_t BulletZiShaGongJi::hashState(uint64_t h) const {
    return mix(Bullet::hashState(h), damage);
}
