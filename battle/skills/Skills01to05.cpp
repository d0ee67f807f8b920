/*
 * Runs skills 1 to 5: the first reacts to hits on its owner, the others are cast, and their
 * proposeAction gives the auto battle a priority to weigh. Strikes at an enemy travel as bullets
 * that carry their own numbers, while buffs and statuses for the own side are given at once.
 * Random draws are made in the skill before the launch, so a bullet's damage and stun are settled
 * when it starts. View calls stand apart from the state changes, which also happen in a battle
 * without a view.
 */
#include "Skills01to05.h"

#include "SkillSupport.h"
#include "battle/AutoBattleAction.h"
#include "battle/StateHash.h"
#include "battle/TargetQueries.h"
#include "gamedata/ServerReply.h"

using namespace skillsupport;

// Skill 1 ------------------------------------------------------------------------------------

SkillFanJiLuoXuan::SkillFanJiLuoXuan(QOR_SKILL_PARAMS)
    : Skill(QOR_SKILL_ARGS), m_chance(A), m_pattern(whole(B)), m_damage(C) {}

// A dead owner or one under buff 33 does not react, and neither case uses up a random draw. The
// result is 0 on every path; the bolts are the only effect on the battle.
int SkillFanJiLuoXuan::onOwnerDamaged(int) {
    Hero* o = owner();
    if (!isLiving(o) || o->countBuffs(33) > 0) return 0;
    // One draw for every hit that reaches the owner, whether or not the spin follows.
    if (!(battleRandom() < m_chance)) return 0;
    if (BattleViewDelegate* v = view()) {
        v->showSkillName(m_ownerSide, m_ownerSlot);
        registerArmature(v, "BattleEffect/b_skill_1_sender_armature");
        v->playArmature("b_skill_1", 0, m_ownerSide, m_ownerSlot, 0, 0, 1, 0, 0.3f);
        v->playSound(38, false);
    }
    battle()->recordEvent(6, o->getObjectId(), -1, -1);
    // Every pattern, the single cell included, sends bolts only at living heroes.
    for (int k : patternSlots(m_pattern, enemySide(), m_ownerSlot, true))
        if (isLiving(heroAt(enemySide(), k)))
            launch(new BulletFanJiLuoXuan(m_ownerSide, m_ownerSlot, enemySide(), k, 6, m_damage));
    return 0;
}

BulletFanJiLuoXuan::BulletFanJiLuoXuan(int srcSide, int srcSlot, int dstSide, int dstSlot, int ticks, float d)
    : Bullet(srcSide, srcSlot, dstSide, dstSlot, ticks, -1), damage(d) {
    reflectable = false;
    targetBound = true;
}

// Display only. The view wants seconds, so the 6 ticks the skill gives each bolt become 6 / 30 =
// 0.2.
void BulletFanJiLuoXuan::launch() {
    if (BattleViewDelegate* v = view())
        v->playFlyingSprite("BattleEffect/b_skill_1_bullet_icon.png", 0, sourceSide, sourceSlot, targetSide,
                            targetSlot, static_cast<float>(flightTicks) / 30);
}

// The target cell is looked up at impact, so a bolt whose target fell during the flight hurts
// nobody.
void BulletFanJiLuoXuan::hit() {
    hurtTarget(*this, damage);
}

uint64_t BulletFanJiLuoXuan::hashState(uint64_t h) const {
    return statehash::mix(Bullet::hashState(h), damage);
}

// Skill 2 ------------------------------------------------------------------------------------

SkillHeiAnShiJian::SkillHeiAnShiJian(QOR_SKILL_PARAMS) : Skill(QOR_SKILL_ARGS), m_drain(A), m_frames(frames(B)) {}

void SkillHeiAnShiJian::cast() {
    BattleViewDelegate* v = view();
    if (v) v->playSkillEffect(2, 0, m_ownerSide, m_ownerSlot, m_ownerSide, m_ownerSlot);
    for (int k = 0; k < 5; ++k) {
        Hero* h = heroAt(m_ownerSide, k);
        if (!isLiving(h)) continue;
        // The buff carries the drain and the status has the same length, so the two are due to end
        // together. Heroes are picked at the cast; one that is dead at this moment gets neither.
        giveBuff(h, 10, m_frames, m_drain);
        giveStatus(h, 0, m_frames);
        if (v) v->playSkillEffect(2, 1, m_ownerSide, k, m_ownerSide, m_ownerSlot);
    }
}

