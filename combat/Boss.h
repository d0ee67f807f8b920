#pragma once
#include <cstdint>

#include "cocos2d.h"
#include "combat/Buff.h"

class BossSprite;

// A multi-part boss in place of the enemy commander: its five hit parts stand in the front row
// of its side. The boss classes are built by id; the base answers as a boss that has fallen.
class Boss {
public:
    virtual ~Boss() = default;

    // Builds the boss of the id on the side (-1 overrides mean none) and stands its hit parts
    // in the side's front row; the side owns the result. Null for an id without a boss class.
    static Boss* createBoss(int side, cocos2d::CCNode* layer, int bossId, int maxHpOverride, int hpOverride);

    virtual void update(float dt) { CC_UNUSED_PARAM(dt); }
    virtual bool isAlive() const { return false; }
    // Without a view a boss's death counts as shown at once.
    virtual bool isDeathShown() const { return true; }
    virtual void onPlayerHeroDied(int slot) { CC_UNUSED_PARAM(slot); }
    virtual void replayCurrentAction() {}
    // The boss view, or null (no view, or a boss that draws nothing).
    virtual BossSprite* getSprite() const { return nullptr; }
    // What its hit parts tell the boss; the boss classes act on them.
    virtual void onPartDepleted(int slot) { CC_UNUSED_PARAM(slot); }
    virtual void onPartNormalHit(float damage, int slot) { CC_UNUSED_PARAM(damage), CC_UNUSED_PARAM(slot); }
    virtual void onPartSkillHit(int damage, int slot) { CC_UNUSED_PARAM(damage), CC_UNUSED_PARAM(slot); }
    virtual void onPartHealed(int amount, int slot) { CC_UNUSED_PARAM(amount), CC_UNUSED_PARAM(slot); }
    // A buff or status given to a part: the boss decides where it goes; the base keeps none.
    virtual void addBuffToPart(Buff* buff, bool replace, int slot) {
        CC_UNUSED_PARAM(replace), CC_UNUSED_PARAM(slot);
        delete buff;
    }
    virtual void addStatusToPart(Status* status, bool replace, int slot) {
        CC_UNUSED_PARAM(replace), CC_UNUSED_PARAM(slot);
        delete status;
    }
    // Mixes the numbers that decide the battle into a hash.
    virtual uint64_t hashState(uint64_t h) const { return h; }
};
