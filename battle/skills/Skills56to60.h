#pragma once
#include "battle/Bullet.h"
#include "Skill.h"

// Skill 56: berserker's blood, one pair of stacks for every step of HP the owner has lost.
class SkillKuangZhanShiZhiXue : public Skill {
public:
    SkillKuangZhanShiZhiXue(QOR_SKILL_PARAMS);
    void applyPassive(int phase) override;
    void update(float dt) override;

private:
    void addPairs(Hero* o, int count);

    float m_hpStep;
    float m_damageBonus;
    float m_attackBonus;
};

// Skill 57: battle spirit, each cast of the own side strengthens the owner for a while.
class SkillZhanYi : public Skill {
public:
    SkillZhanYi(QOR_SKILL_PARAMS);
    void applyPassive(int phase) override;
    void onAnySkillCast(Skill* skill) override;

private:
    int m_attackBonus;
    float m_damageBonus;
    int m_frames;
    int m_stackLimit;
};

// Skill 58: assassination of one enemy.
class SkillAnSha : public Skill {
public:
    SkillAnSha(QOR_SKILL_PARAMS);
    void onCastBegin() override;
    bool isTargetValid() override;
    void cast() override;
    AutoBattleAction* proposeAction() override;

private:
    float m_damage;
};

class BulletAnSha : public Bullet {
public:
    BulletAnSha(int srcSide, int srcSlot, int dstSide, int dstSlot, int flightTicks, float damage);
    void launch() override;
    void hit() override;
    uint64_t hashState(uint64_t h) const override;

    float damage;
};

// Skill 59: only the owner's glow pulses.
class SkillJiNu : public Skill {
public:
    SkillJiNu(QOR_SKILL_PARAMS);
    void cast() override;

private:
    [[maybe_unused]] float m_A, m_B;
};

// Skill 60: psionic blade, a critical hit may wound the enemy commander.
class SkillLingNengZhiRen : public Skill {
public:
    SkillLingNengZhiRen(QOR_SKILL_PARAMS);
    void onOwnerAttack(int damage, int kind) override;

private:
    float m_chance;
};

// Flies to a commander rather than a cell; the auto battle is never warned of it and nothing
// reflects it.
class BulletLingNengZhiRen : public Bullet {
public:
    BulletLingNengZhiRen(int srcSide, int srcSlot, int commanderSide, int flightTicks);
    void update(float dt) override;
    void launch() override;
    void hit() override;
    uint64_t hashState(uint64_t h) const override;

    int commanderSide;
};