AutoBattleAction* SkillHeiAnShiJian::proposeAction() {
    if (!ownerReady()) return nullptr;
    // Living allies weigh more than wounds: level 3 with four alive at an average ratio of 0.5
    // gives 300 + 320 + 25 = 645.
    float p = static_cast<float>(m_level * 100 + countLivingHeroes(m_ownerSide) * 80) +
              (1 - getAverageHpRatio(m_ownerSide)) * 50;
    return propose(-1, -1, p);
}

// Skill 3 ------------------------------------------------------------------------------------

SkillHuaLang::SkillHuaLang(QOR_SKILL_PARAMS)
    : Skill(QOR_SKILL_ARGS), m_A(A), m_B(B), m_C(C), m_D(D), m_E(E), m_frames(frames(F)) {}

void SkillHuaLang::cast() {
    Hero* o = owner();
    if (!o) return;
    giveStatus(o, 2, m_frames, kNotRemovable);
    // The marks are bits and combine: this buff cannot be removed and also holds the cooldown. It
    // carries m_A, the same amount that is added to the current HP right after it.
    giveBuff(o, 15, m_frames, m_A, kNotRemovable | kFreezesCooldown);
    o->setHp(ServerReply::heldInt(static_cast<float>(o->getHp()) + m_A));
    // Types 3 and 4 count as beneficial marks only.
    const struct {
        int type;
        float value;
    } kMarks[] = {{6, m_B}, {11, m_C}, {3, m_D}, {4, m_E}};
    for (const auto& m : kMarks) giveBuff(o, m.type, m_frames, m.value, kNotRemovable);
    if (BattleViewDelegate* v = view()) {
        v->playParticles("BattleEffect/b_skill_3_sender_par.plist", m_ownerSide, m_ownerSlot, 0, 0, 0, 1.0f);
        registerArmature(v, "BattleEffect/b_skill_3_sender_armature");
        v->playArmature("b_skill_3_sender", 0, m_ownerSide, m_ownerSlot, 0, m_ownerSide == 0 ? 208.0f : 232.0f,
                        1, 0, 0.55f);
        v->playSound(40, false);
    }
}

AutoBattleAction* SkillHuaLang::proposeAction() {
    if (!ownerReady()) return nullptr;
    // Lost HP only breaks ties within a level, adding at most 50 for a ratio from 0 to 1: level 2
    // at a ratio of 0.4 gives 700 + 30 = 730.
    return propose(-1, -1, static_cast<float>(m_level * 100 + 500) + (1 - owner()->getHpRatio()) * 50);
}

// Skill 4 ------------------------------------------------------------------------------------

SkillHunLuanZhiChui::SkillHunLuanZhiChui(QOR_SKILL_PARAMS)
    : Skill(QOR_SKILL_ARGS), m_A(A), m_B(B), m_C(C), m_D(D) {
    m_targetMode = 1;
}

bool SkillHunLuanZhiChui::isTargetValid() {
    return isTargetAlive();
}

void SkillHunLuanZhiChui::cast() {
    playSound(41);
    // Both numbers are drawn up front, damage first and stun second. Swapping them would give
    // other results from the same random sequence.
    float r1 = battleRandom();
    float r2 = battleRandom();
    // The + 1 lets a draw just below 1 reach the upper bound. With m_A 100, m_B 199 and a draw of
    // 0.5, the damage is 100 + 50 = 150.
    float damage = m_A + static_cast<float>(whole(r1 * (m_B - m_A + 1)));
    // The inner whole picks full seconds before the change to frames: m_C 1, m_D 4 and a draw of
    // 0.5 give 1 + 2 = 3 seconds, or 90 frames. The local name hides the support function stun in
    // this method.
    int stun = whole((m_C + static_cast<float>(whole(r2 * (m_D - m_C + 1)))) * 30);
    launch(new BulletHunLuanZhiChui(m_ownerSide, m_ownerSlot, m_targetSide, m_targetSlot,
                                    flightTicks(m_ownerSlot, m_targetSlot, 0.3f), damage, stun));
}

