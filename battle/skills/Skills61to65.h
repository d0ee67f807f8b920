#pragma once
#include "battle/Bullet.h"
#include "Skill.h"

class Hero;

// Skill 61: the marksman's gift, doubled while nobody stands in front of the owner.
class SkillSheShouTianFu : public Skill {
public:
    SkillSheShouTianFu(QOR_SKILL_PARAMS);
    void applyPassive(int phase) override;
    void update(float dt) override;

private:
    int m_attackBonus;
    float m_damageBonus;
};

// Skill 62: healing orbs that hop between the caster and its neighbours.
class SkillZiRanZhiZhu : public Skill {
public:
    SkillZiRanZhiZhu(QOR_SKILL_PARAMS);
    void cast() override;
    AutoBattleAction* proposeAction() override;

private:
    int m_orbs;
    int m_heal;
    int m_lifetime;
};

// One orb: it lives while its carrier does and its time lasts, and each hop takes one draw.
class BulletZiRanZhiZhu : public Bullet {
public:
    BulletZiRanZhiZhu(int side, int slot, int heal, int lifetimeFrames);
    ~BulletZiRanZhiZhu() override;
    void update(float dt) override;
    uint64_t hashState(uint64_t h) const override;

    int heal;
    int lifetime;
    int hopFrames = 0;
    int currentTarget = -1;

private:
    void chooseHop();

    Hero* m_carrier;
    int m_icon = 0;
};

// Skill 63: regeneration on one own hero.
class SkillZhiYu : public Skill {
public:
    SkillZhiYu(QOR_SKILL_PARAMS);
    bool isTargetValid() override;
    void cast() override;
    AutoBattleAction* proposeAction() override;

private:
    float m_regeneration;
    int m_frames;
};

// Skill 64: the demon art stuns, silences and strips one enemy; also an answer to enemy casts.
class SkillYaoShu : public Skill {
public:
    SkillYaoShu(QOR_SKILL_PARAMS);
    bool isTargetValid() override;
    void cast() override;
    AutoBattleAction* proposeAction() override;
    AutoBattleAction* proposeCounter(BattleCommand* command) override;

private:
    int m_frames;
};

// Skill 65: bloodlust on one own hero.
class SkillShiXueShu : public Skill {
public:
    SkillShiXueShu(QOR_SKILL_PARAMS);
    bool isTargetValid() override;
    void cast() override;
    AutoBattleAction* proposeAction() override;

private:
    float m_damageBonus;
    int m_frames;
};
