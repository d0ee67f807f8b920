/*
 * Five hero skills are run here, some acting on buffs at once and others sending bullets that land
 * some ticks later. A bullet carries sides, slots and its own numbers, and its hit looks the hero
 * up again because the slot may have changed during the flight. The two channelled skills start in
 * cast and continue in update, which counts calls while the channel buff lasts. The propose
 * methods serve the auto battle: they return null to decline, or a target with a priority.
 */
#include "Skills41to45.h"

#include "SkillSupport.h"
#include "battle/StateHash.h"
#include "battle/TargetQueries.h"
#include "battle/bullets/SharedBullets.h"

using namespace skillsupport;
using statehash::mix;

// Skill 41 -----------------------------------------------------------------------------------

SkillJingHuaZhiRen::SkillJingHuaZhiRen(QOR_SKILL_PARAMS)
    : Skill(QOR_SKILL_ARGS), m_chance(A), m_frames(frames(B)) {}

void SkillJingHuaZhiRen::onOwnerAttack(int damage, int) {
    Hero* o = owner();
    // A miss draws nothing, so replays keep their draws in step.
    if (!isLiving(o) || o->countBuffs(33) > 0 || damage <= 0) return;
    // The roll is taken before the cell ahead is examined, so an empty or fallen lane still uses
    // up one draw. Moving it below the test would change which draws later random choices receive.
    float r = battleRandom();
    Hero* e = heroAt(enemySide(), m_ownerSlot);
    if (!(r < m_chance) || !isLiving(e)) return;
    battle()->recordEvent(6, o->getObjectId(), -1, -1);
    // Buff and status get the same frame count, so neither is set to outlast the other.
    giveBuff(e, 37, m_frames, 0);
    giveStatus(e, 37, m_frames);
    if (BattleViewDelegate* v = view()) {
        v->showSkillName(m_ownerSide, m_ownerSlot);
        v->playSkillEffect(41, 0, m_ownerSide, m_ownerSlot, enemySide(), m_ownerSlot);
        v->playSound(101, false);
    }
}

// Skill 42 -----------------------------------------------------------------------------------

SkillJianRenFengBao::SkillJianRenFengBao(QOR_SKILL_PARAMS)
    : Skill(QOR_SKILL_ARGS), m_damage(whole(A)), m_channelFrames(frames(B) + 1) {}

// The sweep of old buffs and debuffs has to come before the new ones are added, or it could take
// the fresh channel with it.
void SkillJianRenFengBao::cast() {
    // An earlier channel may have ended partway through a count. Starting from zero puts the first
    // cut on the 30th channelled update.
    m_counter = 0;
    Hero* o = owner();
    if (!o) return;
    o->removeBuffs();
    o->removeDebuffs();
    o->addBuff(Buff::createBuff(27, m_channelFrames, -1, 0), false);
    giveStatus(o, 30, m_channelFrames, kNotRemovable);
    // Immunity last: it refuses every buff after it.
    giveBuff(o, 28, m_channelFrames, 0);
}

void SkillJianRenFengBao::update(float) {
    Hero* o = owner();
    if (!o) return;
    // The channel buff alone decides whether the storm goes on. Once it is gone, by expiry or
    // otherwise, the matching status is cleared here, and no cut is made.
    if (!o->hasChannelBuff()) {
        o->removeStatusesOfType(30);
        return;
    }
    // The old value is compared and then raised: values 0 to 28 return, and the 30th call finds 29
    // and strikes.
    if (m_counter++ < 29) return;
    m_counter = 0;
    // The slot list is built once from living heroes before any damage falls, which is why heroAt
    // is used without a null test. The damage is immediate, with no bullet between.
    for (int k : livingSlotsBetween(enemySide(), m_ownerSlot - 1, m_ownerSlot + 1, false))
        heroAt(enemySide(), k)->takeSkillDamage(m_damage, o->getObjectId(), false);
    playSound(102);
}

AutoBattleAction* SkillJianRenFengBao::proposeAction() {
    if (!ownerReady()) return nullptr;
    int n = static_cast<int>(livingSlotsBetween(enemySide(), m_ownerSlot - 1, m_ownerSlot + 1, false).size());
    if (n == 0) return nullptr;
    // At level 3 with two enemies in reach this gives 300 + 500 + 160 = 960, so a fuller front
    // ranks higher.
    return propose(-1, -1, static_cast<float>(m_level * 100 + 500 + n * 80));
}

// The counter is the only field of this class that changes after construction, so it is what two
// runs of a battle could disagree on.
uint64_t SkillJianRenFengBao::hashState(uint64_t h) const {
    return mix(h, m_counter);
}

// Skill 43 -----------------------------------------------------------------------------------

SkillYouBu::SkillYouBu(QOR_SKILL_PARAMS) : Skill(QOR_SKILL_ARGS), m_frames(frames(A)) {
    m_targetMode = 1;
}

