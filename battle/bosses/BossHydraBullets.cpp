/*
 * Carries the hydra's three water balls from a head to the hero with the same slot number. Each
 * constructor uses that one number as both source and target, and each ball shows its launch and
 * its impact through the boss view if there is one. All three damage through burnIfHittable; one
 * then heals the head, another also wets the neighbouring slots.
 */
#include "BossHydraBullets.h"

#include "Boss.h"
#include "BossRules.h"
#include "BossView.h"
#include "battle/DataManager.h"
#include "battle/Hero.h"
#include "battle/StateHash.h"
#include "gamedata/ServerReply.h"

using bossrules::bossView;
using bossrules::heroAt;

BulletBossHydraWaterball::BulletBossHydraWaterball(int slot, int ticks, float damage_)
    : Bullet(1, slot, 0, slot, ticks, -1), damage(damage_) {}

void BulletBossHydraWaterball::launch() {
    if (BossView* v = bossView()) v->playLaunch(*this);
}

void BulletBossHydraWaterball::hit() {
    BossView* v = bossView();
    if (targetSlot < 0) return;
    if (v) v->playHit(*this);
    bossrules::burnIfHittable(heroAt(targetSide, targetSlot), damage);
}

uint64_t BulletBossHydraWaterball::hashState(uint64_t h) const {
    return statehash::mix(Bullet::hashState(h), damage);
}

BulletBossHydraWaterballRecover::BulletBossHydraWaterballRecover(int slot, int ticks, float healAmount_)
    : Bullet(1, slot, 0, slot, ticks, -1), healAmount(healAmount_) {}

void BulletBossHydraWaterballRecover::launch() {
    if (BossView* v = bossView()) v->playLaunch(*this);
}

// The touch of 1 comes first and the hero's state is read after it, so the heal depends on how the
// touch leaves the hero.
void BulletBossHydraWaterballRecover::hit() {
    if (targetSlot < 0) return;
    if (BossView* v = bossView()) v->playHit(*this);
    Hero* target = heroAt(targetSide, targetSlot);
    bossrules::burnIfHittable(target, 1);
    if (!target || !target->isAlive() || !target->isIdleOrCasting()) return;
    // The head heals through its part, which passes the heal to the boss.
    if (Hero* head = heroAt(sourceSide, sourceSlot)) head->heal(ServerReply::heldInt(healAmount));
    if (BossView* v = bossView()) v->onHealed(0);
}

uint64_t BulletBossHydraWaterballRecover::hashState(uint64_t h) const {
    return statehash::mix(Bullet::hashState(h), healAmount);
}

BulletBossHydraWaterballSputtering::BulletBossHydraWaterballSputtering(int slot, int ticks, float damage_,
                                                                       float ratio_)
    : Bullet(1, slot, 0, slot, ticks, -1), damage(damage_), ratio(ratio_) {}

void BulletBossHydraWaterballSputtering::launch() {
    if (BossView* v = bossView()) v->playLaunch(*this);
}

// Each cell is tested on its own, so the neighbours are splashed even when the hero in the middle
// cannot be hit. With damage 100 and ratio 0.5, a ball on slot 2 deals 50, 100 and 50 to slots 1
// to 3.
void BulletBossHydraWaterballSputtering::hit() {
    BossView* v = bossView();
    if (v) v->playHit(*this);
    if (targetSlot < 0) return;
    bossrules::burnIfHittable(heroAt(targetSide, targetSlot), damage);
    // The outer slots have one neighbour: slot 0 splashes only slot 1, and slot 4 only slot 3.
    if (targetSlot > 0) bossrules::burnIfHittable(heroAt(targetSide, targetSlot - 1), damage * ratio);
    if (targetSlot <= 3) bossrules::burnIfHittable(heroAt(targetSide, targetSlot + 1), damage * ratio);
}

uint64_t BulletBossHydraWaterballSputtering::hashState(uint64_t h) const {
    using statehash::mix;
    return mix(mix(Bullet::hashState(h), damage), ratio);
}
