#pragma once
#include <cstdint>

#include "cocos2d_base.h"

class Hero;

// A timed effect carried by a hero. Its type selects the rule the hero applies when it sums its
// numbers; the buff classes add what they do each frame, on a hit or at a rebirth. The hero
// that admits a buff owns it and deletes it.
class Buff {
public:
    Buff(int type, int frames, int sourceId, float value);
    virtual ~Buff() = default;

    // The class of the type, or a plain buff of that type.
    static Buff* createBuff(int type, int frames, int sourceId, float value);

    void setHolder(Hero* hero) { holder = hero; }
    void setRemovable(bool v) { removable = v; }
    void setFreezesCooldown(bool v) { freezesCooldown = v; }
    void setDisabling(bool v) { disabling = v; }
    void setValue2(float v) { value2 = v; }
    void setValue3(float v) { value3 = v; }
    void setValue4(float v) { value4 = v; }
    void setStacks(float v) { stacks = v; }
    void setCreditedId(int id) { creditedId = id; }

    // Called at a rebirth of the holder, with a view only.
    virtual void onTrigger() {}
    virtual void shorten() {}
    virtual void dispel() {}
    virtual void onHolderDamaged(int damage, int kind) { CC_UNUSED_PARAM(damage), CC_UNUSED_PARAM(kind); }
    // One frame: a positive count runs down, and the buff ends on the frame it reaches 0; a
    // count of 0 or less never runs out.
    virtual void tick(float dt);
    // Mixes what a buff class keeps between frames (beat counters) into the battle's hash.
    virtual uint64_t hashState(uint64_t h) const { return h; }

    int type;
    int frames;
    int sourceId;
    float value;
    float value2 = 0;
    float value3 = 0;  // type 55: what each stack adds to value
    float value4 = 0;  // type 55: what each stack adds to value2
    float stacks = 0;  // type 55: on a new buff the most stacks, on the stored one the count
    bool active = true;
    Hero* holder = nullptr;
    bool removable = true;
    bool freezesCooldown = false;
    bool disabling = false;
    int creditedId = -1;  // the hero credited with a kill this buff helps to

protected:
    // Whether this frame is one of the every-30-frames ones of the timed classes.
    bool onBeat() const { return frames % 30 == 0; }
};

// A timed mark on a hero, read by its type (icons, counts and removals).
class Status {
public:
    Status(int type, int frames, int sourceId);
    virtual ~Status() = default;

    static Status* createStatus(int type, int frames, int sourceId);

    void setRemovable(bool v) { removable = v; }
    virtual void shorten() {}
    virtual void dispel() {}
    // One frame: a positive count runs down, and the status ends on the frame it reaches 0.
    void tick() {
        if (frames > 0 && --frames == 0) active = false;
    }

    int type;
    int frames;
    int sourceId;
    bool active = true;
    bool removable = true;
};
