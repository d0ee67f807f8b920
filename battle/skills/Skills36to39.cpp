/*
 * Carries out four skills: a strike straight ahead, a freeze of the caster at a fixed HP, a
 * cleanse with bonuses for an own hero, and a channelled barrage. The strike and the barrage hurt
 * through bullets, while the freeze and the cleanse act on the hero during the cast. The barrage
 * is spread over time: cast() fires the first rocket and starts the channel, then update() counts
 * calls and fires the rest while the channel lasts. Its counter and the bullets' damage go into
 * the state hash, view handles do not.
 */
#include "Skills36to39.h"

#include "battle/StateHash.h"
#include "battle/TargetQueries.h"
#include "SkillSupport.h"

using namespace skillsupport;
using statehash::mix;

// Skill 36 -----------------------------------------------------------------------------------

SkillShenLongBaiWei::SkillShenLongBaiWei(QOR_SKILL_PARAMS)
    : Skill(QOR_SKILL_ARGS), m_damage(whole(A)), m_stunFrames(frames(B)) {}

// Launches at the opposite slot without asking whether anyone stands there; the bullet's hit()
// settles that 9 ticks later.
void SkillShenLongBaiWei::cast() {
    if (BattleViewDelegate* v = view()) {
        registerArmature0(v, "BattleEffect/b_skill_36_sender_arm");
        v->playArmature("b_skill_36_sender_arm", 0, m_ownerSide, m_ownerSlot, 0, sideY(m_ownerSide, -15), 1,
                        m_ownerSide == 0 ? 0.0f : 180.0f, 0.7f);
        v->playSound(93, false);
    }
    launch(new BulletShenLongBaiWei(m_ownerSide, m_ownerSlot, enemySide(), m_ownerSlot, 9,
                                    static_cast<float>(m_damage), m_stunFrames));
}

// Adds 8000 when the enemy's HP lies above a fifth of the damage and at most at one and a half
// times it. With damage 100 that is above 20 and up to 150 HP, so at level 2 the priority rises
// from 700 to 8700.
AutoBattleAction* SkillShenLongBaiWei::proposeAction() {
    if (!ownerReady()) return nullptr;
    Hero* e = heroAt(enemySide(), m_ownerSlot);
    if (!isLiving(e)) return nullptr;
    float h = static_cast<float>(e->getHp());
    float d = static_cast<float>(m_damage);
    float p = static_cast<float>(m_level * 100 + 500);
    if (h <= d * 1.5f && h > d * 0.2f) p += 8000;
    return propose(-1, -1, p);
}

// The command must not be null, as it is read without a check. One whose reserved field is not 0
// is passed over. At level 2 the answer weighs 20700, more than the 8700 that proposeAction can
// reach.
AutoBattleAction* SkillShenLongBaiWei::proposeCounter(BattleCommand* c) {
    if (!ownerReady() || c->reserved != 0) return nullptr;
    // Only a cast that takes time, straight opposite, can be broken by the tail.
    if (!(getHeroCastTime(c->side, c->slot) > 0) || c->slot != m_ownerSlot || c->side != enemySide())
        return nullptr;
    return answerCommand(c, m_ownerSide, m_ownerSlot, -1, -1,
                         static_cast<float>(m_level * 100 + 500 + 20000));
}

BulletShenLongBaiWei::BulletShenLongBaiWei(int srcSide, int srcSlot, int dstSide, int dstSlot, int ticks,
                                           float d, int f)
    : Bullet(srcSide, srcSlot, dstSide, dstSlot, ticks, -1), damage(d), stunFrames(f) {
    reflectable = false;
    targetBound = false;
}

// An empty slot ends silently, a fallen hero gets only the label, and a living one takes the
// damage first and the stun after it.
void BulletShenLongBaiWei::hit() {
    Hero* h = heroAt(targetSide, targetSlot);
    if (!h) return;
    if (!h->isAlive()) {
        // The "no target" label over the fallen hero.
        if (BattleViewDelegate* v = view()) v->playSkillEffect(36, 1, targetSide, targetSlot, -1, -1);
        return;
    }
    h->takeSkillDamage(whole(damage), ownerId, false);
    stun(h, stunFrames);
    playSound(94);
}

uint64_t BulletShenLongBaiWei::hashState(uint64_t h) const {
    return mix(mix(Bullet::hashState(h), damage), stunFrames);
}

// Skill 37 -----------------------------------------------------------------------------------

SkillChaoJiXinXing::SkillChaoJiXinXing(QOR_SKILL_PARAMS)
    : Skill(QOR_SKILL_ARGS), m_fixedHp(whole(A)), m_novaDamage(whole(B)), m_novaFrames(frames(C)) {}

