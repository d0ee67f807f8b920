#pragma once
#include "battle/Bullet.h"

// The lava giant's projectiles, from a part of side 1 to a hero of side 0.

// A fireball of the volley: skill damage to its target.
class BossLavaGiantFireball : public Bullet {
public:
    BossLavaGiantFireball(int sourceSlot, int targetSlot, int ticks, float damage);
    void launch() override;
    void hit() override;
    uint64_t hashState(uint64_t h) const override;

    float damage;
};

// The answer to a skill hit: damage to its target and a splash to the two cells beside it.
class BossLavaGiantBackFireball : public Bullet {
public:
    BossLavaGiantBackFireball(int sourceSlot, int targetSlot, int ticks, float damage, float splash);
    void launch() override;
    void hit() override;
    uint64_t hashState(uint64_t h) const override;

    float damage;
    float splash;
};
