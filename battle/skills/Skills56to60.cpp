/*
 * Passive and cast skills are mixed here. One passive is recomputed from the owner's health on
 * each update, one answers casts of its own side, and one may turn an attack into a bullet at the
 * enemy commander. The cast skills are a single-target strike and a mere glow. The commander's
 * bullet has no hero as its target, so it replaces the usual bullet update with a countdown of its
 * own.
 */
#include "Skills56to60.h"

#include "SkillSupport.h"
#include "battle/Commander.h"
#include "battle/StateHash.h"
#include "battle/TargetQueries.h"

using namespace skillsupport;
using statehash::mix;

// Skill 56 -----------------------------------------------------------------------------------

SkillKuangZhanShiZhiXue::SkillKuangZhanShiZhiXue(QOR_SKILL_PARAMS)
    : Skill(QOR_SKILL_ARGS), m_hpStep(A), m_damageBonus(B), m_attackBonus(C) {}

// Only a lasting mark is placed here. The bonuses themselves come from update, which follows the
// owner's health.
void SkillKuangZhanShiZhiXue::applyPassive(int) {
    Hero* o = owner();
    if (!o) return;
    logPassive();
    giveStatus(o, 27, -1, kNotRemovable, o->getObjectId());
}

// The two buffs and their statuses are added in step, one of each per round, which lets update
// count buff 13 alone and take it for the whole set. A count of zero adds nothing.
void SkillKuangZhanShiZhiXue::addPairs(Hero* o, int count) {
    for (int i = 0; i < count; ++i) {
        giveBuff(o, 13, -1, m_damageBonus);
        giveStatus(o, 12, -1);
        giveBuff(o, 17, -1, m_attackBonus);
        giveStatus(o, 4, -1);
    }
}

void SkillKuangZhanShiZhiXue::update(float) {
    Hero* o = owner();
    if (!isLiving(o)) return;
    // The number of full sets follows from the health lost: at half health with a step of 0.25 it
    // is 0.5 / 0.25 = 2. The step must not be zero.
    int n = whole((1 - o->getHpRatio()) / m_hpStep);
    int c = o->countBuffs(13);
    if (n > c) {
        // Only the shortfall is added: with 2 sets present and 5 due, 3 more are given. The name
        // and sound therefore appear when the bonus grows, not on each update.
        addPairs(o, n - c);
        if (BattleViewDelegate* v = view()) {
            v->showSkillName(m_ownerSide, m_ownerSlot);
            v->playSound(114, false);
        }
    } else if (n < c) {
        // Whatever gave them, every stack of these kinds goes before the smaller count returns.
        o->removeBuffsOfType(13);
        o->removeBuffsOfType(17);
        o->removeStatusesOfType(12);
        o->removeStatusesOfType(4);
        // After the sweep the full count is rebuilt from nothing; at full health n is 0 and no set
        // returns.
        addPairs(o, n);
    }
    if (n >= 1) {
        // One status stands for any number of sets, so it is added only when absent. Without the
        // test a new one would be given on every update.
        if (o->countStatuses(31) == 0) giveStatus(o, 31, -1);
    } else {
        o->removeStatusesOfType(31);
    }
}

// Skill 57 -----------------------------------------------------------------------------------

SkillZhanYi::SkillZhanYi(QOR_SKILL_PARAMS)
    : Skill(QOR_SKILL_ARGS), m_attackBonus(whole(A)), m_damageBonus(B), m_frames(frames(C)), m_stackLimit(whole(D)) {}

void SkillZhanYi::applyPassive(int) {
    if (Hero* o = owner()) giveStatus(o, 25, -1, kNotRemovable, o->getObjectId());
}