AutoBattleAction* SkillHunLuanZhiChui::proposeAction() {
    if (!ownerReady()) return nullptr;
    int h = 0;
    int slot = lowestHpFoe(enemySide(), &h);
    if (slot < 0) return nullptr;
    float p = static_cast<float>(m_level * 100 + 500);
    int target = slot;
    // The bonus for a likely kill needs HP above the lowest damage and at most 1.2 times the
    // highest: with m_A 100 and m_B 200, 101 to 240. Otherwise an unopposed slot takes over as the
    // target with 9000, and failing that the weakest foe stays the target without a bonus.
    if (static_cast<float>(h) <= m_B * 1.2f && static_cast<float>(h) > m_A) {
        p += 8000;
    } else if (int unopposed = selectUnopposedSlot(enemySide()); unopposed >= 0) {
        target = unopposed;
        p += 9000;
    }
    return propose(enemySide(), target, p);
}

// Commands with a non-zero reserved field are passed over. The added 20000 lifts an answer above
// this skill's own proposals: at level 1 it is 20600 against 9600 at most.
AutoBattleAction* SkillHunLuanZhiChui::proposeCounter(BattleCommand* c) {
    if (!ownerReady() || c->reserved != 0) return nullptr;
    // Only a cast that takes time can be broken by the stun.
    if (!(getHeroCastTime(c->side, c->slot) > 0)) return nullptr;
    return answerCommand(c, m_ownerSide, m_ownerSlot, enemySide(), c->slot,
                         static_cast<float>(m_level * 100 + 500 + 20000));
}

BulletHunLuanZhiChui::BulletHunLuanZhiChui(int srcSide, int srcSlot, int dstSide, int dstSlot, int ticks,
                                           float d, int stun)
    : Bullet(srcSide, srcSlot, dstSide, dstSlot, ticks, -1), damage(d), stunFrames(stun) {
    reflectable = true;
    targetBound = true;
}

void BulletHunLuanZhiChui::launch() {
    BattleViewDelegate* v = view();
    if (!v) return;
    float seconds = static_cast<float>(flightTicks) / 30;
    v->playFlyingSprite("BattleEffect/b_skill_4_bullet_icon.png", 0, sourceSide, sourceSlot, targetSide,
                        targetSlot, seconds);
    v->playFlyingParticles("BattleEffect/b_skill_4_bullet_par.plist", sourceSide, sourceSlot, targetSide,
                           targetSlot, seconds, true);
    v->playSound(42, false);
}

// The target may have died while the hammer flew, so it is checked again here. A living one is
// stunned first and then takes the damage, credited to ownerId.
void BulletHunLuanZhiChui::hit() {
    Hero* h = heroAt(targetSide, targetSlot);
    if (!isLiving(h)) return;
    stun(h, stunFrames);
    if (BattleViewDelegate* v = view()) {
        v->playParticles("BattleEffect/b_skill_4_receiver_par2.plist", targetSide, targetSlot, 0, 0, 0, 1.0f);
        v->playParticles("BattleEffect/b_skill_4_receiver_par1.plist", targetSide, targetSlot, 0, 0, 0, 1.5f);
        v->playSound(43, false);
    }
    h->takeSkillDamage(whole(damage), ownerId, false);
}

// Damage and stun were drawn at random, so they have to count in the state hash beside the base
// fields.
uint64_t BulletHunLuanZhiChui::hashState(uint64_t h) const {
    return statehash::mix(statehash::mix(Bullet::hashState(h), damage), stunFrames);
}

// Skill 5 ------------------------------------------------------------------------------------

SkillChongShengJiaHu::SkillChongShengJiaHu(QOR_SKILL_PARAMS)
    : Skill(QOR_SKILL_ARGS), m_frames(frames(A)), m_fraction(B) {}

void SkillChongShengJiaHu::cast() {
    Hero* o = owner();
    if (!o) return;
    if (BattleViewDelegate* v = view()) {
        registerArmature(v, "BattleEffect/b_skill_5_sender_armature");
        v->playArmature("b_skill_5_sender_armature", 0, m_ownerSide, m_ownerSlot, 0, 0, 1, 0, 1.05f);
        v->playSound(44, false);
    }
    giveStatus(o, 6, m_frames);
    // The share of HP travels as the buff's value. Status and buff get the same frames, and only
    // the buff holds the cooldown.
    giveBuff(o, 19, m_frames, m_fraction, kFreezesCooldown);
}

AutoBattleAction* SkillChongShengJiaHu::proposeAction() {
    if (!ownerReady()) return nullptr;
    float p = static_cast<float>(m_level * 100 + 100);
    // Strictly below 0.15 the blessing becomes urgent: level 1 goes from 200 to 15200.
    if (owner()->getHpRatio() < 0.15f) p += 15000;
    return propose(-1, -1, p);
}
