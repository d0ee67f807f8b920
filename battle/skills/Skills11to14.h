#pragma once
#include "battle/Bullet.h"
#include "Skill.h"

// Skill 11: a venom bolt at one enemy: poison and a slow.
class SkillFuSheTuJi : public Skill {
public:
    SkillFuSheTuJi(QOR_SKILL_PARAMS);
    bool isTargetValid() override;
    void cast() override;
    AutoBattleAction* proposeAction() override;

private:
    float m_slow;
    float m_poison;
    int m_frames;
};

class BulletFuSheTuJi : public Bullet {
public:
    BulletFuSheTuJi(int srcSide, int srcSlot, int dstSide, int dstSlot, int flightTicks, float slow, float poison,
                    int frames);
    void launch() override;
    void hit() override;
    uint64_t hashState(uint64_t h) const override;

    float slow;
    float poison;
    int frames;
};

// Skill 12: a toxic star whose poison never takes the last HP.
class SkillJuDuXinXing : public Skill {
public:
    SkillJuDuXinXing(QOR_SKILL_PARAMS);
    void cast() override;
    AutoBattleAction* proposeAction() override;

private:
    int m_pattern;
    float m_damage;
    int m_frames;
};

class BulletJuDuXinXing : public Bullet {
public:
    BulletJuDuXinXing(int srcSide, int srcSlot, int dstSide, int dstSlot, int flightTicks, float damage,
                      int frames);
    void hit() override;
    uint64_t hashState(uint64_t h) const override;

    float damage;
    int frames;
};

// Skill 14: the owner's blood frenzy: attack and life drain.
class SkillJiDuJiKe : public Skill {
public:
    SkillJiDuJiKe(QOR_SKILL_PARAMS);
    void cast() override;
    AutoBattleAction* proposeAction() override;

private:
    float m_attack;
    float m_drain;
    int m_frames;
};
