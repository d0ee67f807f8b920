/*
 * Runs skills 6 to 10: area strikes, a passive blow on attack, a freeze around the caster and a
 * theft of attack. Apart from the passive blow and the freeze, which act at once, effects travel
 * as bullets that look their cells up again on arrival, since heroes can fall in between. The same
 * numbers that decide a hit are added to the bullet's state hash. For the castable skills
 * proposeAction returns null when the owner is not ready or no fitting enemy exists, and otherwise
 * a priority built on level x 100.
 */
#include "Skills06to10.h"

#include <algorithm>

#include "SkillSupport.h"
#include "battle/StateHash.h"
#include "battle/TargetQueries.h"

using namespace skillsupport;
using statehash::mix;

// Skill 6 ------------------------------------------------------------------------------------

SkillHuiMie::SkillHuiMie(QOR_SKILL_PARAMS) : Skill(QOR_SKILL_ARGS), m_damage(whole(A)), m_stunFrames(frames(B)) {}

void SkillHuiMie::cast() {
    if (BattleViewDelegate* v = view()) {
        v->playParticles("BattleEffect/b_skill_6_sender_par.plist", m_ownerSide, m_ownerSlot, 0, 0, 0, 0.75f);
        v->playSound(46, false);
    }
    // The enemy side and a countdown of 2 updates stand in for a target cell and a flight time,
    // because the strike reaches the whole side.
    auto* b = new BulletHuiMie(enemySide(), 2, static_cast<float>(m_damage), m_stunFrames);
    // The delay has no cells of its own; the caster's cell credits it with the damage.
    b->sourceSide = m_ownerSide;
    b->sourceSlot = m_ownerSlot;
    launch(b);
}

AutoBattleAction* SkillHuiMie::proposeAction() {
    if (!ownerReady() || countLivingHeroes(enemySide()) == 0) return nullptr;
    // Both living enemies and fallen allies raise the priority by 80 each: level 2 with four
    // enemies and one fallen ally gives 200 + 200 + 320 + 80 = 800.
    return propose(-1, -1,
                   static_cast<float>(m_level * 100 + 200 + countLivingHeroes(enemySide()) * 80 +
                                      countFallenHeroes(m_ownerSide) * 80));
}

BulletHuiMie::BulletHuiMie(int side, int count, float d, int stun)
    : enemySide(side), damage(d), stunFrames(stun), countdown(count) {
    reflectable = false;
    targetBound = false;
}

// Replaces the flight by a plain countdown that ignores the elapsed time. A count of 2 drops to 1
// on the first update and strikes on the second; a count of 0 or 1 strikes on the first. Clearing
// alive afterwards keeps the strike from repeating.
void BulletHuiMie::update(float) {
    if (!alive) return;
    if (countdown > 0) --countdown;
    if (countdown > 0) return;
    hit();
    alive = false;
}

// Goes by enemySide, not by the bullet's target cell. Who is struck is decided now, so a hero that
// fell during the countdown is passed over. The quake and the large effect follow the loop so that
// they play once, not once for each hero.
void BulletHuiMie::hit() {
    BattleViewDelegate* v = view();
    for (int k = 0; k < 5; ++k) {
        Hero* h = heroAt(enemySide, k);
        if (!isLiving(h)) continue;
        h->takeSkillDamage(whole(damage), ownerId, false);
        if (v) v->playParticles("BattleEffect/b_skill_6_receiver_par.plist", enemySide, k, 0, 0, 0, 0.75f);
        stun(h, stunFrames);
    }
    if (v) {
        v->playQuake();
        v->playSkillEffect(6, 0, enemySide, 2, sourceSide, sourceSlot);
    }
}

// The countdown changes with the updates, so it belongs to the state as much as the fixed numbers
// do.
uint64_t BulletHuiMie::hashState(uint64_t h) const {
    return mix(mix(mix(mix(Bullet::hashState(h), enemySide), damage), stunFrames), countdown);
}

// Skill 7 ------------------------------------------------------------------------------------