bool SkillYouBu::isTargetValid() {
    return isTargetAlive();
}

void SkillYouBu::cast() {
    launch(new BulletYouBu(m_ownerSide, m_ownerSlot, m_targetSide, m_targetSlot,
                           flightTicks(m_ownerSlot, m_targetSlot, 0.2f), m_frames));
}

// The default target is the non-immune enemy with the highest normal damage. With no such enemy
// the method ends before an unopposed hero is even sought. At level 3 the priority is 800, or
// 11600 when an unopposed hero takes over as target.
AutoBattleAction* SkillYouBu::proposeAction() {
    if (!ownerReady()) return nullptr;
    SlotList cands = nonImmuneSlots(enemySide());
    int strongest = selectHighestNormalDamageSlot(enemySide(), nullptr, &cands);
    if (strongest < 0) return nullptr;
    float p = static_cast<float>(m_level * 100 + 500);
    int target = strongest;
    // A hero striking the commander unopposed comes first.
    if (int unopposed = selectUnopposedSlot(enemySide()); unopposed >= 0) {
        target = unopposed;
        p += 10800;
    }
    return propose(enemySide(), target, p);
}

// The sleep length travels with the dart, so the hit needs nothing from the skill that threw it.
BulletYouBu::BulletYouBu(int srcSide, int srcSlot, int dstSide, int dstSlot, int ticks, int f)
    : Bullet(srcSide, srcSlot, dstSide, dstSlot, ticks, -1), sleepFrames(f) {
    reflectable = true;
    targetBound = true;
}

void BulletYouBu::launch() {
    if (BattleViewDelegate* v = view()) {
        // Flight is counted in ticks, 30 to the second, while the view wants seconds: 12 ticks
        // become 0.4. The cast to float keeps the division from dropping the fraction.
        float seconds = static_cast<float>(flightTicks) / 30;
        v->playFlyingSprite("BattleEffect/b_skill_43_bullet_icon.png", 0, sourceSide, sourceSlot, targetSide,
                            targetSlot, seconds);
        v->playFlyingParticles("BattleEffect/b_skill_43_bullet_par.plist", sourceSide, sourceSlot, targetSide,
                               targetSlot, seconds, false);
    }
}

void BulletYouBu::hit() {
    Hero* h = heroAt(targetSide, targetSlot);
    if (!isLiving(h)) return;
    giveBuff(h, 36, sleepFrames, 0);
    giveStatus(h, 38, sleepFrames);
    playSound(104);
}

uint64_t BulletYouBu::hashState(uint64_t h) const {
    return mix(Bullet::hashState(h), sleepFrames);
}

// Skill 44 -----------------------------------------------------------------------------------

SkillYueShi::SkillYueShi(QOR_SKILL_PARAMS)
    : Skill(QOR_SKILL_ARGS), m_channelFrames(frames(A)), m_strikes(whole(B)), m_damage(whole(C)) {
    // This is worked out in the body, once the channel length and strike count are set. A negative
    // result switches off the repeated strikes in update.
    m_interval = spreadInterval(m_channelFrames, m_strikes);
}

void SkillYueShi::cast() {
    playSound(105);
    if (Hero* o = owner()) {
        Buff* channel = Buff::createBuff(27, m_channelFrames, -1, 0);
        // This channel, unlike the others, can be dispelled.
        channel->setRemovable(true);
        o->addBuff(channel, false);
    }
    // The first strike belongs to the cast itself, so the count for the next one starts from here.
    m_counter = 0;
    strike();
}

void SkillYueShi::update(float) {
    Hero* o = owner();
    if (!isLiving(o)) return;
    if (!o->hasChannelBuff()) {
        o->removeStatusesOfType(28);
        return;
    }
    // The status is given without a set length and is taken away when the channel ends. The count
    // test stops a new copy from piling up on each update.
    if (o->countStatuses(28) == 0) giveStatus(o, 28, -1, kRemovable, o->getObjectId());
    ++m_counter;
    // Without the test for a negative interval, a single-strike channel would strike on every
    // update, since the counter is always above -1 here.
    if (m_interval < 0 || m_counter < m_interval) return;
    m_counter = 0;
    strike();
}

void SkillYueShi::strike() {
    std::vector<int> cands;
    // For an owner in an end slot the range runs one past the row, so the loop relies on heroAt
    // returning null there. Immune heroes are dropped here.
    for (int k = m_ownerSlot - 1; k <= m_ownerSlot + 1; ++k)
        if (Hero* h = heroAt(enemySide(), k); h && !h->hasImmunityBuff()) cands.push_back(k);
    // Each strike picks its victim anew. If nobody qualifies the strike is lost, not postponed,
    // because update has already reset the counter.
    int slot = selectRandomLivingSlot(enemySide(), &cands);
    if (slot < 0) return;
    launch(new BulletYueShi(m_ownerSide, m_ownerSlot, enemySide(), slot, 6, static_cast<float>(m_damage)));
}