void SkillChaoJiXinXing::cast() {
    playSound(95);
    Hero* o = owner();
    if (!o) return;
    // Buff 31, buff 24 and status 23 share one duration and are all marked not removable, so the
    // parts of the freeze belong together: change the length of one and the others must follow.
    giveBuff(o, 31, m_novaFrames, 0, kNotRemovable);
    // Built by hand because it needs the caster credited for the pulses and the flag that freezes
    // the cooldown.
    Buff* nova = Buff::createBuff(24, m_novaFrames, -1, static_cast<float>(m_novaDamage));
    nova->setCreditedId(o->getObjectId());
    nova->setRemovable(false);
    nova->setFreezesCooldown(true);
    o->addBuff(nova, false);
    giveStatus(o, 23, m_novaFrames, kNotRemovable);
    o->setFixedHp(m_fixedHp);
}

// Proposed only when the caster's HP is at or below the fixed value, so the auto battle never
// gives HP away: with a fixed HP of 500, a hero at 500 qualifies and one at 501 does not. cast()
// makes no such test.
AutoBattleAction* SkillChaoJiXinXing::proposeAction() {
    if (!ownerReady() || owner()->getHp() > m_fixedHp) return nullptr;
    return propose(-1, -1, static_cast<float>(m_level * 100 + 1000));
}

BulletChaoJiXinXing::BulletChaoJiXinXing(int srcSide, int srcSlot, int dstSide, int dstSlot, int ticks,
                                         float d)
    : Bullet(srcSide, srcSlot, dstSide, dstSlot, ticks, -1), damage(d) {
    reflectable = false;
    targetBound = false;
}

void BulletChaoJiXinXing::hit() {
    Hero* h = heroAt(targetSide, targetSlot);
    if (!isLiving(h)) return;
    h->takeSkillDamage(whole(damage), ownerId, false);
    if (BattleViewDelegate* v = view())
        v->playParticles("BattleEffect/b_skill_37_receiver_par.plist", targetSide, targetSlot, 0,
                         sideY(targetSide, -15), 0, 0.7f);
}

uint64_t BulletChaoJiXinXing::hashState(uint64_t h) const {
    return mix(Bullet::hashState(h), damage);
}

// Skill 38 -----------------------------------------------------------------------------------

SkillQiangGong::SkillQiangGong(QOR_SKILL_PARAMS)
    : Skill(QOR_SKILL_ARGS), m_speed(A), m_regeneration(B), m_frames(frames(C)) {
    m_targetMode = 2;
}

bool SkillQiangGong::isTargetValid() {
    return isTargetAlive();
}

// The living check stands before the effects here, so a fallen target gets neither picture nor
// sound.
void SkillQiangGong::cast() {
    Hero* t = heroAt(m_targetSide, m_targetSlot);
    if (!isLiving(t)) return;
    if (BattleViewDelegate* v = view()) {
        registerArmature(v, "BattleEffect/b_skill_38_receiver_arm");
        v->playArmature("b_skill_38_receiver_arm", 0, m_targetSide, m_targetSlot, 0,
                        m_targetSide == 0 ? 0.0f : -50.0f, 1, 0, 1.05f);
        v->playSound(97, false);
    }
    giveBuff(t, 11, m_frames, m_speed);
    giveBuff(t, 20, m_frames, m_regeneration);
    giveStatus(t, 15, m_frames);
    // The cleanse comes last: it takes only harmful types, so the fresh bonuses stay.
    t->removeDebuffs();
}

// Looks for own heroes that are living, incapacitated and not immune, and takes the one with the
// lowest HP. At level 1 the priority is 100 + 500 + 5000 = 5600.
AutoBattleAction* SkillQiangGong::proposeAction() {
    if (!ownerReady()) return nullptr;
    std::vector<int> cands;
    for (int k = 0; k < 5; ++k)
        if (Hero* h = heroAt(m_ownerSide, k); isLiving(h) && h->isIncapacitated() && !h->hasImmunityBuff())
            cands.push_back(k);
    int slot = selectLowestHpSlot(m_ownerSide, nullptr, &cands);
    if (slot < 0) return nullptr;
    return propose(m_ownerSide, slot, static_cast<float>(m_level * 100 + 500 + 5000));
}

// Skill 39 -----------------------------------------------------------------------------------

