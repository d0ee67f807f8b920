#pragma once
#include "cocos2d.h"

// A hero's special weapon: an on-attack trigger and a stat bonus at battle start.
class Weapon : public cocos2d::CCObject {
public:
    // The weapon of the id, or null (every id until its weapon class exists).
    static Weapon* createFromData(int weaponId);

    void setOwner(int side, int slot) {
        m_side = side;
        m_slot = slot;
    }
    virtual void onAttack(int damage, int kind) { CC_UNUSED_PARAM(damage), CC_UNUSED_PARAM(kind); }
    virtual void applyStatBonus() {}

protected:
    int m_side = -1;
    int m_slot = -1;
};