SkillZhongJi::SkillZhongJi(QOR_SKILL_PARAMS) : Skill(QOR_SKILL_ARGS), m_damage(A), m_stunFrames(frames(B)) {}

void SkillZhongJi::onOwnerAttack(int, int kind) {
    Hero* o = owner();
    // Only attacks of kind 2 set off the blow, and buff 33 holds it back as it does skill 1. No
    // random draw is involved.
    if (kind != 2 || !isLiving(o) || o->countBuffs(33) > 0) return;
    // The victim is the enemy in the owner's own slot number, whatever the attack itself was aimed
    // at. Without a living hero there, neither an event nor a skill name appears.
    Hero* front = heroAt(enemySide(), m_ownerSlot);
    if (!isLiving(front)) return;
    battle()->recordEvent(6, o->getObjectId(), -1, m_ownerSide == 0 ? 1 : 0);
    front->takeSkillDamage(whole(m_damage), o->getObjectId(), false);
    stun(front, m_stunFrames);
    if (BattleViewDelegate* v = view()) {
        v->showSkillName(m_ownerSide, m_ownerSlot);
        registerArmature(v, "BattleEffect/b_skill_7_receiver_armature");
        v->playArmature("b_skill_7_receiver_armature", 0, enemySide(), m_ownerSlot, 0, 0, 1, 0, 0.35f);
        v->playParticles("BattleEffect/b_skill_7_receiver_par.plist", enemySide(), m_ownerSlot, 0, 0,
                         m_ownerSide == 0 ? 0.0f : 180.0f, 2.0f);
        v->playSound(47, false);
    }
}

// Skill 8 ------------------------------------------------------------------------------------

SkillShiHuaNingShi::SkillShiHuaNingShi(QOR_SKILL_PARAMS)
    : Skill(QOR_SKILL_ARGS), m_pattern(whole(A)), m_slow(B), m_frames(frames(C)) {}

void SkillShiHuaNingShi::cast() {
    if (BattleViewDelegate* v = view()) {
        v->registerArmature("BattleEffect/b_skill_8_sender_arm0.png", "BattleEffect/b_skill_8_sender_arm0.plist",
                            "BattleEffect/b_skill_8_sender_arm.ExportJson");
        v->playArmature("b_skill_8_sender_arm", 0, m_ownerSide, m_ownerSlot, 0, 0, 1,
                        m_ownerSide == 0 ? 0.0f : 180.0f, 0.7f);
        v->playSound(48, false);
    }
    // With livingOnly false the list can hold cells of fallen heroes, and the single-cell pattern
    // is not checked at all. The bullets sort this out on arrival 3 ticks later.
    for (int k : patternSlots(m_pattern, enemySide(), m_ownerSlot, false))
        launch(new BulletShiHuaNingShi(m_ownerSide, m_ownerSlot, enemySide(), k, 3, m_slow, m_frames));
}

AutoBattleAction* SkillShiHuaNingShi::proposeAction() {
    if (!ownerReady() || countLivingHeroes(enemySide()) == 0) return nullptr;
    // The three cells in front are judged whatever m_pattern says. The slots returned are clipped
    // to 0-4 and hold living heroes, which is why the loop below can use heroAt without a null
    // check.
    std::vector<int> front = livingSlotsBetween(enemySide(), m_ownerSlot - 1, m_ownerSlot + 1, false);
    if (front.empty()) return nullptr;
    int beneficial = 0;
    for (int k : front) beneficial += heroAt(enemySide(), k)->countBeneficialBuffs();
    // Each beneficial buff in front is worth five levels: level 1 facing three of them gives 600 +
    // 1500 = 2100.
    return propose(-1, -1, static_cast<float>(m_level * 100 + 500 + 500 * beneficial));
}

BulletShiHuaNingShi::BulletShiHuaNingShi(int srcSide, int srcSlot, int dstSide, int dstSlot, int ticks,
                                         float s, int f)
    : Bullet(srcSide, srcSlot, dstSide, dstSlot, ticks, -1), slow(s), frames(f) {
    reflectable = false;
    targetBound = false;
}

