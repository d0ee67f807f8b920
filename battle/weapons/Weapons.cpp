/*
 * Turns weapon numbers into battle effects: applyStatBonus changes the owner's stats, and onAttack
 * adds buffs, damage, healing or bullets after an attack. The class weapons share one path driven
 * by a table, while axe, spear and staff each have their own steps. Each onAttack looks up the
 * owner and the front enemy afresh, does nothing for kind 1, and in those three weapons treats
 * kind 2 as a critical. Most effects act on the heroes at once, but critical bolts are handed to
 * the DataManager and do their damage later, on arrival.
 */
#include "Weapons.h"

#include "battle/BattleFrames.h"
#include "battle/BattleViewDelegate.h"
#include "battle/DataManager.h"
#include "battle/Hero.h"
#include "battle/HeroView.h"
#include "battle/buffs/Buff.h"
#include "battle/skills/BulletQuShiELing.h"
#include "battle/skills/SkillSupport.h"
#include "gamedata/ServerReply.h"

namespace {

int frames(float seconds) {
    return framesOfSeconds(seconds);
}

// Null when there is no DataManager or it has no view; each caller tests for that and leaves out
// only the drawing.
BattleViewDelegate* battleView() {
    DataManager* dm = DataManager::getInstance();
    return dm ? dm->getView() : nullptr;
}

// The battle log's line of a weapon that took effect on an attack.
void logAct(int side, int slot, int weaponId) {
    cocos2d::CCLogLevel(cocos2d::LogLevel::Info, "battle: side %d slot %d weapon %d acts", side, slot, weaponId);
}

// The class weapons' rows: which number is the duration, the debuff and its value, the status
// and the stat bonus.
enum Bonus { kMaxHp, kAttackRate, kGuard };
enum ValueOf { kZero, kC, kWholeC };
struct ClassRow {
    int buff;
    ValueOf value;
    int status;
    bool durationInC;  // else in D
    Bonus bonus;
};
// Indexed directly by m_id, so row 0 is a filler and ids must lie in 1 to 9. Id 4, for example,
// gives buff 38 with value C and status 35, both lasting D seconds, and its A goes to max HP.
const ClassRow kClassRows[10] = {
    {},
    {47, kC, 43, false, kMaxHp},
    {36, kZero, 38, true, kAttackRate},
    {37, kZero, 37, true, kGuard},
    {38, kC, 35, false, kMaxHp},
    {50, kC, 41, false, kAttackRate},
    {51, kC, 44, false, kGuard},
    {31, kZero, 36, true, kMaxHp},
    {49, kWholeC, 39, false, kAttackRate},
    {54, kZero, 47, false, kGuard},
};

}  // namespace

ClassWeapon::ClassWeapon(int id, float A, float B, float C, float D)
    : m_id(id), m_A(A), m_B(B), m_C(C), m_D(D) {}

void ClassWeapon::onAttack(int, int kind) {
    Hero* o = owner();
    if (!o || !o->isAlive() || kind == 1) return;
    // One draw on every attack that is not a miss, whether or not a foe stands in front.
    DataManager* dm = DataManager::getInstance();
    // With B at 0.25 a draw of 0.1 acts and one of 0.25 does not. Moving the draw below the enemy
    // test would change how many random numbers a battle uses.
    if (!(dm->random() < m_B)) return;
    Hero* e = frontEnemy();
    if (!e || !e->isAlive()) return;
    const ClassRow& row = kClassRows[m_id];
    int duration = frames(row.durationInC ? m_C : m_D);
    float value = row.value == kC        ? m_C
                  : row.value == kWholeC ? static_cast<float>(ServerReply::heldInt(m_C))
                                         : 0;
    // The intelligence weapon of the neutrals raises the skill cost once per whole C.
    int count = m_id == 9 ? ServerReply::heldInt(m_C) : 1;
    // Row 9 has a zero value, so its strength lies in the number of buffs: a count of 3 adds buff
    // 54 three times. A count of zero or less adds none, yet the status below is still added.
    for (int i = 0; i < count; ++i) e->addBuff(Buff::createBuff(row.buff, duration, -1, value), false);
    e->addStatus(Status::createStatus(row.status, duration, -1), false);
    logAct(m_side, m_slot, m_id);
}

void ClassWeapon::applyStatBonus() {
    Hero* o = owner();
    if (!o) return;
    switch (kClassRows[m_id].bonus) {
        case kMaxHp:
            o->addMaxHp(ServerReply::heldInt(m_A));
            break;
        case kAttackRate:
            o->scaleAttackRate(m_A);
            break;
        case kGuard:
            o->reduceDamageTaken(m_A);
            break;
    }
}

WeaponAxe::WeaponAxe(float A, float B, float C, float D)
    : m_hp(ServerReply::heldInt(A)), m_slow(B), m_splash(C), m_boltDamage(ServerReply::heldInt(D)) {}

void WeaponAxe::applyStatBonus() {
    if (Hero* o = owner()) {
        o->addMaxHp(m_hp);
        // Negated, so a positive B moves the attack rate the opposite way from the spear's bonus.
        o->scaleAttackRate(-m_slow);
    }
}

void WeaponAxe::playSwing(Hero* at) const {
    if (BattleViewDelegate* v = battleView())
        v->playArmature("b_card_attack_superweapons_1_arm", 2, at->getSide(), at->getSlot(), 0,
                        at->getSide() == 1 ? 60.0f : -60.0f, 0.7f, m_side == 0 ? 180.0f : 0.0f, 0.233333f);
}

