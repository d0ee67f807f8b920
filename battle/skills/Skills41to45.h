#pragma once
#include "battle/Bullet.h"
#include "Skill.h"

// Skill 41: a passive blade that may silence the enemy in front on a hit.
class SkillJingHuaZhiRen : public Skill {
public:
    SkillJingHuaZhiRen(QOR_SKILL_PARAMS);
    void onOwnerAttack(int damage, int kind) override;

private:
    float m_chance;
    int m_frames;
};

// Skill 42: blade storm: channelled, the caster untouchable, the three in front cut once a second.
class SkillJianRenFengBao : public Skill {
public:
    SkillJianRenFengBao(QOR_SKILL_PARAMS);
    void update(float dt) override;
    void cast() override;
    AutoBattleAction* proposeAction() override;
    uint64_t hashState(uint64_t h) const override;

private:
    int m_damage;
    int m_channelFrames;
    int m_counter = 0;
};

// Skill 43: a sleep dart.
class SkillYouBu : public Skill {
public:
    SkillYouBu(QOR_SKILL_PARAMS);
    bool isTargetValid() override;
    void cast() override;
    AutoBattleAction* proposeAction() override;

private:
    int m_frames;
};

class BulletYouBu : public Bullet {
public:
    BulletYouBu(int srcSide, int srcSlot, int dstSide, int dstSlot, int flightTicks, int sleepFrames);
    void launch() override;
    void hit() override;
    uint64_t hashState(uint64_t h) const override;

    int sleepFrames;
};

// Skill 44: eclipse: channelled strikes on the enemies in front.
class SkillYueShi : public Skill {
public:
    SkillYueShi(QOR_SKILL_PARAMS);
    void update(float dt) override;
    void cast() override;
    AutoBattleAction* proposeAction() override;
    uint64_t hashState(uint64_t h) const override;

    // Frames between two strikes; -1 when the first strike is the only one.
    int getInterval() const { return m_interval; }

private:
    void strike();

    int m_channelFrames;
    int m_strikes;
    int m_damage;
    int m_counter = 0;
    int m_interval;
};

class BulletYueShi : public Bullet {
public:
    BulletYueShi(int srcSide, int srcSlot, int dstSide, int dstSlot, int flightTicks, float damage);
    void launch() override;
    void hit() override;
    uint64_t hashState(uint64_t h) const override;

    float damage;
};

// Skill 45: shadow swap with an own hero; the auto battle's dodge of an incoming bullet.
class SkillYiXingHuanWei : public Skill {
public:
    SkillYiXingHuanWei(QOR_SKILL_PARAMS);
    bool isTargetValid() override;
    void cast() override;
    AutoBattleAction* proposeAction() override;
    AutoBattleAction* proposeDefence(Bullet* bullet) override;
};
