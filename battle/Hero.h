#pragma once
#include <cstdint>
#include <functional>
#include <type_traits>
#include <vector>

#include "battle/BattleSetup.h"
#include "cocos2d_base.h"
#include "gamedata/ServerReply.h"

class Skill;
class Buff;
class Status;
class Weapon;
class Bullet;
class HeroView;
class AutoBattleAction;
struct BattleCommand;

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
    virtual void normalAttack();
    virtual void takeNormalDamage(int result[2]);
    virtual void takeSkillDamage(int damage, int attackerId, bool ignoreRate);
    virtual void heal(int amount);
    virtual void markAsTarget();
    virtual void unmarkAsTarget();
    virtual void addBuff(Buff* buff, bool replace);
    virtual void addStatus(Status* status, bool replace);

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
    int getAttackStyle() const { return m_attackStyle; }
    int getState() const { return m_state; }
    int getLastAttacker() const { return m_lastAttacker; }
    bool isEmpty() const { return m_heroId < 1; }
    bool isReplacement() const { return m_replacement; }
    int getEntryFrame() const { return m_entryFrame; }
    HeroView* getSprite() const { return m_view; }
    Skill* getSkill() const { return m_skills.empty() ? nullptr : m_skills.front(); }
    Weapon* getWeapon() const { return m_weapon; }
    const HeroBattleInfo& getBattleInfo() const { return m_info; }
    void getBattleInfo(HeroBattleInfo& out) const { out = m_info; }
    void getOriginalBattleInfo(HeroBattleInfo& out) const { out = m_originalInfo; }

    // Placement.
    void setGridPosition(int row, int col, bool setCellId);
    void setSlot(int slot);
    void setSlotIndex(int slot);
    void moveToSlot(int slot);

    // HP.
    int getHp() const;
    int getMaxHp() const;
    int getBaseMaxHp() const { return ServerReply::heldInt(m_baseMaxHp); }
    float getHpRatio() const;
    void setFixedHp(int hp);
    void setUseFixedMaxHp(bool on) { m_fixedMaxHpOn = on; }
    bool hasFixedMaxHp() const { return m_fixedMaxHpOn; }
    void addMaxHp(int delta);

    // Numbers with the buffs summed in.
    float getAttack() const;
    float getDefense() const;
    float getHitRate() const;
    float getDodgeRate() const;
    float getCritRate() const;
    float getCritDamage() const;
    float getAttackRate() const { return m_buffs.empty() ? m_baseAttackRate : attackRateWithBuffs(); }
    float getBaseAttackRate() const { return m_baseAttackRate; }
    float getNormalDamageRate() const;
    float getSkillCost() const;
    float getAttackAnimLength() const { return m_attackAnimLength; }
    float getAttackAnimStart() const { return m_attackAnimStart; }
    float getDamageTakenRate() const { return m_damageTakenRate; }
    float getAttackTimer() const { return m_attackTimer; }
    float getActionProgress() const { return m_actionProgress; }
    float getCooldownProgress() const { return m_cooldownProgress; }
    void addAttack(int delta);
    void addDefense(int delta);
    void scaleAttackRate(float x);
    void reduceDamageTaken(float x);

    // Flags.
    bool isTargetable() const { return m_targetable; }
    void setTargetable(bool v) { m_targetable = v; }
    bool isSelectable() const { return m_selectable && !hasImmunityBuff(); }
    void setSelectable(bool v) { m_selectable = v; }
    bool isLastHitCritical() const { return m_lastHitCritical; }
    void setLastHitCritical(bool v) { m_lastHitCritical = v; }
    bool isMarkedAsTarget() const { return m_targetMarked; }
    bool isAwaitingTarget() const { return m_awaitingTarget; }
    void disableUndying() { m_undyingDisabled = true; }
    bool isUndyingDisabled() const { return m_undyingDisabled; }

    // State tests. isAlive is the rules' test: under undying it puts a hero at HP 0 or below back
    // to 1. Views and touches ask looksAlive, which changes nothing.
    bool isAlive() {
        if (m_hp > 0) return !isOffField(m_state);
        return !isOffField(m_state) && keptByUndying();
    }
    bool looksAlive() const;
    bool isDead() const { return m_state == kDead; }
    bool isInactive() const { return m_state == kInactive; }
    bool isMoving() const { return m_state == kMoving; }
    bool isIdleOrCasting() const { return m_state == kIdle || m_state == kCasting; }
    bool canAct() const { return m_state == kIdle && countBuffs(31) == 0; }
    bool isSkillReady() { return m_cooldownProgress >= 1 && isAlive(); }
    bool canCastNow();
    // canCastNow for views and tutorial hooks: the same answer, and it changes nothing.
    bool looksReadyToCast() const;
    bool isShortOfManaOnly() const;
    bool isIncapacitated() const { return !m_buffs.empty() && hasIncapacitatingBuff(); }
    bool isCastBlocked() const { return countBuffs(31) > 0 || countBuffs(37) > 0; }

    // Buffs and statuses; the hero owns what it is handed. Most heroes carry none most of the
    // time: the counts and sums answer that without a walk.
    int countBuffs(int type) const { return m_buffs.empty() ? 0 : countBuffsOf(type); }
    int countStatuses(int type) const;
    int countBeneficialBuffs() const;
    int countCostUpBuffs() const { return countBuffs(54); }
    bool hasImmunityBuff() const { return countBuffs(28) > 0; }
    bool hasChannelBuff() const { return countBuffs(27) > 0; }
    bool hasFrostArmor() const { return countBuffs(22) > 0; }
    bool hasReflectBuff() const { return countBuffs(18) > 0; }
    bool hasUndyingBuff() const { return !m_undyingDisabled && countBuffs(21) > 0; }
    void getStatuses(std::vector<Status*>& out) const { out = m_statuses; }
    const std::vector<Buff*>& getBuffs() const { return m_buffs; }
    void removeBuffs();
    void removeDebuffs();
    void removeBuffsOfType(int type);
    void removeStatusesOfType(int type);
    void removeChannelBuffs() { removeBuffsOfType(27); }
    void removeBuffsFromSource(int objectId);
    void removeStatusesFromSource(int objectId);
    void clearEffects();

    // Skill flow.
    void setSkill(int skillId, int level, float cost, float cooldown, float castTime, float A, float B,
                  float C, float D, float E, float F, float G, int type);
    void requestCast();
    void startCast();
    void releaseCast();
    // The battle log's line of a cast: the cell, the skill id and the skill's class.
    // The battle log's line of a cast; a note ("as a passive") follows the skill.
    void logCast(const char* note = "") const;
    void cancelTargetSelection();
    void notifySkillCast(Skill* skill);
    void notifyNeighbourEntered(int side, int slot);
    void applyPassiveSkills(int phase);
    void applyWeaponBonus();
    AutoBattleAction* proposeAction();
    AutoBattleAction* proposeDefence(Bullet* bullet);
    AutoBattleAction* proposeCounter(BattleCommand* command);

    // The start of the fight and the second row.
    void randomizeAttackTimer();
    void prepareForBattle();
    void enterAsReplacement();

    // Mixes everything that decides the battle into the battle state's hash.
    virtual uint64_t hashState(uint64_t h) const;

