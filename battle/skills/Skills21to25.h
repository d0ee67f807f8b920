#pragma once
#include "battle/Bullet.h"
#include "Skill.h"

// Skill 21: frost armour on an own hero; each hit on it chills the enemy in front.
class SkillShuangDongHuJia : public Skill {
public:
    SkillShuangDongHuJia(QOR_SKILL_PARAMS);
    bool isTargetValid() override;
    void cast() override;
    AutoBattleAction* proposeAction() override;

private:
    int m_frames;
    float m_defence;
    float m_chill;
    int m_chillFrames;
};

// Skill 22: the owner and its neighbours strike the enemy commander for a while.
class SkillHeiAnZhiMen : public Skill {
public:
    SkillHeiAnZhiMen(QOR_SKILL_PARAMS);
    void cast() override;
    AutoBattleAction* proposeAction() override;

private:
    int m_frames;
};

// Skill 23: a passive that quickens the owner's two neighbours for as long as it stands.
class SkillShenXingTaiBao : public Skill {
public:
    SkillShenXingTaiBao(QOR_SKILL_PARAMS);
    void applyPassive(int phase) override;
    void onHeroEnter(int side, int slot) override;

private:
    float m_bonus;
};

// Skill 24: an execution blade: a weakened target loses its HP up to the maximum at once.
class SkillTaoTaiZhiRen : public Skill {
public:
    SkillTaoTaiZhiRen(QOR_SKILL_PARAMS);
    bool isTargetValid() override;
    void cast() override;
    AutoBattleAction* proposeAction() override;

private:
    float m_min;
    float m_threshold;
    float m_max;
};

class BulletTaoTaiZhiRen : public Bullet {
public:
    BulletTaoTaiZhiRen(int srcSide, int srcSlot, int dstSide, int dstSlot, int flightTicks, float minDamage,
                       float threshold, float maxDamage);
    void launch() override;
    void hit() override;
    uint64_t hashState(uint64_t h) const override;

    float minDamage;
    float threshold;
    float maxDamage;
};

// Skill 25: the owner and its target exchange HP ratios; an enemy loses no more than the cap.
class SkillLingHunGeDuan : public Skill {
public:
    SkillLingHunGeDuan(QOR_SKILL_PARAMS);
    bool isTargetValid() override;
    void cast() override;
    AutoBattleAction* proposeAction() override;

private:
    int m_reach;
    float m_floor;
    float m_cap;
};
