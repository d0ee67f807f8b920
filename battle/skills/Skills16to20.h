#pragma once
#include "battle/Bullet.h"
#include "Skill.h"

// Skill 16: judgement by the enemies' mana cost; a kill returns mana to the caster's commander.
class SkillShenZhiZhiShi : public Skill {
public:
    SkillShenZhiZhiShi(QOR_SKILL_PARAMS);
    void cast() override;
    AutoBattleAction* proposeAction() override;

private:
    int m_pattern;
    float m_factor;
    float m_reward;
};

class BulletShenZhiZhiShi : public Bullet {
public:
    BulletShenZhiZhiShi(int srcSide, int srcSlot, int dstSide, int dstSlot, int flightTicks, float factor,
                        float manaReward);
    void hit() override;
    uint64_t hashState(uint64_t h) const override;

    float factor;
    float manaReward;
};

// Skill 17: a passive flame bolt at a random enemy with each critical hit.
class SkillHuoYanFeiXing : public Skill {
public:
    SkillHuoYanFeiXing(QOR_SKILL_PARAMS);
    void onOwnerAttack(int damage, int kind) override;

private:
    float m_burn;
    int m_frames;
};

class BulletHuoYanFeiXing : public Bullet {
public:
    BulletHuoYanFeiXing(int srcSide, int srcSlot, int dstSide, int dstSlot, int flightTicks, float burn,
                        int frames);
    void launch() override;
    void hit() override;
    uint64_t hashState(uint64_t h) const override;

    float burn;
    int frames;
};

// Skill 18: a channel that drains the weakest enemy every 30 frames and heals the owner.
class SkillShengMingJiQu : public Skill {
public:
    SkillShengMingJiQu(QOR_SKILL_PARAMS);
    void cast() override;
    void update(float dt) override;
    AutoBattleAction* proposeAction() override;
    uint64_t hashState(uint64_t h) const override;

private:
    int m_damage;
    int m_channelFrames;
    int m_counter = 0;
    int m_drainSide = -1;
    int m_drainSlot = -1;
};

// Skill 19: wandering bolts that hop between enemies and come home with life.
class SkillQuShiELing : public Skill {
public:
    SkillQuShiELing(QOR_SKILL_PARAMS);
    void cast() override;
    AutoBattleAction* proposeAction() override;

private:
    int m_bolts;
    int m_damage;
    int m_lifetime;
    float m_heal;
};

// Skill 20: an ultrasonic wave at the enemies in front.
class SkillChaoShengBoGongJi : public Skill {
public:
    SkillChaoShengBoGongJi(QOR_SKILL_PARAMS);
    void cast() override;
    AutoBattleAction* proposeAction() override;

private:
    int m_pattern;
    float m_damage;
};

class BulletChaoShengBoGongJi : public Bullet {
public:
    BulletChaoShengBoGongJi(int srcSide, int srcSlot, int dstSide, int dstSlot, int flightTicks, float damage);
    void hit() override;
    uint64_t hashState(uint64_t h) const override;

    float damage;
};
