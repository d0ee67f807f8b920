#pragma once
#include "battle/Bullet.h"
#include "battle/buffs/Buff.h"
#include "Skill.h"

// Skill 26: mana burn: the target's casts cost more and burn it.
class SkillFaLiRanShao : public Skill {
public:
    SkillFaLiRanShao(QOR_SKILL_PARAMS);
    bool isTargetValid() override;
    void cast() override;
    AutoBattleAction* proposeAction() override;

private:
    int m_frames;
    float m_burn;
};

class BulletFaLiRanShao : public Bullet {
public:
    BulletFaLiRanShao(int srcSide, int srcSlot, int dstSide, int dstSlot, int flightTicks, int debuffFrames,
                      float burn);
    void hit() override;
    uint64_t hashState(uint64_t h) const override;

    int debuffFrames;
    float burn;
};

// Skill 27: burial rite: a hero that cannot die for a while.
class SkillBoZang : public Skill {
public:
    SkillBoZang(QOR_SKILL_PARAMS);
    bool isTargetValid() override;
    void cast() override;
    AutoBattleAction* proposeAction() override;

private:
    int m_frames;
};

// Skill 28: a passive aura that burns the three enemies in front once a second.
class SkillJieXinGuangHuan : public Skill {
public:
    SkillJieXinGuangHuan(QOR_SKILL_PARAMS);
    void applyPassive(int phase) override;
    void update(float dt) override;
    uint64_t hashState(uint64_t h) const override;

private:
    float m_share;
    float m_cap;
    int m_counter = 0;
};

class BulletJieXinGuangHuan : public Bullet {
public:
    BulletJieXinGuangHuan(int srcSide, int srcSlot, int dstSide, int dstSlot, int flightTicks, float share,
                          float cap);
    void hit() override;
    uint64_t hashState(uint64_t h) const override;

    float share;
    float cap;
};

// Buff 45: the holder loses the value's share of its maximum HP once a second.
class DebuffJieXinGuangHuan : public Buff {
public:
    using Buff::Buff;
    void tick(float dt) override;
    uint64_t hashState(uint64_t h) const override;

    int counter = 0;
};

// Skill 29: death scythe: a stun that ends in a blow by the missing HP.
class SkillSiShenLianDao : public Skill {
public:
    SkillSiShenLianDao(QOR_SKILL_PARAMS);
    bool isTargetValid() override;
    void cast() override;
    AutoBattleAction* proposeAction() override;
    AutoBattleAction* proposeCounter(BattleCommand* command) override;

private:
    int m_stunFrames;
    float m_share;
    float m_cap;
};

class BulletSiShenLianDao : public Bullet {
public:
    BulletSiShenLianDao(int srcSide, int srcSlot, int dstSide, int dstSlot, int flightTicks, int stunFrames,
                        float share, float cap);
    void launch() override;
    void hit() override;
    uint64_t hashState(uint64_t h) const override;

    int stunFrames;
    float share;
    float cap;
};

// Buff 32: when the stun runs out, the holder takes its value's share of its missing HP, up to
// value2, from the credited hero.
class DebuffStunSiShenLianDao : public Buff {
public:
    using Buff::Buff;
    void tick(float dt) override;
};

// Skill 30: devour: damage that heals the caster by as much.
class SkillShiNao : public Skill {
public:
    SkillShiNao(QOR_SKILL_PARAMS);
    bool isTargetValid() override;
    void cast() override;
    AutoBattleAction* proposeAction() override;

private:
    int m_damage;
};
