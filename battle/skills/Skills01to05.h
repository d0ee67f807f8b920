#pragma once
#include "battle/Bullet.h"
#include "Skill.h"

// Skill 1: a passive counter-spin; each normal hit on the owner may send bolts back.
class SkillFanJiLuoXuan : public Skill {
public:
    SkillFanJiLuoXuan(QOR_SKILL_PARAMS);
    int onOwnerDamaged(int damage) override;

private:
    float m_chance;
    int m_pattern;
    float m_damage;
};

class BulletFanJiLuoXuan : public Bullet {
public:
    BulletFanJiLuoXuan(int srcSide, int srcSlot, int dstSide, int dstSlot, int flightTicks, float damage);
    void launch() override;
    void hit() override;
    uint64_t hashState(uint64_t h) const override;

    float damage;
};

// Skill 2: life drain for every living hero of the own side.
class SkillHeiAnShiJian : public Skill {
public:
    SkillHeiAnShiJian(QOR_SKILL_PARAMS);
    void cast() override;
    AutoBattleAction* proposeAction() override;

private:
    float m_drain;
    int m_frames;
};

// Skill 3: the owner transforms: more HP, defence and attack speed while its cooldown stands.
class SkillHuaLang : public Skill {
public:
    SkillHuaLang(QOR_SKILL_PARAMS);
    void cast() override;
    AutoBattleAction* proposeAction() override;

private:
    float m_A, m_B, m_C, m_D, m_E;
    int m_frames;
};

// Skill 4: a hammer at one enemy, a random damage and a random whole-second stun.
class SkillHunLuanZhiChui : public Skill {
public:
    SkillHunLuanZhiChui(QOR_SKILL_PARAMS);
    bool isTargetValid() override;
    void cast() override;
    AutoBattleAction* proposeAction() override;
    AutoBattleAction* proposeCounter(BattleCommand* command) override;

private:
    float m_A, m_B, m_C, m_D;
};

class BulletHunLuanZhiChui : public Bullet {
public:
    BulletHunLuanZhiChui(int srcSide, int srcSlot, int dstSide, int dstSlot, int flightTicks, float damage,
                         int stunFrames);
    void launch() override;
    void hit() override;
    uint64_t hashState(uint64_t h) const override;

    float damage;
    int stunFrames;
};

// Skill 5: the owner is reborn with a share of its HP if it dies within the blessing.
class SkillChongShengJiaHu : public Skill {
public:
    SkillChongShengJiaHu(QOR_SKILL_PARAMS);
    void cast() override;
    AutoBattleAction* proposeAction() override;

private:
    int m_frames;
    float m_fraction;
};
