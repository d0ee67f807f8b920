/*
 * Carries a small slime's spit from launch to its effects on a hero. The base hit decides between
 * the commander, a follow-up spit and the hero, and calls the subclass's followUp or afflict for
 * what differs. The buffs and statuses left behind then shorten and dispel through two shared
 * helpers that change their frames and active flag.
 */
#include "BossSlimeEffects.h"

#include "Boss.h"
#include "BossRules.h"
#include "BossView.h"
#include "battle/Commander.h"
#include "battle/DataManager.h"
#include "battle/Hero.h"
#include "battle/StateHash.h"
#include "gamedata/ServerReply.h"

using bossrules::bossView;

namespace {

constexpr int kShortenFrames = 150;

// Frames and activity of a slime effect.
void shortenSlime(int& frames, bool& active) {
    // An effect with no frames left stays as it is. Otherwise 200 becomes 50 and stays active, 150
    // becomes 0 and ends, and 100 becomes -50 and ends too.
    if (frames <= 0) return;
    frames -= kShortenFrames;
    if (frames < 1) active = false;
}

void dispelSlime(int& frames, bool& active) {
    if (frames <= 0) return;
    frames = 0;
    active = false;
}

}  // namespace

// The damage here is not what the hit deals: it is handed on as the value of the buff. The hit
// itself is worked out from the part and the hero on landing.
BulletSlimeSpit::BulletSlimeSpit(int sourceSlot, int targetSlot, int ticks, float damage_, int frames_)
    : Bullet(1, sourceSlot, 0, targetSlot, ticks, -1), damage(damage_), frames(frames_) {}

void BulletSlimeSpit::launch() {
    if (BossView* v = bossView()) v->playLaunch(*this);
}

void BulletSlimeSpit::hit() {
    if (BossView* v = bossView()) v->playHit(*this);
    DataManager* dm = DataManager::getInstance();
    if (!dm || targetSide < 0) return;
    // This branch ends the chain: a follow-up spit lands here and launches no further one.
    if (targetSlot < 0) {
        if (Commander* c = dm->getCommander(targetSide)) c->hurt();
        return;
    }
    Hero* target = dm->getHero(static_cast<unsigned>(targetSide), targetSlot);
    if (!target || !target->isAlive() || !target->isIdleOrCasting()) {
        BulletSlimeSpit* on = followUp();
        // Must be negative, or the new spit would look for a hero again instead of reaching the
        // commander.
        on->targetSlot = -1;
        bossrules::launch(on);
        return;
    }
    // An untargetable hero uses up the spit: no damage, no effects and no flight on to the
    // commander.
    if (!target->isTargetable()) return;
    Hero* source = sourceSide >= 0 ? dm->getHero(static_cast<unsigned>(sourceSide), sourceSlot) : nullptr;
    // Without a source there is no damage to work out, but the hero still gets the effects.
    if (source) {
        int result[2] = {0, 0};
        calcNormalDamage(result, source, target);
        target->takeNormalDamage(result);
    }
    afflict(target);
}

uint64_t BulletSlimeSpit::hashState(uint64_t h) const {
    using statehash::mix;
    return mix(mix(Bullet::hashState(h), damage), frames);
}

BulletSmallSlimeAttack::BulletSmallSlimeAttack(int sourceSlot, int targetSlot, int ticks, float damage_,
                                               int frames_)
    : BulletSlimeSpit(sourceSlot, targetSlot, ticks, damage_, frames_) {}

BulletSlimeSpit* BulletSmallSlimeAttack::followUp() const {
    // The spit at the commander carries nothing: it only takes a life.
    auto* b = new BulletSmallSlimeAttack(sourceSlot, -1, kCommanderFlightTicks, 0, 0);
    // The constructor fixes the sides at 1 and 0, so the sides of this spit are copied over.
    b->sourceSide = sourceSide;
    b->targetSide = targetSide;
    return b;
}

void BulletSmallSlimeAttack::afflict(Hero* target) const {
    target->addStatus(Status::createStatus(StatusBossSlime::kType, frames, -1), false);
    target->addBuff(Buff::createBuff(BuffBossSlime::kType, frames, -1, damage), false);
}

BulletSmallSlimeSubspecieAttack::BulletSmallSlimeSubspecieAttack(int sourceSlot, int targetSlot, int ticks,
                                                                 float damage_, int frames_, float poison_)
    : BulletSlimeSpit(sourceSlot, targetSlot, ticks, damage_, frames_), poison(poison_) {}

// Damage, frames and poison are copied along but have no effect at the commander, where hit only
// calls hurt.
BulletSlimeSpit* BulletSmallSlimeSubspecieAttack::followUp() const {
    auto* b = new BulletSmallSlimeSubspecieAttack(sourceSlot, -1, kCommanderFlightTicks, damage, frames, poison);
    b->sourceSide = sourceSide;
    b->targetSide = targetSide;
    return b;
}

void BulletSmallSlimeSubspecieAttack::afflict(Hero* target) const {
    target->addStatus(new Status(BuffBossSlimeSubspecie::kStatusType, frames, -1), false);
    // Built directly, because the poison is an argument that only this class's constructor takes.
    target->addBuff(new BuffBossSlimeSubspecie(BuffBossSlimeSubspecie::kType, frames, -1, damage, poison), false);
}

// Poison is added on top of the damage and frames that the base spit already mixes in.
uint64_t BulletSmallSlimeSubspecieAttack::hashState(uint64_t h) const {
    return statehash::mix(BulletSlimeSpit::hashState(h), poison);
}

void BuffBossSlime::shorten() {
    shortenSlime(frames, active);
}

void BuffBossSlime::dispel() {
    dispelSlime(frames, active);
}

void StatusBossSlime::shorten() {
    shortenSlime(frames, active);
}

void StatusBossSlime::dispel() {
    dispelSlime(frames, active);
}

BuffBossSlimeSubspecie::BuffBossSlimeSubspecie(int type_, int frames_, int sourceId_, float value_, float poison_)
    : Buff(type_, frames_, sourceId_, value_), poison(poison_) {}

// Poison strikes on ticks 30, 60, 90 and so on, with the value truncated: 12.7 deals 12. The
// rhythm has its own counter, so shortening the buff's frames does not shift it.
void BuffBossSlimeSubspecie::tick(float dt) {
    Buff::tick(dt);
    ++tickCount;
    if (tickCount % 30 == 0 && holder && holder->isAlive())
        holder->takeSkillDamage(ServerReply::heldInt(poison), -1, false);
}

void BuffBossSlimeSubspecie::shorten() {
    shortenSlime(frames, active);
}

void BuffBossSlimeSubspecie::dispel() {
    dispelSlime(frames, active);
}