// Nothing here excludes the owner's own casts, so they feed the bonus as well as those of its
// comrades. Enemy casts do not.
void SkillZhanYi::onAnySkillCast(Skill* skill) {
    Hero* o = owner();
    if (!skill || !isLiving(o) || skill->getOwnerSide() != m_ownerSide || o->countBuffs(33) > 0 ||
        o->countBuffs(26) >= m_stackLimit)
        return;
    battle()->recordEvent(6, o->getObjectId(), -1, -1);
    if (BattleViewDelegate* v = view()) {
        registerArmature0(v, "BattleEffect/b_skill_57_arm");
        v->playArmature("b_skill_57_arm", 1, m_ownerSide, m_ownerSlot, 0, 0, 1, 0, 0.6f);
        v->showSkillName(m_ownerSide, m_ownerSlot);
        v->playSound(115, false);
    }
    // Each qualifying cast gives a fresh pair of timed buffs with their statuses, all with the
    // same length, so one cast's bonuses run out together.
    giveBuff(o, 11, m_frames, m_damageBonus);
    giveStatus(o, 9, m_frames);
    giveBuff(o, 16, m_frames, static_cast<float>(m_attackBonus));
    giveStatus(o, 3, m_frames);
    giveStatus(o, 33, m_frames);
}

// Skill 58 -----------------------------------------------------------------------------------

SkillAnSha::SkillAnSha(QOR_SKILL_PARAMS) : Skill(QOR_SKILL_ARGS), m_damage(A) {
    m_targetMode = 1;
}

// The first stage of the effect is shown as casting begins, with the target named first. The
// second stage, in cast, names the owner first.
void SkillAnSha::onCastBegin() {
    if (BattleViewDelegate* v = view()) {
        v->playSkillEffect(58, 0, m_targetSide, m_targetSlot, m_ownerSide, m_ownerSlot);
        v->playSound(116, false);
    }
}

bool SkillAnSha::isTargetValid() {
    return isLiving(heroAt(m_targetSide, m_targetSlot));
}

void SkillAnSha::cast() {
    if (!isLiving(heroAt(m_targetSide, m_targetSlot))) return;
    launch(new BulletAnSha(m_ownerSide, m_ownerSlot, m_targetSide, m_targetSlot,
                           flightTicks(m_ownerSlot, m_targetSlot, 0.1f), m_damage));
    if (BattleViewDelegate* v = view()) v->playSkillEffect(58, 1, m_ownerSide, m_ownerSlot, m_targetSide, m_targetSlot);
}

AutoBattleAction* SkillAnSha::proposeAction() {
    if (!ownerReady()) return nullptr;
    SlotList cands = nonImmuneSlots(enemySide());
    int h = 0;
    int s = selectLowestHpSlot(enemySide(), &h, &cands);
    if (s < 0) return nullptr;
    float p = static_cast<float>(m_level * 100 + 500);
    // The bonus is for a near kill without much waste. With damage 1000 it covers health above 500
    // and up to 1200: 900 gains 8000, while 400 and 1300 do not. At level 3 the priority is then
    // 8800 instead of 800.
    if (static_cast<float>(h) <= m_damage * 1.2f && static_cast<float>(h) > m_damage * 0.5f) p += 8000;
    return propose(enemySide(), s, p);
}

BulletAnSha::BulletAnSha(int srcSide, int srcSlot, int dstSide, int dstSlot, int ticks, float d)
    : Bullet(srcSide, srcSlot, dstSide, dstSlot, ticks, -1), damage(d) {
    reflectable = true;
    targetBound = true;
}

void BulletAnSha::launch() {
    if (BattleViewDelegate* v = view())
        v->playFlyingParticles("BattleEffect/b_skill_58_bullet_par.plist", sourceSide, sourceSlot, targetSide,
                               targetSlot, static_cast<float>(flightTicks) / 30, false);
}

