#pragma once
#include "battle/Bullet.h"
#include "battle/buffs/Buff.h"

class Hero;

// The dragons' fire: the burning fireball of the dragon's head, the fireballs it rains from the
// air, and the burn they leave (a buff that deals its value every 30 steps, and its mark).

// Burns a hero: the mark (status 56) and the burn (buff 59), both for the frames.
void burnHero(Hero* hero, int frames, float burn);

class BulletBossDragonFireball : public Bullet {
public:
    BulletBossDragonFireball(int targetSlot, int ticks, float damage, float burn, int burnFrames);
    void launch() override;
    void hit() override;
    uint64_t hashState(uint64_t h) const override;

    float damage;
    float burn;
    int burnFrames;
};

// One of the five fireballs from the air, one a column: it explodes whatever stands there.
class BulletBossDragonAirFireball : public Bullet {
public:
    static constexpr int kFlightTicks = 18;
    BulletBossDragonAirFireball(int targetSlot, float damage, float burn, int burnFrames);
    void launch() override;
    void hit() override;
    uint64_t hashState(uint64_t h) const override;

    float damage;
    float burn;
    int burnFrames;
};

// Skill damage of its value, from no hero, whenever the frames left are a multiple of 30 (0
// included) and the holder lives.
class BuffBossDragonBurn : public Buff {
public:
    static constexpr int kType = 59;
    using Buff::Buff;
    void tick(float dt) override;
};

// The titan dragon's burn of its own type, burning alike.
class BuffBossTitanDragonBurn : public BuffBossDragonBurn {
public:
    static constexpr int kType = 60;
    using BuffBossDragonBurn::BuffBossDragonBurn;
};

class StatusBossDragonBurn : public Status {
public:
    static constexpr int kType = 56;
    using Status::Status;
};
