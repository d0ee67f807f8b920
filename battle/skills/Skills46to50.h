#pragma once
#include "battle/Bullet.h"
#include "Skill.h"

// Skill 46: frost domain: only its glow, no battle effect of its own.
class SkillJiHanLingYu : public Skill {
public:
    SkillJiHanLingYu(QOR_SKILL_PARAMS);
    void cast() override;

private:
    // Kept as the data gives them; no rule reads them.
    [[maybe_unused]] float m_A;
    [[maybe_unused]] float m_B;
};

// Skill 47: total silence on every living enemy; the auto battle's answer to enemy casts.
class SkillQuanLingYuJingMo : public Skill {
public:
    SkillQuanLingYuJingMo(QOR_SKILL_PARAMS);
    void cast() override;
    AutoBattleAction* proposeCounter(BattleCommand* command) override;

private:
    int m_frames;
};

class BulletQuanLingYuChenMo : public Bullet {
public:
    BulletQuanLingYuChenMo(int srcSide, int srcSlot, int dstSide, int dstSlot, int flightTicks,
                           int silenceFrames);
    void hit() override;
    uint64_t hashState(uint64_t h) const override;

    int silenceFrames;
};

// Skill 49: an annihilating slash at one enemy.
class SkillShenMieZhan : public Skill {
public:
    SkillShenMieZhan(QOR_SKILL_PARAMS);
    bool isTargetValid() override;
    void cast() override;
    AutoBattleAction* proposeAction() override;

private:
    float m_damage;
};

class BulletShenMieZhan : public Bullet {
public:
    BulletShenMieZhan(int srcSide, int srcSlot, int dstSide, int dstSlot, int flightTicks, float damage);
    void launch() override;
    void hit() override;
    uint64_t hashState(uint64_t h) const override;

    float damage;
};

// Skill 50: the caster gives its life for a strike straight ahead.
class SkillZiShaGongJi : public Skill {
public:
    SkillZiShaGongJi(QOR_SKILL_PARAMS);
    void cast() override;
    AutoBattleAction* proposeAction() override;

private:
    int m_damage;
};

class BulletZiShaGongJi : public Bullet {
public:
    BulletZiShaGongJi(int srcSide, int srcSlot, int dstSide, int dstSlot, int flightTicks, float damage);
    void launch() override;
    void hit() override;
    uint64_t hashState(uint64_t h) const override;

    float damage;
};
