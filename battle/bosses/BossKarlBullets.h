#pragma once
#include "battle/Bullet.h"

// Karl's ghosts. They run their own flight in place of the base's: never reflected and never
// announced to the auto battle.

// Flies to one hero and haunts it: a hit every 30 steps from its arrival, then a final one, while
// the hero can still be reached.
class BulletKarlGhost : public Bullet {
public:
    BulletKarlGhost(int srcSide, int srcSlot, int dstSide, int dstSlot, int hitDamage, int hits, int finalDamage);
    void update(float dt) override;
    uint64_t hashState(uint64_t h) const override;

    int hitDamage;
    int hitsLeft;
    int finalDamage;
    int framesToNext = 0;
    int step = 0;

private:
    void runStep();
    void end();
};

// Wanders up and away, waits, comes down on a hero: the damage it deals heals the boss's part in
// the healer slot by the factor.
class BulletKarlRegionGhost : public Bullet {
public:
    BulletKarlRegionGhost(int srcSide, int srcSlot, int dstSide, int dstSlot, int legFrames, int waitFrames,
                          int damage, float healFactor, int healerSlot);
    void update(float dt) override;
    uint64_t hashState(uint64_t h) const override;

    int legFrames;
    int waitFrames;
    int damage;
    float healFactor;
    int healerSlot;
    int framesToNext = 0;
    int step = 0;

private:
    void runStep();
};

// Whether a ghost can reach the hero: there, alive, targetable and selectable.
bool passesGhostTest(int side, int slot);
