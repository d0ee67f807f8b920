#pragma once
#include <cstdint>

#include "SkillLevelInfo.h"
#include "cocos2d_base.h"

class Bullet;
class Hero;

// The constructor arguments of every skill class, in the factory's order, and their pass-on.
#define QOR_SKILL_PARAMS                                                                                \
    int skillId, int level, float cost, float cooldown, float castTime, float A, float B, float C, float D, \
        float E, float F, float G, int side, int slot, int type
#define QOR_SKILL_ARGS skillId, level, cost, cooldown, castTime, A, B, C, D, E, F, G, side, slot, type
class AutoBattleAction;
struct BattleCommand;

// A hero's special power. The base answers every hook with its default; the skill classes,
// built by the factory from the skill id, override what they use.
class Skill : public cocos2d::CCObject {
public:
    Skill(int skillId, int level, float cost, float cooldown, float castTime, float A, float B, float C,
          float D, float E, float F, float G, int side, int slot, int type);

    // The class of the id, or null (every id until its skill class exists).
    static Skill* createSkill(int skillId, int level, float cost, float cooldown, float castTime, float A,
                              float B, float C, float D, float E, float F, float G, int side, int slot,
                              int type);
    static Skill* createSkill(const SkillLevelInfo& info);
    // Tests and tools put their own skills in place of the table's; null restores the table.
    using Factory = Skill* (*)(const SkillLevelInfo& info);
    static void setFactory(Factory factory);
    static void loadLevelData(SkillLevelInfo& out, int skillId, int level);
    // The card text of a skill with its numbers, a new array the caller deletes.
    static char* getDescription(int skillId, int level, float cost, float cooldown, float castTime, float A,
                                float B, float C, float D, float E, float F, float G);

    bool isActive() const { return m_type == 1; }
    float getManaCost() const { return m_type == 1 ? m_cost : 0; }
    int getTargetMode() const { return m_targetMode; }
    void setOwnerSlot(int slot) { m_ownerSlot = slot; }
    int getOwnerSide() const { return m_ownerSide; }
    int getOwnerSlot() const { return m_ownerSlot; }
    int getTargetSide() const { return m_targetSide; }
    int getTargetSlot() const { return m_targetSlot; }
    int getLevel() const { return m_level; }
    int getType() const { return m_type; }
    void payCost();

    // A frame of the skill. Most skills have nothing to do in one: this one marks the skill as
    // such, so that its hero calls it no more (Hero::updateSkills); a skill with work to do each
    // frame overrides it (and never calls it).
    void update(float dt) override {
        CC_UNUSED_PARAM(dt);
        m_idleEachFrame = true;
    }
    bool isIdleEachFrame() const { return m_idleEachFrame; }
    virtual void onCastBegin() {}
    virtual bool isTargetValid() { return true; }
    // With a view: the owner's card ends its cast display.
    virtual void onCastEnd();
    virtual void cast() {}
    virtual void onOwnerAttack(int damage, int kind) { CC_UNUSED_PARAM(damage), CC_UNUSED_PARAM(kind); }
    virtual void applyPassive(int phase) { CC_UNUSED_PARAM(phase); }
    virtual void onHeroEnter(int side, int slot) { CC_UNUSED_PARAM(side), CC_UNUSED_PARAM(slot); }
    virtual bool interceptDamage(int damage) { return CC_UNUSED_PARAM(damage), false; }
    virtual void onAnySkillCast(Skill* skill) { CC_UNUSED_PARAM(skill); }
    virtual int onOwnerDamaged(int damage) { return CC_UNUSED_PARAM(damage), 0; }
    virtual bool allowDeath() { return true; }
    virtual void setTarget(int side, int slot) {
        m_targetSide = side;
        m_targetSlot = slot;
    }
    virtual AutoBattleAction* proposeAction() { return nullptr; }
    virtual AutoBattleAction* proposeDefence(Bullet* bullet) { return CC_UNUSED_PARAM(bullet), nullptr; }
    // An answer to an enemy command; a skill that answers may mark it (parameter 5) so that no
    // other hero of the side answers it too.
    virtual AutoBattleAction* proposeCounter(BattleCommand* command) {
        return CC_UNUSED_PARAM(command), nullptr;
    }

    // Mixes what the skill keeps between frames (counters, histories) into the battle's hash.
    virtual uint64_t hashState(uint64_t h) const { return h; }

protected:
    // The hero at the owner cell (null outside a battle or on an empty cell).
    Hero* owner() const;
    int enemySide() const { return 1 - m_ownerSide; }
    // The owner exists and its skill is ready: the condition of every proposal.
    bool ownerReady() const;
    // A passive that works without a cast of its own says in the battle log that it took effect.
    void logPassive() const;
    // A hero stands at the target cell and is alive (the target test of the aimed skills).
    bool isTargetAlive() const;
    // A cast of the owner at a cell ((-1, -1) for none), kind 0, parameter 4 -1, the rest 0.
    AutoBattleAction* propose(int side, int slot, float priority) const;

    float m_cost;
    int m_cooldownFrames;
    int m_level;
    int m_ownerSide;
    int m_ownerSlot;
    int m_targetSide = -1;
    int m_targetSlot = -1;
    int m_castFrames;
    int m_targetMode = 0;
    int m_spare = 0;
    int m_type;

private:
    bool m_idleEachFrame = false;
};
