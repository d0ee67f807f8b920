#pragma once
#include <cstdint>
#include <vector>

#include "battle/BattleSetup.h"
#include "cocos2d.h"

class Skill;
class Buff;
class Status;
class Weapon;

// The battle model of one hero card (and of one empty cell: hero id below 1, never alive).
// Skills, buffs, bullets and bosses act on heroes only through its operations.
class Hero : public cocos2d::CCObject {
public:
    enum State { kIdle = 0, kInactive = 1, kDead = 2, kCasting = 3, kMoving = 4, kReviving = 5 };

    Hero(int side, int index, cocos2d::CCNode* layer, const HeroBattleInfo& info, int startReviving);
    ~Hero() override;

    void update(float dt) override;
    virtual void setHp(int hp);
    virtual bool isVirtual() const { return false; }
    virtual void normalAttack() {}
    virtual void markAsTarget() { m_targetMarked = true; }
    virtual void unmarkAsTarget() { m_targetMarked = false; }
    virtual void advanceAttackTimer(float dt);

    // Identity and place.
    int getSide() const { return m_side; }
    int getSlot() const { return m_slot; }
    int getRow() const { return m_row; }
    int getCol() const { return m_col; }
    int getCellId() const { return m_cellId; }
    int getObjectId() const { return m_objectId; }
    int getHeroId() const { return m_heroId; }
    int getLevel() const { return m_level; }
    int getSkillId() const { return m_info.skill.skillId; }
    int getWeaponId() const { return m_weaponId; }
    int getState() const { return m_state; }
    bool isEmpty() const { return m_heroId < 1; }
    bool isReplacement() const { return m_replacement; }
    int getEntryFrame() const { return m_entryFrame; }
    Skill* getSkill() const { return m_skills.empty() ? nullptr : m_skills.front(); }
    const HeroBattleInfo& getBattleInfo() const { return m_info; }
    void getBattleInfo(HeroBattleInfo& out) const { out = m_info; }
    void getOriginalBattleInfo(HeroBattleInfo& out) const { out = m_originalInfo; }

    // Placement.
    void setGridPosition(int row, int col, bool setCellId);
    void setSlot(int slot);
    void setSlotIndex(int slot);
    void moveToSlot(int slot);

    // HP and numbers.
    int getHp() const;
    int getMaxHp() const;
    float getHpRatio() const;
    float getAttackTimer() const { return m_attackTimer; }
    float getCooldownProgress() const { return m_cooldownProgress; }
    float getSkillCost() const;

    // State tests.
    bool isAlive();
    bool isDead() const { return m_state == kDead; }
    bool isInactive() const { return m_state == kInactive; }
    bool isMoving() const { return m_state == kMoving; }
    bool isIdleOrCasting() const { return m_state == kIdle || m_state == kCasting; }
    bool canAct() const { return m_state == kIdle && countBuffs(31) == 0; }
    bool isSelectable() const { return m_selectable && !hasImmunityBuff(); }
    bool isTargetable() const { return m_targetable; }
    void setTargetable(bool v) { m_targetable = v; }
    void setSelectable(bool v) { m_selectable = v; }
    bool isCastBlocked() const { return countBuffs(31) > 0 || countBuffs(37) > 0; }
    bool isMarkedAsTarget() const { return m_targetMarked; }
    bool canCastNow();

    // Buffs; the hero owns what it admits.
    void addBuff(Buff* buff);
    int countBuffs(int type) const;
    bool hasImmunityBuff() const { return countBuffs(28) > 0; }
    bool hasReflectBuff() const { return countBuffs(18) > 0; }
    bool hasUndyingBuff() const { return !m_undyingDisabled && countBuffs(21) > 0; }

    // Skill flow and the start of the fight.
    void startCast();
    void releaseCast();
    void notifySkillCast(Skill* skill);
    void notifyNeighbourEntered(int side, int slot);
    void cancelTargetSelection() { m_awaitingTarget = false; }
    void applyPassiveSkills(int flag);
    void applyWeaponBonus();
    void randomizeAttackTimer();
    void prepareForBattle();

    // Mixes everything that decides the battle into the battle state's hash.
    uint64_t hashState(uint64_t h) const;

protected:
    Hero();
    void die();
    void updateCasting();
    void updateMoving();
    void resetActionTimers();

    HeroBattleInfo m_info;
    HeroBattleInfo m_originalInfo;
    int m_camp = 0;
    int m_type = 0;
    int m_level = 0;
    int m_heroId = 0;
    float m_baseMaxHp = 0;
    float m_hp = 0;
    float m_baseAttack = 0;
    float m_baseDefence = 0;
    float m_baseHit = 0;
    float m_baseCrit = 0;
    float m_critDamage = 0;
    bool m_targetable = true;
    bool m_selectable = true;
    float m_damageTakenRate = 0;
    int m_entryFrame = 0;
    float m_baseAttackRate = 0;
    float m_castStep = 1;
    float m_reviveStep = 0;
    float m_actionProgress = 0;
    float m_attackTimer = 0;
    float m_attackAnimStart = 0;
    float m_attackAnimLength = 0;
    int m_weaponId = 0;
    int m_attackStyle = 1;
    float m_cooldownStep = 0;
    float m_cooldownProgress = 1;
    bool m_undyingDisabled = false;
    bool m_targetMarked = false;
    bool m_awaitingTarget = false;
    int m_side = 0;
    int m_slot = -1;
    int m_row = -1;
    int m_col = -1;
    bool m_replacement = false;
    int m_cellId = -1;
    int m_objectId = 0;
    int m_lastAttacker = -1;
    int m_state = kIdle;
    std::vector<Skill*> m_skills;
    std::vector<Buff*> m_buffs;
    std::vector<Status*> m_statuses;
    Weapon* m_weapon = nullptr;
};
