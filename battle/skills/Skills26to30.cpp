/*
 * Runs skills 26 to 30 and two debuffs that deal damage from tick(). Skills 26 and 29 launch a
 * bullet from cast(), 27 and 30 act on the target within cast(), and 28 sends a volley from
 * update() every 30 frames while its owner lives. Bullets and debuffs carry their own copies of
 * the numbers and the id to credit, so they need nothing more from the skill once they are made.
 * Counters that pace the damage are part of the state hash.
 */
#include "Skills26to30.h"

#include <algorithm>

#include "SkillSupport.h"
#include "battle/StateHash.h"
#include "battle/TargetQueries.h"

using namespace skillsupport;
using statehash::mix;

// Skill 26 -----------------------------------------------------------------------------------

SkillFaLiRanShao::SkillFaLiRanShao(QOR_SKILL_PARAMS)
    : Skill(QOR_SKILL_ARGS), m_frames(frames(A)), m_burn(static_cast<float>(whole(B))) {
    m_targetMode = 1;
}

bool SkillFaLiRanShao::isTargetValid() {
    return isTargetAlive();
}

void SkillFaLiRanShao::cast() {
    playSound(78);
    launch(new BulletFaLiRanShao(m_ownerSide, m_ownerSlot, m_targetSide, m_targetSlot, 3, m_frames, m_burn));
}

AutoBattleAction* SkillFaLiRanShao::proposeAction() {
    if (!ownerReady() || countLivingHeroes(enemySide()) == 0) return nullptr;
    std::vector<int> cands;
    // Heroes whose cost is already raised are passed over, so the auto battle does not spend a
    // second burn on them.
    for (int k = 0; k < 5; ++k)
        if (Hero* h = heroAt(enemySide(), k);
            isLiving(h) && h->countCostUpBuffs() == 0 && !h->hasImmunityBuff())
            cands.push_back(k);
    float cost = -1;
    int slot = selectHighestSkillCostSlot(enemySide(), &cost, &cands);
    // The query leaves the cost at -1 or reports one near zero when nobody has a skill worth
    // burning. Otherwise the cost sets the rank: cost 6 at level 1 gives 600 + 600 = 1200.
    if (slot < 0 || cost <= 0.5f) return nullptr;
    return propose(enemySide(), slot, cost * 100 + static_cast<float>(m_level * 100 + 500));
}

BulletFaLiRanShao::BulletFaLiRanShao(int srcSide, int srcSlot, int dstSide, int dstSlot, int ticks, int f,
                                     float b)
    : Bullet(srcSide, srcSlot, dstSide, dstSlot, ticks, -1), debuffFrames(f), burn(b) {
    reflectable = true;
    targetBound = true;
}

void BulletFaLiRanShao::hit() {
    Hero* h = heroAt(targetSide, targetSlot);
    // A hero whose skill costs nothing has no cast to burn.
    if (!h || h->isVirtual() || !h->isAlive() || !(h->getSkillCost() > 0)) return;
    // The burn and its status get the same frames, so the sign on the hero lasts as long as the
    // effect.
    giveBuff(h, 54, debuffFrames, burn);
    giveStatus(h, 47, debuffFrames);
    if (BattleViewDelegate* v = view()) {
        float dy = sideY(targetSide, -10);
        registerArmature0(v, "BattleEffect/b_skill_26_receiver_arm");
        v->playArmature("b_skill_26_receiver_arm", 0, targetSide, targetSlot, 0, dy, 1, 0, 0.55f);
        v->playFrameAnimation("b_skill_26_receiver_ani", 21, 0.04f, targetSide, targetSlot, 0, dy, 0);
    }
}

uint64_t BulletFaLiRanShao::hashState(uint64_t h) const {
    return mix(mix(Bullet::hashState(h), debuffFrames), burn);
}

// Skill 27 -----------------------------------------------------------------------------------

SkillBoZang::SkillBoZang(QOR_SKILL_PARAMS) : Skill(QOR_SKILL_ARGS), m_frames(frames(A)) {
    m_targetMode = 2;
}

bool SkillBoZang::isTargetValid() {
    return isTargetAlive();
}

