/*
 * Moves the two kinds of ghost by a frame countdown of their own instead of a launch and a single
 * hit. The constructor fills in the bullet's fields, marks it alive and shows the launch; update
 * then counts framesToNext down and calls runStep at 0, which acts and sets the next wait. One
 * kind stays on its target and strikes repeatedly, the other flies in two legs, strikes once and
 * heals its side.
 */
#include "BossKarlBullets.h"

#include "Boss.h"
#include "BossRules.h"
#include "BossView.h"
#include "battle/DataManager.h"
#include "battle/Hero.h"
#include "battle/StateHash.h"
#include "battle/TargetQueries.h"
#include "gamedata/ServerReply.h"

using bossrules::bossView;
using bossrules::heroAt;

namespace {

constexpr int kHitInterval = 30;

}  // namespace

// Also serves as the null check: runStep uses the hero without another test once this has passed.
bool passesGhostTest(int side, int slot) {
    Hero* h = heroAt(side, slot);
    return h && h->isAlive() && h->isTargetable() && h->isSelectable();
}

BulletKarlGhost::BulletKarlGhost(int srcSide, int srcSlot, int dstSide, int dstSlot, int hitDamage_, int hits,
                                 int finalDamage_)
    : hitDamage(hitDamage_), hitsLeft(hits), finalDamage(finalDamage_) {
    sourceSide = srcSide;
    sourceSlot = srcSlot;
    targetSide = dstSide;
    targetSlot = dstSlot;
    alive = true;
    step = 1;
    // The factors come to 9 frames per unit of distance, so a distance factor of 2 flies for 18. A
    // result of 0 strikes on the first update.
    framesToNext = ServerReply::heldInt(distanceFactorByDifference(srcSlot, dstSlot) * 0.5f * 30 * 0.6f);
    flightTicks = framesToNext;
    if (BossView* v = bossView()) v->playLaunch(*this);
}

void BulletKarlGhost::update(float) {
    if (!alive) return;
    if (framesToNext > 0) --framesToNext;
    if (framesToNext == 0) runStep();
}

// Given 4 hits, the counter reads 3, 2 and 1 for the ordinary blows and 0 for the final one; 30
// frames later it drops to -1 and the ghost ends. A target that fails the test at any blow ends it
// early, without the final damage.
void BulletKarlGhost::runStep() {
    if (!passesGhostTest(targetSide, targetSlot)) return end();
    --hitsLeft;
    if (hitsLeft < 0) return end();
    Hero* target = heroAt(targetSide, targetSlot);
    if (hitsLeft >= 1)
        target->takeSkillDamage(hitDamage, -1, false);
    else if (finalDamage > 0)
        target->takeSkillDamage(finalDamage, -1, false);
    framesToNext = kHitInterval;
    if (BossView* v = bossView()) v->playStep(*this);
}

void BulletKarlGhost::end() {
    alive = false;
    if (BossView* v = bossView()) v->playEnd(*this);
}

uint64_t BulletKarlGhost::hashState(uint64_t h) const {
    using statehash::mix;
    h = mix(mix(mix(Bullet::hashState(h), hitDamage), hitsLeft), finalDamage);
    return mix(mix(h, framesToNext), step);
}

BulletKarlRegionGhost::BulletKarlRegionGhost(int srcSide, int srcSlot, int dstSide, int dstSlot, int legFrames_,
                                             int waitFrames_, int damage_, float healFactor_, int healerSlot_)
    : legFrames(legFrames_),
      waitFrames(waitFrames_),
      damage(damage_),
      healFactor(healFactor_),
      healerSlot(healerSlot_) {
    sourceSide = srcSide;
    sourceSlot = srcSlot;
    targetSide = dstSide;
    targetSlot = dstSlot;
    alive = true;
    step = 1;
    framesToNext = legFrames;
    flightTicks = legFrames;
    if (BossView* v = bossView()) v->playLaunch(*this);
}

void BulletKarlRegionGhost::update(float) {
    if (!alive) return;
    if (framesToNext > 0) --framesToNext;
    if (framesToNext == 0) runStep();
}

// With legs of 90 frames and a wait of 60, the ghost pauses at update 90, sets off again at 150
// and comes down at 240. Its target is tested only then, so a hero lost on the way costs both the
// damage and the heal.
void BulletKarlRegionGhost::runStep() {
    if (step == 1) {
        step = 2;
        framesToNext = waitFrames;
        return;
    }
    if (step == 2) {
        step = 3;
        framesToNext = legFrames;
        if (BossView* v = bossView()) v->playStep(*this);
        return;
    }
    // Down on the hero: what it drains heals the boss through its part.
    if (passesGhostTest(targetSide, targetSlot) && damage > 0) {
        heroAt(targetSide, targetSlot)->takeSkillDamage(damage, -1, false);
        // The heal follows from the ghost's own damage, not from what the hero lost: 20 with a
        // factor of 0.5 heals 10.
        if (Hero* healer = heroAt(sourceSide == 0 ? 0 : 1, healerSlot))
            healer->heal(ServerReply::heldInt(static_cast<float>(damage) * healFactor));
    }
    alive = false;
    if (BossView* v = bossView()) v->playEnd(*this);
}

// The step and the frames left are mixed in too, since ghosts with equal settings can be at
// different stages of their flight.
uint64_t BulletKarlRegionGhost::hashState(uint64_t h) const {
    using statehash::mix;
    h = mix(mix(mix(Bullet::hashState(h), legFrames), waitFrames), damage);
    return mix(mix(mix(mix(h, healFactor), healerSlot), framesToNext), step);
}
