#pragma once
#include "battle/Bullet.h"
#include "Skill.h"

// Skill 6: the whole enemy row takes damage and a stun, a moment after the cast.
class SkillHuiMie : public Skill {
public:
    SkillHuiMie(QOR_SKILL_PARAMS);
    void cast() override;
    AutoBattleAction* proposeAction() override;

private:
    int m_damage;
    int m_stunFrames;
};

// The delay of skill 6: it hits on its second update.
class BulletHuiMie : public Bullet {
public:
    BulletHuiMie(int enemySide, int countdown, float damage, int stunFrames);
    void update(float dt) override;
    void hit() override;
    uint64_t hashState(uint64_t h) const override;

    int enemySide;
    float damage;
    int stunFrames;
    int countdown;
};

// Skill 7: a passive blow with each critical hit on the enemy in front.
class SkillZhongJi : public Skill {
public:
    SkillZhongJi(QOR_SKILL_PARAMS);
    void onOwnerAttack(int damage, int kind) override;

private:
    float m_damage;
    int m_stunFrames;
};

// Skill 8: frost that slows the enemies in front and strips their beneficial effects.
class SkillShiHuaNingShi : public Skill {
public:
    SkillShiHuaNingShi(QOR_SKILL_PARAMS);
    void cast() override;
    AutoBattleAction* proposeAction() override;

private:
    int m_pattern;
    float m_slow;
    int m_frames;
};

class BulletShiHuaNingShi : public Bullet {
public:
    BulletShiHuaNingShi(int srcSide, int srcSlot, int dstSide, int dstSlot, int flightTicks, float slow,
                        int frames);
    void hit() override;
    uint64_t hashState(uint64_t h) const override;

    float slow;
    int frames;
};

// Skill 9: freezes the neighbourhood of the owner on both sides, the owner itself spared.
class SkillShiJianJieJie : public Skill {
public:
    SkillShiJianJieJie(QOR_SKILL_PARAMS);
    void cast() override;
    AutoBattleAction* proposeAction() override;

private:
    int m_frames;
};

// Skill 10: a raid on one enemy that steals part of its attack.
class SkillTuXi : public Skill {
public:
    SkillTuXi(QOR_SKILL_PARAMS);
    bool isTargetValid() override;
    void cast() override;
    AutoBattleAction* proposeAction() override;

private:
    float m_damage;
    float m_steal;
    int m_frames;
};

class BulletTuXi : public Bullet {
public:
    BulletTuXi(int srcSide, int srcSlot, int dstSide, int dstSlot, int flightTicks, float damage, float steal,
               int frames);
    void launch() override;
    void hit() override;
    uint64_t hashState(uint64_t h) const override;

    float damage;
    float steal;
    int frames;
};
