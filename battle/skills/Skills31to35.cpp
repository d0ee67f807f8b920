/*
 * Carries out five battle skills: a passive that answers enemy casts, two strikes on a fixed
 * pattern of slots, a shield raised against bullets, and a curse thrown at a random enemy. Harm
 * travels in bullets that carry their own copies of the skill's numbers and look the hero up again
 * on landing, while help for the own side is given during the cast. The auto battle asks the
 * propose methods, which return null or an action with a priority. Drawing goes through view(),
 * which may be null, so battle state is changed outside those blocks.
 */
#include "Skills31to35.h"

#include "SkillSupport.h"
#include "battle/StateHash.h"
#include "battle/TargetQueries.h"

using namespace skillsupport;
using statehash::mix;

// Skill 31 -----------------------------------------------------------------------------------

SkillLiangJiFanZhuan::SkillLiangJiFanZhuan(QOR_SKILL_PARAMS) : Skill(QOR_SKILL_ARGS), m_bonus(A) {}

void SkillLiangJiFanZhuan::applyPassive(int) {
    if (Hero* o = owner()) giveStatus(o, 22, -1, kNotRemovable, o->getObjectId());
}

// Answers enemy casts only, and only while the owner lives and holds no buff 33.
void SkillLiangJiFanZhuan::onAnySkillCast(Skill* skill) {
    Hero* o = owner();
    if (!skill || !isLiving(o) || skill->getOwnerSide() != enemySide() || o->countBuffs(33) > 0) return;
    // Recorded outside the view block, so the event exists in a battle without a view too.
    battle()->recordEvent(6, o->getObjectId(), -1, -1);
    if (BattleViewDelegate* v = view()) {
        registerArmature0(v, "BattleEffect/b_skill_31_sender_arm");
        v->playArmature("b_skill_31_sender_arm", 1, m_ownerSide, m_ownerSlot, 0, sideY(m_ownerSide, -10), 1,
                        0, 1.0f);
        v->showSkillName(m_ownerSide, m_ownerSlot);
        v->playSound(86, false);
    }
    // From the owner as source: the bonus is gained once, however many casts follow.
    giveBuff(o, 9, -1, m_bonus, kRemovable, o->getObjectId());
    // The answer's buff and status are marked removable, unlike status 22 from applyPassive.
    giveStatus(o, 32, -1, kRemovable, o->getObjectId());
}

// Skill 32 -----------------------------------------------------------------------------------

SkillYouLingChuan::SkillYouLingChuan(QOR_SKILL_PARAMS)
    : Skill(QOR_SKILL_ARGS), m_damage(A), m_stunFrames(frames(B)), m_bonus(C), m_bonusFrames(frames(D)) {}

// Aims by the owner's own slot and never reads a chosen target. The own heroes get their bonus
// during the cast, while the enemies are hurt only when the bullets land after 30 ticks.
void SkillYouLingChuan::cast() {
    if (BattleViewDelegate* v = view()) {
        v->playSkillEffect(32, 0, m_ownerSide, m_ownerSlot, enemySide(), m_ownerSlot);
        v->playSound(87, false);
    }
    for (int k : patternSlots(3, enemySide(), m_ownerSlot, false))
        launch(new BulletYouLingChuan(m_ownerSide, m_ownerSlot, enemySide(), k, 30, m_damage, m_stunFrames));
    // The owner and both neighbours. An owner in slot 0 makes k run -1, 0, 1, so the lookup also
    // meets places beyond the end of the row.
    for (int k = m_ownerSlot - 1; k <= m_ownerSlot + 1; ++k) {
        Hero* h = heroAt(m_ownerSide, k);
        giveBuff(h, 11, m_bonusFrames, m_bonus);
        giveStatus(h, 9, m_bonusFrames);
    }
}

// A negative priority means the strike is not worth proposing. The action names no target (-1, -1)
// because cast() works it out from the owner's slot.
AutoBattleAction* SkillYouLingChuan::proposeAction() {
    if (!ownerReady()) return nullptr;
    float p = frontStrikePriority(enemySide(), m_ownerSlot, m_level, m_damage, 1.2f);
    return p < 0 ? nullptr : propose(-1, -1, p);
}

BulletYouLingChuan::BulletYouLingChuan(int srcSide, int srcSlot, int dstSide, int dstSlot, int ticks, float d,
                                       int f)
    : Bullet(srcSide, srcSlot, dstSide, dstSlot, ticks, -1), damage(d), stunFrames(f) {
    // SkillDunFan::proposeDefence passes over bullets that are not reflectable, so no shield is
    // proposed against this one.
    reflectable = false;
    targetBound = false;
}

void BulletYouLingChuan::hit() {
    Hero* h = heroAt(targetSide, targetSlot);
    if (!isLiving(h)) return;
    h->takeSkillDamage(whole(damage), ownerId, false);
    stun(h, stunFrames);
}

// Adds the numbers that hit() uses to the base hash. A new field that changes the outcome of hit()
// belongs in this chain too.
uint64_t BulletYouLingChuan::hashState(uint64_t h) const {
    return mix(mix(Bullet::hashState(h), damage), stunFrames);
}

// Skill 33 -----------------------------------------------------------------------------------

SkillGouHe::SkillGouHe(QOR_SKILL_PARAMS) : Skill(QOR_SKILL_ARGS), m_damage(A), m_stunFrames(frames(B)) {}

// Uses the same slot pattern as skill 32, but the bullets need only 15 ticks and the own side
// gains nothing.
void SkillGouHe::cast() {
    if (BattleViewDelegate* v = view()) {
        v->playSkillEffect(33, 0, m_ownerSide, m_ownerSlot, -1, -1);
        v->playSound(89, false);
    }
    for (int k : patternSlots(3, enemySide(), m_ownerSlot, false))
        launch(new BulletGouHe(m_ownerSide, m_ownerSlot, enemySide(), k, 15, m_damage, m_stunFrames));
}