void BulletShiHuaNingShi::hit() {
    Hero* h = heroAt(targetSide, targetSlot);
    // This check drops the empty cells and fallen heroes that the cast lets through.
    if (!isLiving(h)) return;
    giveBuff(h, 47, frames, slow);
    giveStatus(h, 46, frames);
    h->removeBuffs();
    if (BattleViewDelegate* v = view()) {
        bool own = targetSide == 0;
        v->playParticles("BattleEffect/b_skill_8_receiver_par.plist", targetSide, targetSlot, 0, own ? 70.0f : -70.0f,
                         own ? 0.0f : 180.0f, 1.5f);
        v->playSound(49, false);
    }
}

uint64_t BulletShiHuaNingShi::hashState(uint64_t h) const {
    return mix(mix(Bullet::hashState(h), slow), frames);
}

// Skill 9 ------------------------------------------------------------------------------------

SkillShiJianJieJie::SkillShiJianJieJie(QOR_SKILL_PARAMS) : Skill(QOR_SKILL_ARGS), m_frames(frames(A)) {}

void SkillShiJianJieJie::cast() {
    if (BattleViewDelegate* v = view()) {
        // The two registrations share the sheet image and the ExportJson and differ only in the
        // plist.
        v->registerArmature("BattleEffect/b_skill_9_arm0.png", "BattleEffect/b_skill_9_arm0.plist",
                            "BattleEffect/b_skill_9_arm.ExportJson");
        v->registerArmature("BattleEffect/b_skill_9_arm0.png", "BattleEffect/b_buff_9_par3.plist",
                            "BattleEffect/b_skill_9_arm.ExportJson");
        v->playArmature("b_skill_9_arm", 0, m_ownerSide, m_ownerSlot, 0, m_ownerSide == 0 ? 150.0f : -150.0f, 1, 0,
                        0.92f);
        v->playSound(50, false);
    }
    // Covers up to five heroes: three enemy cells and the two neighbours, with the owner left out.
    // At the edge, slot 0 gives k = -1, for which heroAt returns null, so no clipping is needed.
    for (int k = m_ownerSlot - 1; k <= m_ownerSlot + 1; ++k) {
        Hero* own = k == m_ownerSlot ? nullptr : heroAt(m_ownerSide, k);
        for (Hero* h : {own, heroAt(enemySide(), k)})
            if (isLiving(h)) {
                // The buff is the one stun uses, but it is paired with status 52 instead of 36, so
                // calling stun here would give another status.
                giveBuff(h, 31, m_frames, 0);
                giveStatus(h, 52, m_frames);
            }
    }
}

AutoBattleAction* SkillShiJianJieJie::proposeAction() {
    if (!ownerReady() || countLivingHeroes(enemySide()) == 0) return nullptr;
    int n = static_cast<int>(livingSlotsBetween(enemySide(), m_ownerSlot - 1, m_ownerSlot + 1, false).size());
    if (n == 0) return nullptr;
    int p = m_level * 100 + 300 + n * 80;
    // Its own neighbours freeze too.
    for (int k : {m_ownerSlot - 1, m_ownerSlot + 1})
        if (isLiving(heroAt(m_ownerSide, k))) p -= 100;
    // A frozen neighbour costs more than a frozen enemy brings: level 1 with one enemy and two
    // neighbours gives 100 + 300 + 80 - 200 = 280.
    return propose(-1, -1, static_cast<float>(p));
}

// Skill 10 -----------------------------------------------------------------------------------

SkillTuXi::SkillTuXi(QOR_SKILL_PARAMS) : Skill(QOR_SKILL_ARGS), m_damage(A), m_steal(B), m_frames(frames(C)) {
    m_targetMode = 1;
}

bool SkillTuXi::isTargetValid() {
    return isTargetAlive();
}

