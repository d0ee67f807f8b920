#pragma once

class Hero;

// A hero's special weapon: a stat bonus at the start of the fight and a reaction to each of the
// owner's normal attacks. The hero owns its weapon.
class Weapon {
public:
    virtual ~Weapon() = default;

    // The class of the id (1 to 12) with its six numbers, or null.
    static Weapon* createWeapon(int weaponId, float A, float B, float C, float D, float E, float F);
    // The same with the numbers of the weapon's static-data row (all 0 without one).
    static Weapon* createFromData(int weaponId);
    // The weapon card's text, a new array the caller deletes; empty for an id below 1.
    static char* getDescription(int weaponId, float A, float B, float C, float D, float E, float F);

    void setOwner(int side, int slot) {
        m_side = side;
        m_slot = slot;
    }
    int getOwnerSide() const { return m_side; }
    int getOwnerSlot() const { return m_slot; }

    // After the owner's skills heard of the attack, before the target takes it; kind 0 hit,
    // 1 miss, 2 critical.
    virtual void onAttack(int damage, int kind) { (void)damage, (void)kind; }
    virtual void applyStatBonus() {}

protected:
    Hero* owner() const;
    Hero* frontEnemy() const;

    int m_side = -1;
    int m_slot = -1;
};
