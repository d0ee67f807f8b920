/*
 * Carries the giant's two kinds of fireball from launch to landing. Launch only plays the view's
 * effect, and the damage waits for hit, which goes through burnIfHittable. A hero is therefore
 * judged by its state on landing, not at the throw. Without a view the effects are skipped and the
 * damage is the same.
 */
#include "BossLavaGiantBullets.h"

#include "battle/DataManager.h"
#include "battle/StateHash.h"
#include "Boss.h"
#include "BossView.h"
#include "BossRules.h"

using bossrules::bossView;
using bossrules::heroAt;

BossLavaGiantFireball::BossLavaGiantFireball(int sourceSlot, int targetSlot, int ticks, float damage_)
    : Bullet(1, sourceSlot, 0, targetSlot, ticks, -1), damage(damage_) {}

void BossLavaGiantFireball::launch() {
    if (BossView* v = bossView()) v->playLaunch(*this);
}

void BossLavaGiantFireball::hit() {
    // A negative slot means no hero is aimed at, so neither effect nor damage follows.
    if (targetSlot < 0) return;
    if (BossView* v = bossView()) v->playHit(*this);
    bossrules::burnIfHittable(heroAt(targetSide, targetSlot), damage);
}

// The damage is mixed in because it is fixed at the throw and differs with the size of the volley.
uint64_t BossLavaGiantFireball::hashState(uint64_t h) const {
    return statehash::mix(Bullet::hashState(h), damage);
}

BossLavaGiantBackFireball::BossLavaGiantBackFireball(int sourceSlot, int targetSlot, int ticks, float damage_,
                                                     float splash_)
    : Bullet(1, sourceSlot, 0, targetSlot, ticks, -1), damage(damage_), splash(splash_) {}

void BossLavaGiantBackFireball::launch() {
    if (BossView* v = bossView()) v->playLaunch(*this);
}

void BossLavaGiantBackFireball::hit() {
    if (targetSlot < 0) return;
    if (BossView* v = bossView()) v->playHit(*this);
    bossrules::burnIfHittable(heroAt(targetSide, targetSlot), damage);
    // The guards keep the splash on the field: a hit on slot 2 splashes 1 and 3, one on slot 0
    // only slot 1. Neighbours are tested on their own, so they burn even if the target cannot.
    if (targetSlot > 0) bossrules::burnIfHittable(heroAt(targetSide, targetSlot - 1), splash);
    if (targetSlot < 4) bossrules::burnIfHittable(heroAt(targetSide, targetSlot + 1), splash);
}

uint64_t BossLavaGiantBackFireball::hashState(uint64_t h) const {
    using statehash::mix;
    return mix(mix(Bullet::hashState(h), damage), splash);
}
