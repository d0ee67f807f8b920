#pragma once
#include "battle/Bullet.h"

// Delayed actions that ride on the battle's bullet list: no flight, no launch, no hit, no
// warning to the auto battle and no reflection.

// A normal attack that found no foe in front: the other side's commander loses a life on the
// 18th update. The attacker's object id is the bullet's owner.
class BulletSiege : public Bullet {
public:
    BulletSiege(int targetSide, int attackerObjectId);
    void update(float dt) override;
    uint64_t hashState(uint64_t h) const override;

    int countdown = 18;
    int siegeSide;

private:
    // The siege's end: the commander of the side is hurt.
    __attribute__((noinline)) void land();
};

// Two heroes of a side change places on the first update.
class BulletSwapPosition : public Bullet {
public:
    BulletSwapPosition(int side, int slotA, int slotB);
    void update(float dt) override;
    uint64_t hashState(uint64_t h) const override;

    int countdown = 1;
    int side;
    int slotA;
    int slotB;
};

// The living heroes of a side are shuffled on the first update.
class BulletShuffle : public Bullet {
public:
    explicit BulletShuffle(int side);
    void update(float dt) override;
    uint64_t hashState(uint64_t h) const override;

    int countdown = 1;
    int side;
};