protected:
    Hero();
    // States as bits, so that a frame tests a set of them in one go.
    static constexpr unsigned stateBit(int state) { return 1u << (static_cast<unsigned>(state) & 31u); }
    // Dead, sliding after a swap or reviving: not alive for the rules whatever the HP says.
    static constexpr unsigned kOffFieldStates = 1u << kDead | 1u << kMoving | 1u << kReviving;
    static constexpr bool isOffField(int state) { return (stateBit(state) & kOffFieldStates) != 0; }
    float attackRateWithBuffs(bool* incapacitated = nullptr) const;
    static bool incapacitates(const Buff* buff);
    bool hasIncapacitatingBuff() const;
    // A channel buff (type 27) or a buff that freezes the cooldown holds the skill's cooldown.
    bool isCooldownFrozen() const { return !m_buffs.empty() && hasCooldownFreezingBuff(); }
    bool hasCooldownFreezingBuff() const;  // inline where the frame asks it (HeroActions.cpp)
    // Under an undying buff a hero at HP 0 or below is put back to 1 and stays alive.
    bool keptByUndying() { return !m_buffs.empty() && keptByUndyingBuff(); }
    bool keptByUndyingBuff();
    int countBuffsOf(int type) const;
    float sumBuffsOf(int type) const;
    void die();
    bool mayDie();
    void tickBuffs(float dt);
    void tickStatuses();
    // Deletes the statuses that have ended.
    __attribute__((noinline)) void sweepStatuses();
    // The buffs' and statuses' frame, for a hero that carries any.
    void tickEffects(float dt);
    void updateSkills(float dt);
    // A frame with its buffs, statuses, skill frame, view or death test (update does the rest).
    __attribute__((noinline)) void fullFrame(float dt);
    // The step of the state the hero is in: the attack timer, the cast, the slide or revival.
    void stepState(float dt);
    // The attack timer of an idle hero, and its normal attack when the timer fills.
    void advanceAttackTimer(float dt);
    // The skills' own frame; it notes when the lone skill has nothing to do each frame.
    void updateSkillSteps(float dt);
    void updateCasting();
    // Rare steps, kept out of the frame that reaches them by a tail call.
    __attribute__((noinline)) void updateMoving();
    void updateReviving();
    __attribute__((noinline)) void finishRevive();
    void beginCasting();
    // The cast test: the rules' call (isAlive) or a touch's (looksAlive).
    bool checkCastReady(bool ruleCall);
    bool castConditionsMet(bool alive) const;
    void interruptCast();
    void resetActionTimers();
    void reapplyAuras();
    void onAttackDealt(int damage, int kind);
    // Steps 1 to 3 of skill damage: what is left for this hero after the rates and shares.
    int applyDamageShares(int damage, bool ignoreRate);
    // The sum of the values of the buffs of a type, in the order they were added.
    float sumBuffs(int type) const { return m_buffs.empty() ? 0.0f : sumBuffsOf(type); }
    // A callable borrowed for one walk over the skills: nothing is copied or allocated.
    class SkillVisitor {
    public:
        template <class Fn>
            requires(!std::is_same_v<std::remove_cv_t<Fn>, SkillVisitor>)
        SkillVisitor(Fn& fn) : m_fn(&fn), m_call([](void* f, Skill* s) { (*static_cast<Fn*>(f))(s); }) {}
        void operator()(Skill* s) const { m_call(m_fn, s); }

    private:
        void* m_fn;
        void (*m_call)(void*, Skill*);
    };
    // Calls fn on each skill, so that a skill that replaces the list (Hero::setSkill) while it
    // runs stays valid until the walk is done: a walk of several skills retains a snapshot of
    // the list; the usual single skill is walked here, with the call inlined, and a skill that
    // setSkill replaces meanwhile is retired and let go at the walk's end.
    template <class Fn>
    void forEachSkill(Fn&& fn) {
        if (m_skills.size() == 1) {
            ++m_skillWalks;
            fn(m_skills.front());
            if (--m_skillWalks == 0 && !m_retiredSkills.empty()) releaseRetiredSkills();
            return;
        }
        if (!m_skills.empty()) visitSkills(SkillVisitor(fn));
    }
    HeroView* view() const { return m_view; }
    // What the last skill hit left for this hero after rates and shares (boss parts report it).
    int m_lastSkillDamage = 0;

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
    int m_castSound = 0;
    float m_cooldownStep = 0;
    float m_cooldownProgress = 1;
    bool m_fixedMaxHpOn = false;
    int m_fixedMaxHp = 0;
    bool m_undyingDisabled = false;
    bool m_lastHitCritical = false;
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
    void visitSkills(SkillVisitor fn);
    void releaseRetiredSkills();
    int m_skillWalks = 0;                 // single-skill walks under way (forEachSkill)
    bool m_skillIdle = false;             // no skill needs its frame (updateSkills)
    bool m_activeSkill = false;           // the first skill is cast (its type is 1): it cools down
    std::vector<Skill*> m_retiredSkills;  // replaced during such a walk, released at its end
    std::vector<Skill*> m_skills;
    std::vector<Buff*> m_buffs;
    std::vector<Status*> m_statuses;
    HeroView* m_view = nullptr;
    Weapon* m_weapon = nullptr;
    // Last: what a frame reads lies together after the object's head.
    HeroBattleInfo m_info;
    HeroBattleInfo m_originalInfo;
};

// The normal hit of attacker on defender: result = {damage, kind} with kind 0 hit, 1 miss,
// 2 critical. Draws one battle random number for a miss and two for a hit.
void calcNormalDamage(int result[2], Hero* attacker, Hero* defender);
