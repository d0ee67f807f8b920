#pragma once
#include <cstdint>

#include "cocos2d_base.h"

// An effect in flight between two cells: launched on its first step, it lands a fixed number
// of steps later, warning the auto battle three steps before; a reflecting target sends it back.
class Bullet : public cocos2d::CCObject {
public:
    Bullet(int sourceSide, int sourceSlot, int targetSide, int targetSlot, int flightTicks, int ownerId);

    void update(float dt) override;
    virtual void launch() {}
    virtual void hit() {}

    bool isReflectable() const { return reflectable; }
    virtual uint64_t hashState(uint64_t h) const;

    bool alive = true;
    bool launched = false;
    bool reflectionBlocked = false;
    int ticksLeft = 0;
    int sourceSide = -1;
    int sourceSlot = -1;
    int targetSide = -1;
    int targetSlot = -1;  // a subclass may use -1 for the target's commander
    int flightTicks = 0;
    bool reflectable = false;
    bool defended = false;
    int ownerId = -1;
    bool targetBound = false;

protected:
    // For subclasses that set every field themselves.
    Bullet();
    // With a view: the reflect icon and sound. Nothing in the rules.
    virtual void playReflectEffect() {}
};
