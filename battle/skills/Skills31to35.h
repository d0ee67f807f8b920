#pragma once
#include "battle/Bullet.h"
#include "Skill.h"

// Skill 31: a passive that answers every enemy cast with a dodge bonus (gained once).
class SkillLiangJiFanZhuan : public Skill {
public:
    SkillLiangJiFanZhuan(QOR_SKILL_PARAMS);
    void applyPassive(int phase) override;
    void onAnySkillCast(Skill* skill) override;

private:
    float m_bonus;
};

// Skill 32: ghost ship: damage and stun on the three enemies in front, speed to the own ones.
class SkillYouLingChuan : public Skill {
public:
    SkillYouLingChuan(QOR_SKILL_PARAMS);
    void cast() override;
    AutoBattleAction* proposeAction() override;

private:
    float m_damage;
    int m_stunFrames;
    float m_bonus;
    int m_bonusFrames;
};

class BulletYouLingChuan : public Bullet {
public:
    BulletYouLingChuan(int srcSide, int srcSlot, int dstSide, int dstSlot, int flightTicks, float damage,
                       int stunFrames);
    void hit() override;
    uint64_t hashState(uint64_t h) const override;

    float damage;
    int stunFrames;
};

// Skill 33: chasm: stun, then damage, on the three enemies in front.
class SkillGouHe : public Skill {
public:
    SkillGouHe(QOR_SKILL_PARAMS);
    void cast() override;
    AutoBattleAction* proposeAction() override;

private:
    float m_damage;
    int m_stunFrames;
};

class BulletGouHe : public Bullet {
public:
    BulletGouHe(int srcSide, int srcSlot, int dstSide, int dstSlot, int flightTicks, float damage,
                int stunFrames);
    void hit() override;
    uint64_t hashState(uint64_t h) const override;

    float damage;
    int stunFrames;
};

// Skill 34: a shield that sends bullets back; the auto battle raises it only in defence.
class SkillDunFan : public Skill {
public:
    SkillDunFan(QOR_SKILL_PARAMS);
    void cast() override;
    AutoBattleAction* proposeDefence(Bullet* bullet) override;

private:
    int m_frames;
};

// Skill 35: a stacking curse hurled at a random enemy.
class SkillNianChouBiTi : public Skill {
public:
    SkillNianChouBiTi(QOR_SKILL_PARAMS);
    void cast() override;
    AutoBattleAction* proposeAction() override;

private:
    float m_value;
    float m_value2;
    int m_frames;
    float m_step;
    float m_step2;
    int m_limit;
};

class BulletNianChouBiTi : public Bullet {
public:
    BulletNianChouBiTi(int srcSide, int srcSlot, int dstSide, int dstSlot, int flightTicks, float value,
                       float value2, int curseFrames, float step, float step2, int limit);
    void launch() override;
    void hit() override;
    uint64_t hashState(uint64_t h) const override;

    float value;
    float value2;
    int curseFrames;
    float step;
    float step2;
    int limit;
};
