#pragma once
#include "battle/Bullet.h"
#include "Skill.h"

// Skill 51: ice and fire on the three enemy cells in front of the caster.
class SkillBingHuoJiaoJia : public Skill {
public:
    SkillBingHuoJiaoJia(QOR_SKILL_PARAMS);
    void cast() override;
    AutoBattleAction* proposeAction() override;

private:
    float m_damage;
    float m_weakness;
    int m_weaknessFrames;
};

// Neither reflected nor lost when its target moves away.
class BulletBingHuoJiaoJia : public Bullet {
public:
    BulletBingHuoJiaoJia(int srcSide, int srcSlot, int dstSide, int dstSlot, int flightTicks, float damage,
                         float weaknessValue, int weaknessFrames);
    void hit() override;
    uint64_t hashState(uint64_t h) const override;

    float damage;
    float weaknessValue;
    int weaknessFrames;
};

// Skill 52: the ancient seal on one enemy; the auto battle's answer to enemy casts.
class SkillShangGuFengYin : public Skill {
public:
    SkillShangGuFengYin(QOR_SKILL_PARAMS);
    bool isTargetValid() override;
    void cast() override;
    AutoBattleAction* proposeCounter(BattleCommand* command) override;

private:
    float m_sealValue;
    int m_sealFrames;
};

class BulletShangGuFengYin : public Bullet {
public:
    BulletShangGuFengYin(int srcSide, int srcSlot, int dstSide, int dstSlot, int flightTicks, int sealFrames,
                         float sealValue);
    void hit() override;
    uint64_t hashState(uint64_t h) const override;

    int sealFrames;
    float sealValue;
};

// Skill 53: its numbers only; it acts through the base skill alone.
class SkillZhiLiaoFangHu : public Skill {
public:
    SkillZhiLiaoFangHu(QOR_SKILL_PARAMS);
    void cast() override {}

private:
    [[maybe_unused]] float m_A;
};

// Skill 54: likewise.
class SkillGuoZai : public Skill {
public:
    SkillGuoZai(QOR_SKILL_PARAMS);
    void cast() override {}

private:
    [[maybe_unused]] int m_A;
    [[maybe_unused]] float m_B, m_C, m_D;
};

// Skill 55: the guardian angel over the whole own side.
class SkillShouHuTianShi : public Skill {
public:
    SkillShouHuTianShi(QOR_SKILL_PARAMS);
    void cast() override;
    AutoBattleAction* proposeAction() override;

private:
    float m_regeneration;
    int m_guardFrames;
};
