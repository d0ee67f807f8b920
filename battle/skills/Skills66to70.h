#pragma once
#include "battle/Bullet.h"
#include "Skill.h"

// Skill 66: primal roar, a siege stance and a blow at the enemy in front.
class SkillYuanShiPaoXiao : public Skill {
public:
    SkillYuanShiPaoXiao(QOR_SKILL_PARAMS);
    void cast() override;
    AutoBattleAction* proposeAction() override;

private:
    int m_damage;
    float m_weakness;
    int m_frames;
};

// Neither reflected nor lost when its target moves away.
class BulletYuanShiPaoXiao : public Bullet {
public:
    BulletYuanShiPaoXiao(int srcSide, int srcSlot, int dstSide, int dstSlot, int flightTicks, int damage,
                         float weaknessValue, int weaknessFrames);
    void hit() override;
    uint64_t hashState(uint64_t h) const override;

    int damage;
    float weaknessValue;
    int weaknessFrames;
};

// Skill 67: heaven and earth exchange, both sides reshuffled (a boss side never).
class SkillTianDiDuiHuan : public Skill {
public:
    SkillTianDiDuiHuan(QOR_SKILL_PARAMS);
    void cast() override;
    AutoBattleAction* proposeAction() override;
};

// Skill 68: readjustment, a hero swaps with a random living neighbour of its side.
class SkillChongXinTiaoZheng : public Skill {
public:
    SkillChongXinTiaoZheng(QOR_SKILL_PARAMS);
    bool isTargetValid() override;
    void cast() override;
    AutoBattleAction* proposeAction() override;
    AutoBattleAction* proposeDefence(Bullet* bullet) override;
    AutoBattleAction* proposeCounter(BattleCommand* command) override;
};

// Skill 69: the escape trap cheats death once per cooldown by swapping with an ally.
class SkillTaoTuoXianJing : public Skill {
public:
    SkillTaoTuoXianJing(QOR_SKILL_PARAMS);
    void update(float dt) override;
    bool allowDeath() override;
    uint64_t hashState(uint64_t h) const override;

    int getCooldownCounter() const { return m_counter; }

private:
    int m_heal;
    int m_cooldown;
    int m_counter = 0;
};

// Skill 70: divine grace, an instant heal.
class SkillShenEnZhiChu : public Skill {
public:
    SkillShenEnZhiChu(QOR_SKILL_PARAMS);
    bool isTargetValid() override;
    void cast() override;
    AutoBattleAction* proposeAction() override;

private:
    float m_heal;
};