AutoBattleAction* SkillGouHe::proposeAction() {
    if (!ownerReady()) return nullptr;
    float p = frontStrikePriority(enemySide(), m_ownerSlot, m_level, m_damage, 1.5f);
    return p < 0 ? nullptr : propose(-1, -1, p);
}

BulletGouHe::BulletGouHe(int srcSide, int srcSlot, int dstSide, int dstSlot, int ticks, float d, int f)
    : Bullet(srcSide, srcSlot, dstSide, dstSlot, ticks, -1), damage(d), stunFrames(f) {
    reflectable = false;
    targetBound = false;
}

void BulletGouHe::hit() {
    Hero* h = heroAt(targetSide, targetSlot);
    if (!isLiving(h)) return;
    // The stun lands before the damage.
    stun(h, stunFrames);
    h->takeSkillDamage(whole(damage), ownerId, false);
}

uint64_t BulletGouHe::hashState(uint64_t h) const {
    return mix(mix(Bullet::hashState(h), damage), stunFrames);
}

// Skill 34 -----------------------------------------------------------------------------------

SkillDunFan::SkillDunFan(QOR_SKILL_PARAMS) : Skill(QOR_SKILL_ARGS), m_frames(frames(A)) {
    m_targetMode = 2;
}

// The effect plays at the owner and the shield goes to the target. Effect and sound come before
// the living check, so they play even if the target has fallen.
void SkillDunFan::cast() {
    if (BattleViewDelegate* v = view()) {
        v->playFrameAnimation("b_skill_34_sender_ani", 9, 0.04f, m_ownerSide, m_ownerSlot, 0,
                              sideY(m_ownerSide, -10), 0);
        v->playSound(90, false);
    }
    Hero* t = heroAt(m_targetSide, m_targetSlot);
    if (!isLiving(t)) return;
    giveBuff(t, 18, m_frames, 0);
    giveStatus(t, 5, m_frames);
}

// Offers the shield only for a reflectable, still unanswered enemy bullet aimed at the owner's own
// slot. Of the bullets in skills 31 to 35, only the curse of skill 35 can qualify.
AutoBattleAction* SkillDunFan::proposeDefence(Bullet* b) {
    if (!b || !ownerReady() || !b->isReflectable() || b->defended) return nullptr;
    if (b->targetSide != m_ownerSide || b->targetSlot != m_ownerSlot || b->sourceSide != enemySide())
        return nullptr;
    // Answered: no second hero of the side raises a shield against the same bullet.
    b->defended = true;
    // At level 3 this gives 300 + 20000 = 20300, far above the 800 that skill 35 proposes at the
    // same level.
    return propose(m_ownerSide, m_ownerSlot, static_cast<float>(m_level * 100 + 20000));
}

// Skill 35 -----------------------------------------------------------------------------------

SkillNianChouBiTi::SkillNianChouBiTi(QOR_SKILL_PARAMS)
    : Skill(QOR_SKILL_ARGS),
      m_value(A),
      m_value2(B),
      m_frames(frames(C)),
      m_step(D),
      m_step2(E),
      m_limit(whole(F)) {}

// The victim is drawn at the moment of the cast from the enemies that are not immune. If none can
// be chosen, the cast ends without a bullet.
void SkillNianChouBiTi::cast() {
    SlotList cands = nonImmuneSlots(enemySide());
    int slot = selectRandomLivingSlot(enemySide(), &cands);
    if (slot < 0) return;
    launch(new BulletNianChouBiTi(m_ownerSide, m_ownerSlot, enemySide(), slot, 17, m_value, m_value2,
                                  m_frames, m_step, m_step2, m_limit));
}

// Asks for a living enemy straight opposite, although cast() may then pick another slot.
AutoBattleAction* SkillNianChouBiTi::proposeAction() {
    if (!ownerReady() || !isLiving(heroAt(enemySide(), m_ownerSlot))) return nullptr;
    return propose(-1, -1, static_cast<float>(m_level * 100 + 500));
}

BulletNianChouBiTi::BulletNianChouBiTi(int srcSide, int srcSlot, int dstSide, int dstSlot, int ticks, float v,
                                       float v2, int f, float s, float s2, int lim)
    : Bullet(srcSide, srcSlot, dstSide, dstSlot, ticks, -1),
      value(v),
      value2(v2),
      curseFrames(f),
      step(s),
      step2(s2),
      limit(lim) {
    reflectable = true;
    targetBound = true;
}

// The effect starts here and not in cast(), because it is drawn between the bullet's own source
// and target slots.
void BulletNianChouBiTi::launch() {
    if (BattleViewDelegate* v = view()) {
        registerArmature0(v, "BattleEffect/b_skill_35_sender_arm");
        v->playSkillEffect(35, 0, sourceSide, sourceSlot, targetSide, targetSlot);
    }
}

void BulletNianChouBiTi::hit() {
    Hero* h = heroAt(targetSide, targetSlot);
    if (!isLiving(h)) return;
    // Buff 55 stacks in the holder: a second curse renews the first and adds its steps.
    Buff* curse = Buff::createBuff(55, curseFrames, -1, value);
    curse->setValue2(value2);
    curse->setValue3(step);
    curse->setValue4(step2);
    curse->setStacks(static_cast<float>(limit));
    h->addBuff(curse, false);
    giveStatus(h, 49, curseFrames, kRemovable, -1, true);
    playSound(92);
}

uint64_t BulletNianChouBiTi::hashState(uint64_t h) const {
    h = mix(mix(mix(Bullet::hashState(h), value), value2), curseFrames);
    return mix(mix(mix(h, step), step2), limit);
}
