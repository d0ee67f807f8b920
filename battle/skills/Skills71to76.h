#pragma once
#include "battle/Bullet.h"
#include "Skill.h"

// Skills 71 and 73: an aura on the owner's two neighbours, carried once however often they enter.
class SkillNeighbourAura : public Skill {
public:
    struct Types {
        int ownerStatus, neighbourBuff, neighbourStatus;
    };
    SkillNeighbourAura(QOR_SKILL_PARAMS, Types types);
    void applyPassive(int phase) override;
    void onHeroEnter(int side, int slot) override;

private:
    int m_bonus;
    Types m_types;
};

// Skill 71: armour reinforcement.
class SkillHuJiaQiangHua : public SkillNeighbourAura {
public:
    SkillHuJiaQiangHua(QOR_SKILL_PARAMS);
};

// Skill 73: blade reinforcement.
class SkillBingRenZengQiang : public SkillNeighbourAura {
public:
    SkillBingRenZengQiang(QOR_SKILL_PARAMS);
};

// Skills 72, 74 and 75: one buff and one status for a while on every living own hero.
class SkillSideWideBuff : public Skill {
public:
    struct Kind {
        int skillId, buffType, statusType, priorityBase;
        bool wholeBonus;  // the bonus truncated to an integer
    };
    SkillSideWideBuff(QOR_SKILL_PARAMS, Kind kind);
    void cast() override;
    AutoBattleAction* proposeAction() override;

private:
    float m_bonus;
    int m_frames;
    Kind m_kind;
};

// Skill 72: the assault order.
class SkillTuJiHaoLing : public SkillSideWideBuff {
public:
    SkillTuJiHaoLing(QOR_SKILL_PARAMS);
};

// Skill 74: the shield net.
class SkillJieWangWeiDun : public SkillSideWideBuff {
public:
    SkillJieWangWeiDun(QOR_SKILL_PARAMS);
};

// Skill 75: frenzy.
class SkillKuangReShanDong : public SkillSideWideBuff {
public:
    SkillKuangReShanDong(QOR_SKILL_PARAMS);
};

// Skill 76: heals both neighbours every period while the owner lives and speaks.
class SkillYinYuShu : public Skill {
public:
    SkillYinYuShu(QOR_SKILL_PARAMS);
    void applyPassive(int phase) override;
    void update(float dt) override;
    uint64_t hashState(uint64_t h) const override;

private:
    int m_period;
    int m_heal;
    int m_counter = 0;
};

class BulletYinYuShu : public Bullet {
public:
    BulletYinYuShu(int srcSide, int srcSlot, int dstSide, int dstSlot, int flightTicks, float heal);
    void launch() override;
    void hit() override;
    uint64_t hashState(uint64_t h) const override;

    float heal;
};