// A living enemy straight ahead is required, although the strikes also reach the neighbouring
// lanes.
AutoBattleAction* SkillYueShi::proposeAction() {
    if (!ownerReady() || !livingHeroInFront(enemySide(), m_ownerSlot)) return nullptr;
    return propose(-1, -1, static_cast<float>(m_level * 100 + 600));
}

uint64_t SkillYueShi::hashState(uint64_t h) const {
    return mix(h, m_counter);
}

BulletYueShi::BulletYueShi(int srcSide, int srcSlot, int dstSide, int dstSlot, int ticks, float d)
    : Bullet(srcSide, srcSlot, dstSide, dstSlot, ticks, -1), damage(d) {
    reflectable = false;
    targetBound = true;
}

void BulletYueShi::launch() {
    if (BattleViewDelegate* v = view()) {
        registerArmature0(v, "BattleEffect/b_skill_44_receiver_arm");
        v->playArmature("b_skill_44_receiver_arm", 0, targetSide, targetSlot, 0, -15, 1, 0, 0.45f);
    }
}

void BulletYueShi::hit() {
    Hero* h = heroAt(targetSide, targetSlot);
    if (!isLiving(h)) return;
    h->takeSkillDamage(whole(damage), ownerId, false);
    playSound(106);
}

uint64_t BulletYueShi::hashState(uint64_t h) const {
    return mix(Bullet::hashState(h), damage);
}

// Skill 45 -----------------------------------------------------------------------------------

SkillYiXingHuanWei::SkillYiXingHuanWei(QOR_SKILL_PARAMS) : Skill(QOR_SKILL_ARGS) {
    m_targetMode = 4;
}

bool SkillYiXingHuanWei::isTargetValid() {
    return isTargetAlive();
}

void SkillYiXingHuanWei::cast() {
    // A swap needs two different heroes of the same side, both still living when the cast
    // completes. Otherwise the cast ends without a bullet.
    if (m_targetSlot == m_ownerSlot || m_targetSide != m_ownerSide) return;
    if (!isLiving(heroAt(m_ownerSide, m_ownerSlot)) || !isLiving(heroAt(m_ownerSide, m_targetSlot))) return;
    launch(new BulletSwapPosition(m_ownerSide, m_ownerSlot, m_targetSlot));
}

AutoBattleAction* SkillYiXingHuanWei::proposeAction() {
    if (!ownerReady()) return nullptr;
    std::vector<int> cands;
    for (int k : nonImmuneSlots(m_ownerSide))
        if (k != m_ownerSlot) cands.push_back(k);
    int target = selectRandomLivingSlot(m_ownerSide, &cands);
    if (target < 0) return nullptr;
    // The base is negative for ordinary levels, -4700 at level 3, so a swap without a purpose
    // ranks very low.
    float p = static_cast<float>(m_level * 100 - 5000);
    // An own hero with a free lane in front: the faster hitter (or the healthier one) takes it.
    int free = selectUnopposedSlot(m_ownerSide);
    if (free >= 0 && free != m_ownerSlot) {
        Hero* o = owner();
        Hero* f = heroAt(m_ownerSide, free);
        // Either test is enough. Attack rates of 1.4 against 1.0 pass the first; health of 0.9 in
        // the free lane against the owner's 0.6 passes the second. At level 3 the priority then
        // becomes 10300.
        if (o->getAttackRate() > f->getAttackRate() * 1.3f || f->getHpRatio() > o->getHpRatio() + 0.2f) {
            target = free;
            p += 15000;
        }
    }
    return propose(m_ownerSide, target, p);
}

AutoBattleAction* SkillYiXingHuanWei::proposeDefence(Bullet* b) {
    if (!b || !ownerReady() || b->targetSide != m_ownerSide || b->sourceSide != enemySide() || b->defended)
        return nullptr;
    int slot;
    if (b->targetSlot == m_ownerSlot) {
        // Aimed at the owner: it steps aside with a random own hero.
        std::vector<int> cands;
        for (int k : nonImmuneSlots(m_ownerSide))
            if (k != m_ownerSlot) cands.push_back(k);
        slot = selectRandomLivingSlot(m_ownerSide, &cands);
        if (slot < 0) return nullptr;
    } else if (isLiving(heroAt(m_ownerSide, b->targetSlot))) {
        // Aimed at another: the owner takes its place.
        slot = b->targetSlot;
    } else {
        return nullptr;
    }
    // The mark is set only once an answer is certain, and the test at the top then turns away
    // later calls for the same bullet.
    b->defended = true;
    return propose(m_ownerSide, slot, 20000);
}