void SkillBoZang::cast() {
    BattleViewDelegate* v = view();
    // The owner's part is played before the target is checked, so it shows even when the target
    // has fallen. The armature is registered once here for both plays.
    if (v) {
        registerArmature(v, "BattleEffect/b_skill_27_receiver_arm");
        v->playArmature("b_skill_27_receiver_arm", 1, m_ownerSide, m_ownerSlot, 0, sideY(m_ownerSide, -20), 1,
                        0, 0.5f);
    }
    Hero* t = heroAt(m_targetSide, m_targetSlot);
    if (!isLiving(t)) return;
    if (v) {
        v->playArmature("b_skill_27_receiver_arm", 0, m_targetSide, m_targetSlot, 0, sideY(m_targetSide, -20),
                        1, 0, 0.58333f);
        v->playSound(80, false);
    }
    // The buff has no strength of its own: the value is 0 and only its number and its frames
    // count.
    giveBuff(t, 21, m_frames, 0);
    giveStatus(t, 13, m_frames);
}

AutoBattleAction* SkillBoZang::proposeAction() {
    if (!ownerReady()) return nullptr;
    std::vector<int> cands;
    for (int k = 0; k < 5; ++k)
        if (Hero* h = heroAt(m_ownerSide, k); isLiving(h) && h->countBuffs(21) == 0 && !h->hasImmunityBuff())
            cands.push_back(k);
    // Stays above 0.1 when there is no candidate, so the bonus below cannot be given by mistake.
    float ratio = 2;
    int slot = selectLowestHpRatioSlot(m_ownerSide, &ratio, &cands);
    // Negative unless a hero is nearly gone: the auto battle keeps only positive priorities.
    float p = static_cast<float>(m_level * 100 - 5000);
    // Level 5 gives -4500, and 10500 once a hero is at 10% HP or less. The base alone stays below
    // zero for levels under 50.
    if (ratio <= 0.1f) p += 15000;
    return propose(m_ownerSide, slot, p);
}

// Skill 28 -----------------------------------------------------------------------------------

SkillJieXinGuangHuan::SkillJieXinGuangHuan(QOR_SKILL_PARAMS) : Skill(QOR_SKILL_ARGS), m_share(A), m_cap(B) {}

void SkillJieXinGuangHuan::applyPassive(int) {
    Hero* o = owner();
    if (!o) return;
    logPassive();
    // Only the sign of the aura is given here; the damage comes from update().
    giveStatus(o, 21, -1, kNotRemovable, o->getObjectId());
}

void SkillJieXinGuangHuan::update(float) {
    // The test stands before the counter, so a fallen owner's beat is halted and goes on from the
    // same count if it lives again.
    if (!isLiving(owner())) return;
    // Lets 29 updates pass and acts on the 30th, when the counter has reached 29.
    if (m_counter++ < 29) return;
    m_counter = 0;
    // The slots are held within 0 to 4, so an owner in slot 0 sends two bullets, to slots 0 and 1.
    // Whether anyone lives there is left to hit().
    for (int k = std::max(0, m_ownerSlot - 1); k <= std::min(4, m_ownerSlot + 1); ++k)
        launch(new BulletJieXinGuangHuan(m_ownerSide, m_ownerSlot, enemySide(), k, 18, m_share, m_cap));
}

uint64_t SkillJieXinGuangHuan::hashState(uint64_t h) const {
    return mix(h, m_counter);
}

BulletJieXinGuangHuan::BulletJieXinGuangHuan(int srcSide, int srcSlot, int dstSide, int dstSlot, int ticks,
                                             float s, float c)
    : Bullet(srcSide, srcSlot, dstSide, dstSlot, ticks, -1), share(s), cap(c) {
    reflectable = false;
    targetBound = false;
}

void BulletJieXinGuangHuan::hit() {
    Hero* h = heroAt(targetSide, targetSlot);
    if (!isLiving(h) || h->isVirtual()) return;
    float raw = static_cast<float>(whole(share * static_cast<float>(h->getMaxHp())));
    // With share 0.02 and cap 50, a hero of 3000 maximum HP would lose 60 and loses 50; one of
    // 1000 loses 20. A tiny share still costs 1. The min and max keep the bounds in the order
    // std::clamp requires, even for a cap below 1.
    float damage = std::clamp(raw, std::min(1.0f, cap), std::max(1.0f, cap));
    h->takeSkillDamage(whole(damage), ownerId, true);
}