void BulletAnSha::hit() {
    // The lowest-health hero is a likely one to die during the flight, so its cell is looked up
    // again before any damage or effect.
    Hero* h = heroAt(targetSide, targetSlot);
    if (!isLiving(h)) return;
    h->takeSkillDamage(whole(damage), ownerId, false);
    if (BattleViewDelegate* v = view()) {
        v->playParticles("BattleEffect/b_skill_58_receiver_par.plist", targetSide, targetSlot, 0, 0, 0, 0.75f);
        v->playFrameAnimation("b_skill_58_receiver_ani", 24, 0.03f, targetSide, targetSlot, 0, 0, 0);
    }
}

uint64_t BulletAnSha::hashState(uint64_t h) const {
    return mix(Bullet::hashState(h), damage);
}

// Skill 59 -----------------------------------------------------------------------------------

SkillJiNu::SkillJiNu(QOR_SKILL_PARAMS) : Skill(QOR_SKILL_ARGS), m_A(A), m_B(B) {}

void SkillJiNu::cast() {
    // The card's glow pulses; nothing else happens.
    if (BattleViewDelegate* v = view()) v->playSkillEffect(59, 0, m_ownerSide, m_ownerSlot, -1, -1);
}

// Skill 60 -----------------------------------------------------------------------------------

SkillLingNengZhiRen::SkillLingNengZhiRen(QOR_SKILL_PARAMS) : Skill(QOR_SKILL_ARGS), m_chance(A) {}

void SkillLingNengZhiRen::onOwnerAttack(int, int kind) {
    Hero* o = owner();
    if (!isLiving(o) || o->countBuffs(33) > 0 || kind != 2) return;
    Hero* opposite = heroAt(enemySide(), m_ownerSlot);
    if ((opposite && opposite->isVirtual()) || !battle()->getCommander(m_ownerSide)) return;
    // The roll is the last test, so an attack turned away by the others uses up no random draw.
    if (!(battleRandom() < m_chance)) return;
    battle()->recordEvent(6, o->getObjectId(), -1, -1);
    // The flight time is half a second per unit of distance factor, counted at 30 ticks a second:
    // a factor of 2 gives 30 ticks.
    int ticks = whole(distanceFactorBySide(m_ownerSide ? this : nullptr, m_ownerSlot, 0) * 0.5f * 30);
    launch(new BulletLingNengZhiRen(m_ownerSide, m_ownerSlot, enemySide(), ticks));
    if (BattleViewDelegate* v = view()) {
        v->showSkillName(m_ownerSide, m_ownerSlot);
        v->playSound(119, false);
    }
}

// The fields are set one by one because there is no target slot to hand to the usual constructor.
// The countdown and both flags must be set, since update reads them on its first call.
BulletLingNengZhiRen::BulletLingNengZhiRen(int srcSide, int srcSlot, int side, int ticks) : commanderSide(side) {
    sourceSide = srcSide;
    sourceSlot = srcSlot;
    flightTicks = ticks;
    ticksLeft = ticks;
    reflectable = false;
    alive = true;
    launched = false;
}

void BulletLingNengZhiRen::update(float) {
    if (!alive) return;
    if (!launched) {
        launched = true;
        launch();
    }
    // The launch and the first tick share one call, so 3 ticks hit on the third update, and 0 or 1
    // on the first. Clearing the alive flag after the hit keeps it from landing twice.
    if (ticksLeft >= 1) --ticksLeft;
    if (ticksLeft > 0) return;
    hit();
    alive = false;
}

void BulletLingNengZhiRen::launch() {
    if (BattleViewDelegate* v = view())
        v->playSkillEffect(60, 0, sourceSide, sourceSlot, commanderSide, -1);
}

void BulletLingNengZhiRen::hit() {
    // The commander is looked up on arrival, and if there is none the bullet ends without effect.
    if (Commander* c = battle()->getCommander(commanderSide)) c->hurt();
}

uint64_t BulletLingNengZhiRen::hashState(uint64_t h) const {
    // The struck side is this bullet's own addition to the state, so it is mixed in after the
    // common bullet fields.
    return mix(Bullet::hashState(h), commanderSide);
}
