#pragma once
#include "battle/Bullet.h"

// The wandering bolt of skill 19 (the staff weapon fires it too): it seeks a random enemy, hops
// from enemy to enemy dealing its damage while its lifetime lasts, then flies home and heals its
// owner by a share of what it dealt. Its lifetime is looked at only on arrival, so a hop in
// progress always finishes; it ends at once when its owner is no longer alive.
class BulletQuShiELing : public Bullet {
public:
    enum State { kSeeking = 0, kToEnemy = 1, kHome = 2 };

    BulletQuShiELing(int side, int slot, int damage, int lifetimeFrames, float healFraction);
    void update(float dt) override;
    uint64_t hashState(uint64_t h) const override;

    int getState() const { return m_state; }
    int getTicks() const { return m_ticks; }
    int getTargetSlot() const { return m_targetSlot; }
    int getDealt() const { return m_dealt; }

private:
    void arrive();
    void seek();
    void atEnemy();
    void home();
    // A random living enemy that is not immune, -1 when none (one battle draw when one lives).
    int chooseTarget() const;
    void healOwner();
    int ownerSlot() const;
    void moveSprite(int path, int side, int slot);

    int m_damage;
    int m_lifetime;
    int m_dealt = 0;
    float m_heal;
    int m_ownerObjectId = -1;  // the owner, looked up each time (it may have left its slot)
    int m_sprite = 0;          // the view's handle of the bolt, 0 without a view
    int m_targetSlot = -1;
    int m_ticks = 0;
    int m_state = kSeeking;
};
