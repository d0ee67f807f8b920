#pragma once
#include "cocos2d.h"

class Hero;

// A timed effect carried by a hero. Its type selects the rule the hero applies (the buff table
// of the damage and effect rules); the buff classes add what they do each frame.
class Buff : public cocos2d::CCObject {
public:
    Buff(int type, int frames, int sourceId, float value);

    void setHolder(Hero* hero) { holder = hero; }
    virtual void onTrigger() {}
    virtual void onHolderDamaged(int damage, int kind) { CC_UNUSED_PARAM(damage), CC_UNUSED_PARAM(kind); }
    // One frame; the buff ends (inactive) when its frames have run out.
    virtual void tick(float dt);

    int type;
    int framesLeft;
    int sourceId;
    float value;
    float value2 = 0;
    float valueIncrement = 0;
    float value2Increment = 0;
    float stackCount = 0;
    bool active = true;
    Hero* holder = nullptr;
    bool removable = true;
    bool freezeCooldown = false;
    bool disabling = false;
    int killCreditId = -1;
};

// A timed mark on a hero (shown as an icon); counted down each frame.
class Status : public cocos2d::CCObject {
public:
    Status(int type, int frames, int sourceId);
    virtual void tick();

    int type;
    int framesLeft;
    int sourceId;
    bool active = true;
    bool removable = true;
};
