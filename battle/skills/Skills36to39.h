#pragma once
#include "battle/Bullet.h"
#include "Skill.h"

// Skill 36: dragon tail: strike and stun straight ahead, and break an enemy cast there.
class SkillShenLongBaiWei : public Skill {
public:
    SkillShenLongBaiWei(QOR_SKILL_PARAMS);
    void cast() override;
    AutoBattleAction* proposeAction() override;
    AutoBattleAction* proposeCounter(BattleCommand* command) override;

private:
    int m_damage;
    int m_stunFrames;
};

class BulletShenLongBaiWei : public Bullet {
public:
    BulletShenLongBaiWei(int srcSide, int srcSlot, int dstSide, int dstSlot, int flightTicks, float damage,
                         int stunFrames);
    void hit() override;
    uint64_t hashState(uint64_t h) const override;

    float damage;
    int stunFrames;
};

// Skill 37: super nova: the caster freezes at a fixed HP and pulses at the enemies in front.
class SkillChaoJiXinXing : public Skill {
public:
    SkillChaoJiXinXing(QOR_SKILL_PARAMS);
    void cast() override;
    AutoBattleAction* proposeAction() override;

private:
    int m_fixedHp;
    int m_novaDamage;
    int m_novaFrames;
};

// The nova's pulse (fired by buff 24).
class BulletChaoJiXinXing : public Bullet {
public:
    BulletChaoJiXinXing(int srcSide, int srcSlot, int dstSide, int dstSlot, int flightTicks, float damage);
    void hit() override;
    uint64_t hashState(uint64_t h) const override;

    float damage;
};

// Skill 38: frees an own hero of its debuffs and strengthens it.
class SkillQiangGong : public Skill {
public:
    SkillQiangGong(QOR_SKILL_PARAMS);
    bool isTargetValid() override;
    void cast() override;
    AutoBattleAction* proposeAction() override;

private:
    float m_speed;
    float m_regeneration;
    int m_frames;
};

// Skill 39: a channelled barrage of rockets.
class SkillHuoJianDanMu : public Skill {
public:
    SkillHuoJianDanMu(QOR_SKILL_PARAMS);
    void update(float dt) override;
    void cast() override;
    AutoBattleAction* proposeAction() override;
    uint64_t hashState(uint64_t h) const override;

    // Frames between two rockets; -1 when the first rocket is the only one.
    int getInterval() const { return m_interval; }

private:
    void fire();

    int m_channelFrames;
    int m_rockets;
    int m_aim;
    int m_damage;
    int m_counter = 0;
    int m_interval;
};

class BulletHuoJianDanMu : public Bullet {
public:
    BulletHuoJianDanMu(int srcSide, int srcSlot, int dstSide, int dstSlot, int flightTicks, float damage);
    void launch() override;
    void hit() override;
    uint64_t hashState(uint64_t h) const override;

    float damage;

private:
    int m_rocket = 0;  // the view's rocket, 0 without a view
};