SkillHuoJianDanMu::SkillHuoJianDanMu(QOR_SKILL_PARAMS)
    : Skill(QOR_SKILL_ARGS),
      m_channelFrames(frames(A)),
      m_rockets(whole(B)),
      m_aim(whole(C)),
      m_damage(whole(D)) {
    // Worked out in the body, once the channel length and the rocket count are both set.
    m_interval = spreadInterval(m_channelFrames, m_rockets);
}

// The first rocket leaves at once. The counter is cleared so that a count left over from an
// earlier channel cannot shorten the first gap.
void SkillHuoJianDanMu::cast() {
    playSound(98);
    if (Hero* o = owner()) o->addBuff(Buff::createBuff(27, m_channelFrames, -1, 0), false);
    m_counter = 0;
    fire();
}

// Counts calls, not seconds, so dt is ignored. With an interval of 10, rockets follow on the 10th,
// 20th and later counted calls until the channel buff is gone or the owner falls. A negative
// interval means no further rocket.
void SkillHuoJianDanMu::update(float) {
    Hero* o = owner();
    if (!isLiving(o) || !o->hasChannelBuff()) return;
    ++m_counter;
    if (m_interval < 0 || m_counter < m_interval) return;
    m_counter = 0;
    fire();
}

void SkillHuoJianDanMu::fire() {
    // Drawn for each rocket even when aim 1 does not use it, so the number of battle draws does
    // not depend on the aim. Moving it into the branches would shift later random results.
    float r = battleRandom();
    int slot;
    // Aim 1 fires straight ahead, aim 3 at the opposite slot or a neighbour, any other value
    // across the row. At the row's ends aim 3 has two choices instead of three: with r = 0.5 an
    // owner in slot 0 aims at 1, one in slot 4 at 3 + 1 = 4.
    if (m_aim == 1)
        slot = m_ownerSlot;
    else if (m_aim == 3)
        slot = m_ownerSlot == 0   ? whole(2 * r)
               : m_ownerSlot == 4 ? 3 + whole(2 * r)
                                  : m_ownerSlot - 1 + whole(3 * r);
    else
        slot = whole(5 * r);
    launch(new BulletHuoJianDanMu(m_ownerSide, m_ownerSlot, enemySide(), slot, 15,
                                  static_cast<float>(m_damage)));
}

AutoBattleAction* SkillHuoJianDanMu::proposeAction() {
    if (!ownerReady() || !livingHeroInFront(enemySide(), m_ownerSlot)) return nullptr;
    return propose(-1, -1, static_cast<float>(m_level * 100 + 500));
}

// Only the counter changes during the battle; the other fields are set once in the constructor.
uint64_t SkillHuoJianDanMu::hashState(uint64_t h) const {
    return mix(h, m_counter);
}

BulletHuoJianDanMu::BulletHuoJianDanMu(int srcSide, int srcSlot, int dstSide, int dstSlot, int ticks, float d)
    : Bullet(srcSide, srcSlot, dstSide, dstSlot, ticks, -1), damage(d) {
    reflectable = false;
    targetBound = false;
    // The sprite is created here and placed at the source, launch() sends it off, and hit()
    // removes it. Without a view m_rocket stays 0.
    if (BattleViewDelegate* v = view()) {
        m_rocket = v->addTrackedSprite("BattleEffect/b_skill_39_bullet_icon.png", 255);
        v->moveTrackedSprite(m_rocket, BattleViewDelegate::kBoltPlace, srcSide, srcSlot, 0);
    }
}

void BulletHuoJianDanMu::launch() {
    if (BattleViewDelegate* v = view()) {
        // The curve's bend is the view's own chance, never the battle's.
        float seconds = static_cast<float>(flightTicks) / 30;
        v->moveTrackedSprite(m_rocket, BattleViewDelegate::kBoltCurve, targetSide, targetSlot, seconds);
        v->playFlyingParticles("BattleEffect/b_skill_39_bullet_smoke_par.plist", sourceSide, sourceSlot,
                               targetSide, targetSlot, seconds, false);
    }
}

// The sprite is removed before the damage and whether or not anyone is hit, so no rocket stays on
// screen over an empty slot.
void BulletHuoJianDanMu::hit() {
    if (BattleViewDelegate* v = view()) {
        v->playFrameAnimation("b_skill_39_receiver_ani", 14, 0.03f, targetSide, targetSlot, 0, 0, 0);
        v->removeTrackedSprite(m_rocket, 0);
        m_rocket = 0;
    }
    hurtTarget(*this, damage);
}

// m_rocket is left out because it depends on whether a view exists, and the hash must not.
uint64_t BulletHuoJianDanMu::hashState(uint64_t h) const {
    return mix(Bullet::hashState(h), damage);
}