uint64_t BulletJieXinGuangHuan::hashState(uint64_t h) const {
    return mix(mix(Bullet::hashState(h), share), cap);
}

void DebuffJieXinGuangHuan::tick(float dt) {
    Buff::tick(dt);
    // A holder that is down keeps the beat waiting until it stands again.
    bool due = counter >= 29;
    // Counts on even when the beat is due but cannot be dealt. The counter then stays at 29 or
    // more, so the blow falls on the first tick with a living holder, and only that sets it back
    // to 0.
    ++counter;
    if (!due || !holder || !holder->isAlive()) return;
    counter = 0;
    holder->takeSkillDamage(whole(value * static_cast<float>(holder->getMaxHp())), creditedId, false);
}

// The counter tells apart two debuffs that are alike but at different points of their beat.
uint64_t DebuffJieXinGuangHuan::hashState(uint64_t h) const {
    return mix(h, counter);
}

// Skill 29 -----------------------------------------------------------------------------------

SkillSiShenLianDao::SkillSiShenLianDao(QOR_SKILL_PARAMS)
    : Skill(QOR_SKILL_ARGS), m_stunFrames(frames(A)), m_share(B), m_cap(C) {
    m_targetMode = 1;
}

bool SkillSiShenLianDao::isTargetValid() {
    return isTargetAlive();
}

void SkillSiShenLianDao::cast() {
    playSound(81);
    // The flight grows with the distance between the slots: a factor of 2 makes 18 ticks.
    int ticks = whole(distanceFactorByDifference(m_ownerSlot, m_targetSlot) * 9);
    launch(new BulletSiShenLianDao(m_ownerSide, m_ownerSlot, m_targetSide, m_targetSlot, ticks, m_stunFrames,
                                   m_share, m_cap));
}

AutoBattleAction* SkillSiShenLianDao::proposeAction() {
    if (!ownerReady()) return nullptr;
    SlotList cands = nonImmuneSlots(enemySide());
    float ratio = 2;
    int slot = selectLowestHpRatioSlot(enemySide(), &ratio, &cands);
    if (slot < 0) return nullptr;
    float p = static_cast<float>(m_level * 100 + 500);
    int target;
    // Weak enough that the blow at the end of the stun tells.
    if (ratio <= m_share / (m_share + 1) + 0.2f && ratio > 0.15f) {
        target = slot;
        p += 8000;
    } else {
        target = selectRandomLivingSlot(enemySide(), &cands);
    }
    return propose(enemySide(), target, p);
}

// Answers an enemy's cast with the stun. Commands with reserved other than 0 and heroes without a
// cast time are left alone. The extra 20000 puts the answer far above this skill's ordinary
// proposal, whose bonus is 8000.
AutoBattleAction* SkillSiShenLianDao::proposeCounter(BattleCommand* c) {
    if (!ownerReady() || c->reserved != 0) return nullptr;
    if (!(getHeroCastTime(c->side, c->slot) > 0)) return nullptr;
    return answerCommand(c, m_ownerSide, m_ownerSlot, enemySide(), c->slot,
                         static_cast<float>(m_level * 100 + 500 + 20000));
}

BulletSiShenLianDao::BulletSiShenLianDao(int srcSide, int srcSlot, int dstSide, int dstSlot, int ticks, int f,
                                         float s, float c)
    : Bullet(srcSide, srcSlot, dstSide, dstSlot, ticks, -1), stunFrames(f), share(s), cap(c) {
    reflectable = true;
    targetBound = true;
}

void BulletSiShenLianDao::launch() {
    if (BattleViewDelegate* v = view())
        v->playFlyingSprite("b_skill_29_bullet_ani", 3, sourceSide, sourceSlot, targetSide, targetSlot,
                            static_cast<float>(flightTicks) / 30);
}

