#pragma once
#include "battle/Bullet.h"
#include "battle/buffs/Buff.h"

class Hero;

// The spit of a small slime at the hero facing it. A hero that is not there (or not idle or
// casting) lets it fly on at the commander, who loses a life; a hit deals the part's normal
// damage and leaves the slime's effects. The slime and its subspecies leave different ones.
class BulletSlimeSpit : public Bullet {
public:
    static constexpr int kFlightTicks = 6;
    static constexpr int kCommanderFlightTicks = 18;

    void launch() override;
    void hit() override;
    uint64_t hashState(uint64_t h) const override;
    bool isAtCommander() const { return targetSlot < 0; }

    float damage;
    int frames;

protected:
    BulletSlimeSpit(int sourceSlot, int targetSlot, int ticks, float damage, int frames);
    // The same spit flying on from the same part at the commander of the target's side.
    virtual BulletSlimeSpit* followUp() const = 0;
    virtual void afflict(Hero* target) const = 0;
};

// The slime's spit: slows the hero's attacks (buff 56) and marks it (status 53).
class BulletSmallSlimeAttack : public BulletSlimeSpit {
public:
    BulletSmallSlimeAttack(int sourceSlot, int targetSlot, int ticks, float damage, int frames);

protected:
    BulletSlimeSpit* followUp() const override;
    void afflict(Hero* target) const override;
};

// The subspecies' spit: slows and poisons (buff 57) and marks the hero (status 54).
class BulletSmallSlimeSubspecieAttack : public BulletSlimeSpit {
public:
    BulletSmallSlimeSubspecieAttack(int sourceSlot, int targetSlot, int ticks, float damage, int frames,
                                    float poison);
    uint64_t hashState(uint64_t h) const override;

    float poison;

protected:
    BulletSlimeSpit* followUp() const override;
    void afflict(Hero* target) const override;
};

// Slime effects wear off faster than others: a shortening takes 150 steps, a dispel all.
class BuffBossSlime : public Buff {
public:
    static constexpr int kType = 56;
    using Buff::Buff;
    void shorten() override;
    void dispel() override;
};

class StatusBossSlime : public Status {
public:
    static constexpr int kType = 53;
    using Status::Status;
    void shorten() override;
    void dispel() override;
};

// The subspecies' slow, with a poison of skill damage every 30th step while the holder lives.
class BuffBossSlimeSubspecie : public Buff {
public:
    static constexpr int kType = 57;
    static constexpr int kStatusType = 54;
    BuffBossSlimeSubspecie(int type, int frames, int sourceId, float value, float poison = 0);
    void tick(float dt) override;
    void shorten() override;
    void dispel() override;

    float poison;
    int tickCount = 0;
};
