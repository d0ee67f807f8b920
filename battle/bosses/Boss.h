#pragma once
#include <cstdint>
#include <vector>

#include "BossAction.h"
#include "BossRecord.h"
#include "battle/buffs/Buff.h"
#include "cocos2d_base.h"

class BattleSide;
class BossView;
class HeroVirtual;

// A boss in place of the enemy formation: five hit parts of one HP pool stand in the side's
// front row, so heroes, skills and bullets aim at it as at heroes. It chooses its skills by
// weight within a cooldown window and runs its behaviour as frame timelines whose points call
// its own member functions. Every choice draws from the battle's generator.
class Boss : public cocos2d::CCObject {
public:
    static constexpr int kPartCount = 5;
    static constexpr int kDebugLineCount = 20;
    static constexpr int kDebugLineLength = 100;

    // Builds the class of the boss's type on the side (maxHp below 1 and hp of 0 or less keep the
    // static data's); the side owns the result. Null for a type without a boss class.
    static Boss* createBoss(BattleSide* side, int sideIndex, cocos2d::CCNode* layer, int bossId, int maxHp,
                            int hp);

    Boss(const BossRecord& record, BattleSide* side, int sideIndex, cocos2d::CCNode* layer, int maxHp, float hp);
    ~Boss() override;

    virtual void update(float dt);
    virtual void takeNormalDamage(float damage, int part);
    virtual void takeSkillDamage(float damage, int part);
    virtual void heal(float amount, int part);
    virtual void onPartDepleted(int part) { (void)part; }
    virtual void onPlayerHeroDied(int slot) { (void)slot; }
    virtual void showPartNode(int index) { (void)index; }
    virtual void onActionStart(int actionId) { (void)actionId; }
    virtual void onActionEnd(int actionId) { (void)actionId; }
    virtual void onActionStop(int actionId) { (void)actionId; }
    virtual float getHp() const { return hp; }
    virtual float getMaxHp() const { return maxHp; }
    virtual bool isActive() const { return active; }
    virtual bool isDeathShown() const { return deathShown; }
    virtual void setDeathShown() { deathShown = true; }
    // A part received a buff or status: the few kinds a boss carries stay on the part like on a
    // hero; the boss owns and deletes the rest.
    virtual void addBuffToPart(Buff* buff, bool refresh, int part);
    virtual void addStatusToPart(Status* status, bool refresh, int part);
    virtual int checkDeath();
    virtual void die();
    virtual void updateDebugText() = 0;
    virtual void castSkill(BossSkill& skill) = 0;
    virtual int canUseSkill(BossSkill& skill) = 0;

    void startCooldown() { coolingDown = true; }
    void resetSkillTimer();
    void clearReady() { ready = false; }
    // As a chosen skill does: neither a timed nor a triggered skill until the pause is started.
    void holdSkillTimer() { ready = coolingDown = false; }
    void playAction(int actionId);
    void stopAction();
    void replayCurrentAction() { playAction(currentActionId); }
    void addAction(const BossAction& a) { actions.push_back(a); }
    BossSkill findSkill(int skillId) const;
    BossRecord getRecord() const { return record; }
    BossView* getSprite() const { return sprite; }
    HeroVirtual* getPart(int index) const;
    int getActionId() const { return action.id; }
    const BossAction& getAction() const { return action; }
    // Whether a timed skill is to come: ready now, or once the pause runs out.
    bool isSkillTimerRunning() const { return ready || coolingDown; }
    int getCandidateCount() const { return static_cast<int>(candidates.size()); }
    const char* getDebugLine(int i) const { return i >= 0 && i < kDebugLineCount ? debugLines[i] : ""; }

    // Mixes the numbers that decide the battle into a hash; subclasses add their own.
    virtual uint64_t hashState(uint64_t h) const;

protected:
    // The base of a stand-in boss with no parts and no static data (tests).
    Boss();
    void chooseSkill(std::vector<BossSkill>& list, bool remove);
    // Writes line i of the debug overlay; with a view the lines go to the battle's overlay.
    void setDebugLine(int i, const char* format, ...) __attribute__((format(printf, 3, 4)));
    void showDebugLines(int count);
    // The five part lines "<name> hp/max" of the debug overlay, from line first on.
    void setPartDebugLines(int first, const char* const names[kPartCount]);
    // The lines every boss's overlay begins with: HP, the dead and immune marks, three zeros.
    void setCommonDebugLines();
    // The whole overlay of a boss whose last line says what it is doing: the common lines, its five
    // parts, a gap, then the running action's name from the boss's own table (line 13 in all).
    void showPartsAndBehaviour(const char* const partNames[kPartCount], const char (*behaviours)[100],
                               int behaviourCount);
    // Subclass constructors make their view last, once their numbers are set (a layer only in a
    // battle with a view).
    void createView(cocos2d::CCNode* layer);
    // The view, only in a battle that has one.
    BossView* view() const { return sprite; }

    int bossId = 0;
    float partLevel = 100;
    float defence = 0;
    float maxHp = 0;
    float hp = 0;
    float cooldownMin = 0;
    float cooldownMax = 0;
    bool active = true;
    bool dead = false;
    bool deathShown = false;
    int currentActionId = -1;
    HeroVirtual* parts[kPartCount] = {};
    BossSkill currentSkill;
    std::vector<BossSkill> skills;
    std::vector<BossSkill> triggeredSkills;
    std::vector<BossSkill> timedSkills;
    std::vector<BossSkill> candidates;
    bool ready = false;
    int cooldownTotal = 0;
    int cooldownLeft = 0;
    bool coolingDown = false;
    BossAction action;
    std::vector<BossAction> actions;
    BossView* sprite = nullptr;
    char debugLines[kDebugLineCount][kDebugLineLength] = {};
    BossRecord record;
};