void WeaponAxe::onAttack(int damage, int kind) {
    Hero* o = owner();
    if (!o || !o->isAlive() || kind == 1) return;
    DataManager* dm = DataManager::getInstance();
    Hero* e = frontEnemy();
    if (e && e->isAlive()) {
        logAct(m_side, m_slot, 10);
        playSwing(e);
        // The neighbours are counted from the owner's own slot. Slot 0 asks for slot -1 here, so
        // getHero has to cope with slots off the end of the row.
        for (int k : {m_slot - 1, m_slot + 1}) {
            Hero* beside = dm->getHero(static_cast<unsigned>(1 - m_side), k);
            if (!beside || !beside->isAlive() || beside->hasImmunityBuff()) continue;
            // A share of the damage passed in: C at 0.5 and damage of 200 give 100.
            beside->takeSkillDamage(ServerReply::heldInt(m_splash * static_cast<float>(damage)), o->getObjectId(),
                                    false);
            playSwing(beside);
        }
    }
    if (kind != 2) return;
    if (BattleViewDelegate* v = battleView())
        v->playParticles("BattleEffect/b_weapons_supeaxe_dragonbreath_par.plist", m_side, m_slot, 0, 0,
                         m_side == 0 ? 0.0f : 180.0f, 1.5f);
    // Reached even when no living enemy stands in front. Heroes are looked up again because the
    // splash may have just killed one, and unlike the splash this loop does not test immunity.
    for (int k = m_slot - 1; k <= m_slot + 1; ++k) {
        Hero* h = dm->getHero(static_cast<unsigned>(1 - m_side), k);
        if (!h || !h->isAlive()) continue;
        auto* b = new BulletAxeCritical(m_side, m_slot, 1 - m_side, k, 9, static_cast<float>(m_boltDamage));
        dm->addBullet(b);
        // Gives up the reference from new, so b must not be used after this.
        b->release();
    }
}

// D and E come in seconds and are converted to frames once here, while ClassWeapon converts on
// each attack.
WeaponSpear::WeaponSpear(float A, float B, float C, float D, float E)
    : m_defence(ServerReply::heldInt(A)),
      m_speed(B),
      m_slow(C),
      m_slowFrames(frames(D)),
      m_stunFrames(frames(E)) {}

void WeaponSpear::applyStatBonus() {
    if (Hero* o = owner()) {
        o->addDefense(-m_defence);
        o->scaleAttackRate(m_speed);
    }
}

void WeaponSpear::onAttack(int, int kind) {
    Hero* o = owner();
    Hero* e = frontEnemy();
    // An immune front enemy stops everything, the animation and the log line included.
    if (!o || !o->isAlive() || kind == 1 || !e || !e->isAlive() || e->hasImmunityBuff()) return;
    if (BattleViewDelegate* v = battleView())
        v->playArmature("b_card_attack_superweapons_2_arm", 2, m_side, m_slot, 5, 0, 1,
                        m_side == 0 ? 0.0f : 180.0f, 0.8f);
    e->addBuff(Buff::createBuff(47, m_slowFrames, -1, m_slow), false);
    e->addStatus(Status::createStatus(40, m_slowFrames, -1), false);
    logAct(m_side, m_slot, 11);
    // The stun comes on top of the slow, with its own duration, and uses the same buff and status
    // as class row 7.
    if (kind == 2) {
        e->addBuff(Buff::createBuff(31, m_stunFrames, -1, 0), false);
        e->addStatus(Status::createStatus(36, m_stunFrames, -1), false);
    }
}

WeaponStaff::WeaponStaff(float A, float B, float C, float D, float E, float F)
    : m_attack(ServerReply::heldInt(A)),
      m_guard(B),
      m_drain(C),
      m_boltDamage(ServerReply::heldInt(D)),
      m_boltFrames(frames(E)),
      m_boltF(F) {}

void WeaponStaff::applyStatBonus() {
    if (Hero* o = owner()) {
        o->addAttack(-m_attack);
        o->reduceDamageTaken(m_guard);
    }
}

void WeaponStaff::onAttack(int damage, int kind) {
    Hero* o = owner();
    Hero* e = frontEnemy();
    if (!o || !o->isAlive() || kind == 1 || !e || !e->isAlive() || e->hasImmunityBuff()) return;
    // C at 0.2 and damage of 150 heal 30. The guard above means an enemy already dead or immune
    // yields no healing and no bolts.
    o->heal(ServerReply::heldInt(m_drain * static_cast<float>(damage)));
    logAct(m_side, m_slot, 12);
    if (BattleViewDelegate* v = battleView()) {
        if (o->getSprite()) o->getSprite()->playDrainEffect();
        v->playArmature("b_card_attack_superweapons_3_arm", 2, m_side, m_slot, 0, 0, 1,
                        m_side == 1 ? 180.0f : 0.0f, 0.35f);
    }
    if (kind != 2) return;
    DataManager* dm = DataManager::getInstance();
    // The bolts are given no target here, only their source, damage, frames and F.
    for (int i = 0; i < m_bolts; ++i) {
        Bullet* b = new BulletQuShiELing(m_side, m_slot, m_boltDamage, m_boltFrames, m_boltF);
        dm->addBullet(b);
        b->release();
    }
}

BulletAxeCritical::BulletAxeCritical(int srcSide, int srcSlot, int dstSide, int dstSlot, int flightTicks,
                                     float d)
    : Bullet(srcSide, srcSlot, dstSide, dstSlot, flightTicks, -1), damage(d) {
    reflectable = false;
    targetBound = true;
}

// The damage was fixed at launch from the axe's D, so it does not scale with the attack as the
// splash does.
void BulletAxeCritical::hit() {
    skillsupport::hurtTarget(*this, damage);
}