void BulletSiShenLianDao::hit() {
    Hero* h = heroAt(targetSide, targetSlot);
    if (!isLiving(h)) return;
    giveBuff(h, 31, stunFrames, 0);
    // The blow is a second buff with the same frames as the stun, so both end together. Its share,
    // cap and credit must be set before addBuff() passes it to the hero.
    Buff* blow = Buff::createBuff(32, stunFrames, -1, share);
    blow->setCreditedId(ownerId);
    blow->setValue2(cap);
    h->addBuff(blow, false);
    giveStatus(h, 36, stunFrames);
    giveStatus(h, 51, stunFrames);
    playSound(83);
}

uint64_t BulletSiShenLianDao::hashState(uint64_t h) const {
    return mix(mix(mix(Bullet::hashState(h), stunFrames), share), cap);
}

void DebuffStunSiShenLianDao::tick(float dt) {
    // The base tick comes first, because the frames and the active flag tested below must be those
    // after this tick.
    Buff::tick(dt);
    if (!holder) return;
    // The effect of the coming blow starts when 10 frames are left, ahead of the damage.
    if (frames == 10)
        if (BattleViewDelegate* v = view())
            v->playSkillEffect(29, 1, holder->getSide(), holder->getSlot(), -1, -1);
    // Only a stun that ran its course ends in the blow.
    if (active || !holder->isAlive() || holder->isVirtual()) return;
    // The missing HP is measured now, so damage taken during the stun makes the blow harder. With
    // value 0.5, a hero at 400 of 1000 takes 300, or 250 if value2 is 250.
    float missing = static_cast<float>(holder->getMaxHp() - holder->getHp());
    int damage = whole(std::min(static_cast<float>(whole(value * missing)), value2));
    holder->takeSkillDamage(damage, creditedId, false);
    playSound(84);
}

// Skill 30 -----------------------------------------------------------------------------------

SkillShiNao::SkillShiNao(QOR_SKILL_PARAMS) : Skill(QOR_SKILL_ARGS), m_damage(whole(A)) {
    m_targetMode = 1;
}

bool SkillShiNao::isTargetValid() {
    return isTargetAlive();
}

void SkillShiNao::cast() {
    Hero* o = owner();
    Hero* t = heroAt(m_targetSide, m_targetSlot);
    // The blow has no flight: damage and heal both happen in this call, so one check of the target
    // is enough.
    if (!isLiving(t)) return;
    if (BattleViewDelegate* v = view()) {
        v->playParticles("BattleEffect/b_skill_30_sender_1_par.plist", m_ownerSide, m_ownerSlot, 0,
                         sideY(m_ownerSide, -20), 0, 1.0f);
        v->registerArmature("BattleEffect/b_skill_30_receiver_arm0.png",
                            "BattleEffect/b_skill_30_receiver_arm0.plist",
                            "BattleEffect/b_skill_30_receiver_arm.ExportJson");
        v->registerArmature("BattleEffect/b_skill_30_receiver_arm0.png",
                            "BattleEffect/b_skill_30_sender_par.plist",
                            "BattleEffect/b_skill_30_receiver_arm.ExportJson");
        v->playArmature("b_skill_30_receiver_arm", 0, m_targetSide, m_targetSlot, 0, 0, 1, 0, 1.0f);
        v->playSound(85, false);
    }
    // A blow that takes the last HP takes one more, so it is lethal whatever is left.
    int amount = t->getHp() < m_damage ? t->getHp() + 1 : m_damage;
    // The owner may be gone; the blow still falls, credited to -1, and only the heal is dropped.
    t->takeSkillDamage(amount, o ? o->getObjectId() : -1, false);
    // The heal is what was aimed, not what was dealt.
    if (o && t->isTargetable() && t->isSelectable()) o->heal(amount);
}

AutoBattleAction* SkillShiNao::proposeAction() {
    if (!ownerReady()) return nullptr;
    int target = -1;
    float bonus = 0;
    // chooseFinishingTarget() fills in both the target and the bonus; when it fails there is
    // nothing to propose.
    if (!chooseFinishingTarget(enemySide(), static_cast<float>(m_damage), target, bonus)) return nullptr;
    return propose(enemySide(), target, static_cast<float>(m_level * 100 + 500) + bonus);
}
