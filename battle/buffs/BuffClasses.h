#pragma once
#include "Buff.h"

// Skill damage of the whole value every 30 frames while the holder lives.
class BuffBurn : public Buff {
public:
    using Buff::Buff;
    void tick(float dt) override;
};

class BuffPoison : public BuffBurn {
public:
    using BuffBurn::BuffBurn;
};

// As a burn, but a tick never takes the holder's last HP.
class DebuffJuDuXinXing : public Buff {
public:
    using Buff::Buff;
    void tick(float dt) override;
};

// Heals the whole value every 30 frames while the holder lives.
class BuffRejuvenation : public Buff {
public:
    using Buff::Buff;
    void tick(float dt) override;
};

// Defence (summed by type) that chills the enemy in front whenever the holder is hit:
// value2 is the chill, value3 its frames.
class BuffFrostArmor : public Buff {
public:
    using Buff::Buff;
    void onHolderDamaged(int damage, int kind) override;
};

// Fires at the three enemy cells in front every 30 frames; when it ends on a living holder the
// holder comes back to full HP.
class BuffSuperNova : public Buff {
public:
    using Buff::Buff;
    void tick(float dt) override;
};

class BuffReborn : public Buff {
public:
    using Buff::Buff;
    void onTrigger() override;
};

// Channelling: kept through dispels, freezes the cooldown and stops the attack timer.
class BuffChannel : public Buff {
public:
    BuffChannel(int type, int frames, int sourceId, float value);
};
