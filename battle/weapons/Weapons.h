#pragma once
#include "battle/Bullet.h"
#include "Weapon.h"

// The nine class weapons: by chance a debuff and its status on the enemy in front, and one stat
// bonus. Their numbers come from one table row each.
class ClassWeapon : public Weapon {
public:
    ClassWeapon(int weaponId, float A, float B, float C, float D);
    void onAttack(int damage, int kind) override;
    void applyStatBonus() override;

private:
    int m_id;
    float m_A, m_B, m_C, m_D;
};

#define QOR_CLASS_WEAPON(Name)          \
    class Name : public ClassWeapon {   \
    public:                             \
        using ClassWeapon::ClassWeapon; \
    }
QOR_CLASS_WEAPON(WeaponSentinelStr);
QOR_CLASS_WEAPON(WeaponSentinelAgi);
QOR_CLASS_WEAPON(WeaponSentinelInt);
QOR_CLASS_WEAPON(WeaponScourageStr);
QOR_CLASS_WEAPON(WeaponScourageAgi);
QOR_CLASS_WEAPON(WeaponScourageInt);
QOR_CLASS_WEAPON(WeaponNeutralStr);
QOR_CLASS_WEAPON(WeaponNeutralAgi);
QOR_CLASS_WEAPON(WeaponNeutralInt);
#undef QOR_CLASS_WEAPON

// Splashes the enemies beside the one in front; a critical sends a bolt at each of the three.
class WeaponAxe : public Weapon {
public:
    WeaponAxe(float A, float B, float C, float D);
    void onAttack(int damage, int kind) override;
    void applyStatBonus() override;

private:
    void playSwing(Hero* at) const;
    int m_hp;
    float m_slow;
    float m_splash;
    int m_boltDamage;
};

// Slows the enemy in front on every hit; a critical also stuns it.
class WeaponSpear : public Weapon {
public:
    WeaponSpear(float A, float B, float C, float D, float E);
    void onAttack(int damage, int kind) override;
    void applyStatBonus() override;

private:
    int m_defence;
    float m_speed;
    float m_slow;
    int m_slowFrames;
    int m_stunFrames;
};

// Drains a share of every hit; a critical sends five bolts.
class WeaponStaff : public Weapon {
public:
    WeaponStaff(float A, float B, float C, float D, float E, float F);
    void onAttack(int damage, int kind) override;
    void applyStatBonus() override;

private:
    int m_attack;
    float m_guard;
    float m_drain;
    int m_bolts = 5;
    int m_boltDamage;
    int m_boltFrames;
    float m_boltF;
};

// The axe's critical bolt: skill damage on arrival at a living hero; never reflected.
class BulletAxeCritical : public Bullet {
public:
    BulletAxeCritical(int srcSide, int srcSlot, int dstSide, int dstSlot, int flightTicks, float damage);
    void hit() override;

    float damage;
};
