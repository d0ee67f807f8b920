#pragma once
#include "battle/Hero.h"

class Boss;

// One of the five hit parts by which a boss stands on the enemy front row: heroes target and hit
// it like any hero, but it hands its buffs and statuses to its boss, tells the boss of every
// damage and heal, never dies (a depleted part refills and the boss is told) and attacks only
// when its boss orders it.
class HeroVirtual : public Hero {
public:
    HeroVirtual(int side, int part, cocos2d::CCNode* layer, const HeroBattleInfo& info, Boss* boss);

    void update(float dt) override;
    void setHp(int hp) override;
    bool isVirtual() const override { return true; }
    void takeNormalDamage(int result[2]) override;
    void takeSkillDamage(int damage, int attackerId, bool ignoreRate) override;
    void heal(int amount) override;
    void addBuff(Buff* buff, bool replace) override;
    void addStatus(Status* status, bool replace) override;
    // The part's attack timer, while its boss has it attack.
    void advancePartAttack(float dt);

    void setPartSlot(int slot);
    void setPartMaxHp(int hp);
    void setPartLevel(int level) { m_level = level; }
    void setPartDefence(int defence) { m_baseDefence = static_cast<float>(defence); }
    void setDamageTakenRate(float rate) { m_damageTakenRate = rate; }
    void setDamageScale(float scale) { m_damageScale = scale; }
    // The boss orders one attack: it lands when the part's timer fills at this interval.
    void startPartAttack(float interval, float lead);
    void stopPartAttack();
    void clearAttackWindup() { m_actionProgress = 0; }
    // The hero's own admission: the buff or status stays on the part.
    void addOwnBuff(Buff* buff, bool replace) { Hero::addBuff(buff, replace); }
    void addOwnStatus(Status* status, bool replace) { Hero::addStatus(status, replace); }
    void setFixedDamage(float value) { m_fixedNormalDamage = m_fixedSkillDamage = value; }
    void setFixedNormalDamage(float value) { m_fixedNormalDamage = value; }
    void setFixedSkillDamage(float value) { m_fixedSkillDamage = value; }
    void setWeakPoint(bool on) { m_weakPoint = on; }
    int isAttacking() const { return m_attacking; }

    uint64_t hashState(uint64_t h) const override;

private:
    Boss* m_boss;
    int m_attacking = 0;
    float m_fixedNormalDamage = -1;
    float m_fixedSkillDamage = -1;
    bool m_weakPoint = false;
    float m_damageScale = 1;
};