void SkillTuXi::cast() {
    // Nothing is launched or shown when the target is already dead at the cast.
    if (!isLiving(heroAt(m_targetSide, m_targetSlot))) return;
    launch(new BulletTuXi(m_ownerSide, m_ownerSlot, m_targetSide, m_targetSlot,
                          flightTicks(m_ownerSlot, m_targetSlot, 0.3f), m_damage, m_steal, m_frames));
    if (BattleViewDelegate* v = view()) {
        v->playFrameAnimation("b_skill_10_sender_ani", 13, 0.03f, m_ownerSide, m_ownerSlot, -2,
                              m_ownerSide == 0 ? 75.0f : 103.0f, 0);
        v->playSound(51, false);
    }
}

AutoBattleAction* SkillTuXi::proposeAction() {
    if (!ownerReady()) return nullptr;
    int h = 0;
    int slot = lowestHpFoe(enemySide(), &h);
    if (slot < 0) return nullptr;
    float p = static_cast<float>(m_level * 100 + 600);
    int target;
    // The kill bonus has no lower limit here, unlike skill 4: with m_damage 200, HP of 300 or less
    // qualifies. Next comes an unopposed slot with 7200.
    if (static_cast<float>(h) <= m_damage * 1.5f) {
        target = slot;
        p += 8000;
    } else if (int unopposed = selectUnopposedSlot(enemySide()); unopposed >= 0) {
        target = unopposed;
        p += 7200;
    } else {
        // A weakest foe was found above, so at least one non-immune hero stands on that side and
        // the list is not empty.
        SlotList cands = nonImmuneSlots(enemySide());
        target = selectHighestAttackSlot(enemySide(), &cands);
    }
    return propose(enemySide(), target, p);
}

BulletTuXi::BulletTuXi(int srcSide, int srcSlot, int dstSide, int dstSlot, int ticks, float d, float s, int f)
    : Bullet(srcSide, srcSlot, dstSide, dstSlot, ticks, -1), damage(d), steal(s), frames(f) {
    reflectable = true;
    targetBound = true;
}

void BulletTuXi::launch() {
    if (BattleViewDelegate* v = view()) {
        v->playFlyingParticles("BattleEffect/b_skill_10_bullet_par.plist", sourceSide, sourceSlot, targetSide,
                               targetSlot, static_cast<float>(flightTicks) / 30, false);
        v->playSound(52, false);
    }
}

void BulletTuXi::hit() {
    Hero* h = heroAt(targetSide, targetSlot);
    if (!isLiving(h)) return;
    // The bounds may come in either order (an attack below 1).
    float attack = h->getAttack();
    // The stolen amount is at least 1 and at most the whole attack: attack 100 with steal 0.2
    // gives 20, and attack 3 gives 0.6, raised to 1. With attack 0.5 the bounds are 0.5 and 1, so
    // 0.5 is taken. Sorting them matters because std::clamp is undefined when the lower bound
    // exceeds the upper.
    float s = std::clamp(attack * steal, std::min(1.0f, attack), std::max(1.0f, attack));
    giveBuff(h, 48, frames, s);
    giveStatus(h, 35, frames);
    h->takeSkillDamage(whole(damage), ownerId, false);
    if (BattleViewDelegate* v = view()) {
        v->playFrameAnimation("b_skill_10_receiver_ani", 10, 0.03f, targetSide, targetSlot, 0, 0, 0);
        v->playParticles("BattleEffect/b_skill_10_receiver_par.plist", targetSide, targetSlot, 0, 0, 0, 0.75f);
        v->playSound(53, false);
    }
    // Read only at the hit: if no living hero is in the source cell by then, the target still
    // loses attack and HP but nobody gains. Otherwise the gain is the same s for the same frames
    // as the loss.
    Hero* raider = heroAt(sourceSide, sourceSlot);
    if (!isLiving(raider)) return;
    giveBuff(raider, 16, frames, s);
    giveStatus(raider, 3, frames);
}

// The share is hashed rather than the stolen amount, which does not exist until the hit reads the
// target's attack.
uint64_t BulletTuXi::hashState(uint64_t h) const {
    return mix(mix(mix(Bullet::hashState(h), damage), steal), frames);
}
