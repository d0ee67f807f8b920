/*
 * Brings the dragon's two kinds of fireball down on the heroes and keeps the burn going
 * afterwards. A fireball shows its launch, flies for the ticks its constructor hands to the base
 * bullet, then deals its damage and passes the hero to burnHero. That adds a mark and a buff of
 * equal length, and from then on the buff alone does the harm, one dose a beat.
 */
#include "BossDragonEffects.h"

#include "Boss.h"
#include "BossRules.h"
#include "BossView.h"
#include "battle/DataManager.h"
#include "battle/Hero.h"
#include "battle/StateHash.h"
#include "gamedata/ServerReply.h"

using bossrules::bossView;
using bossrules::heroAt;

void burnHero(Hero* hero, int frames, float burn) {
    if (!hero) return;
    hero->addStatus(Status::createStatus(StatusBossDragonBurn::kType, frames, -1), false);
    hero->addBuff(Buff::createBuff(BuffBossDragonBurn::kType, frames, -1, burn), false);
}

BulletBossDragonFireball::BulletBossDragonFireball(int targetSlot_, int ticks, float damage_, float burn_,
                                                   int burnFrames_)
    : Bullet(1, 0, 0, targetSlot_, ticks, -1), damage(damage_), burn(burn_), burnFrames(burnFrames_) {}

void BulletBossDragonFireball::launch() {
    if (BossView* v = bossView()) v->playLaunch(*this);
}

// A negative target slot ends the hit before the view shows anything. A hero that cannot be hit
// still gets the explosion drawn, but neither damage nor burn.
void BulletBossDragonFireball::hit() {
    if (targetSlot < 0) return;
    if (BossView* v = bossView()) v->playHit(*this);
    Hero* h = heroAt(targetSide, targetSlot);
    if (!bossrules::isHittable(h)) return;
    h->takeSkillDamage(ServerReply::heldInt(damage), -1, false);
    burnHero(h, burnFrames, burn);
}

uint64_t BulletBossDragonFireball::hashState(uint64_t h) const {
    using statehash::mix;
    return mix(mix(mix(Bullet::hashState(h), damage), burn), burnFrames);
}

BulletBossDragonAirFireball::BulletBossDragonAirFireball(int targetSlot_, float damage_, float burn_,
                                                         int burnFrames_)
    : Bullet(1, 0, 0, targetSlot_, kFlightTicks, -1), damage(damage_), burn(burn_), burnFrames(burnFrames_) {}

void BulletBossDragonAirFireball::launch() {
    if (BossView* v = bossView()) v->playLaunch(*this);
}

void BulletBossDragonAirFireball::hit() {
    if (BossView* v = bossView()) v->playHit(*this);
    Hero* h = heroAt(targetSide, targetSlot);
    if (!h) return;
    // Whatever stands there takes the blast (its own rules decide); only a hero that can be hit
    // burns.
    h->takeSkillDamage(ServerReply::heldInt(damage), -1, false);
    // Asked after the blast, so the state the damage leaves the hero in decides whether the burn
    // is added.
    if (bossrules::isHittable(h)) burnHero(h, burnFrames, burn);
}

uint64_t BulletBossDragonAirFireball::hashState(uint64_t h) const {
    using statehash::mix;
    return mix(mix(mix(Bullet::hashState(h), damage), burn), burnFrames);
}

void BuffBossDragonBurn::tick(float dt) {
    // The base step comes first, so onBeat judges the buff as this step leaves it.
    Buff::tick(dt);
    if (onBeat() && holder && holder->isAlive()) holder->takeSkillDamage(ServerReply::heldInt(value), -1, false);
}
