#pragma once
#include "battle/Bullet.h"

// The hydra's water balls, from a head down its column to the hero facing it.

// Skill damage to the hero it reaches.
class BulletBossHydraWaterball : public Bullet {
public:
    BulletBossHydraWaterball(int slot, int ticks, float damage);
    void launch() override;
    void hit() override;
    uint64_t hashState(uint64_t h) const override;

    float damage;
};

// A touch of 1 to the hero it reaches; a standing hero's life heals the head that spat it.
class BulletBossHydraWaterballRecover : public Bullet {
public:
    BulletBossHydraWaterballRecover(int slot, int ticks, float healAmount);
    void launch() override;
    void hit() override;
    uint64_t hashState(uint64_t h) const override;

    float healAmount;
};

// Damage to the hero it reaches and a share of it to the two cells beside.
class BulletBossHydraWaterballSputtering : public Bullet {
public:
    BulletBossHydraWaterballSputtering(int slot, int ticks, float damage, float ratio);
    void launch() override;
    void hit() override;
    uint64_t hashState(uint64_t h) const override;

    float damage;
    float ratio;
};
