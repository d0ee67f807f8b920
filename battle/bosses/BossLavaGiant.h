#pragma once
#include "Boss.h"

// Boss type 4: sleeps until its HP falls to half, wakes, then heats the ground under the heroes
// and hurls fireball volleys. Asleep or awake it answers every hit: a normal attack burns the
// attacker, a skill hit throws a fireball back. Parts: left hand, left arm, head, right arm,
// right hand.
class BossLavaGiant : public Boss {
public:
    enum ActionId { kSleep = 0, kIdle = 1, kWakeUp = 2, kFire = 3 };
    static constexpr int kWakeUpLength = 62;
    static constexpr int kFireLength = 210;
    static constexpr int kChargeFrame = 45;
    static constexpr int kVolleyFrame = 78;
    static constexpr int kHeatInterval = 30;
    static constexpr int kBurnStatusType = 56;
    static constexpr int kBurnStatusFrames = 15;

    BossLavaGiant(const BossRecord& record, BattleSide* side, int sideIndex, cocos2d::CCNode* layer, int maxHp,
                  float hp);

    void update(float dt) override;
    void takeNormalDamage(float damage, int part) override;
    void takeSkillDamage(float damage, int part) override;
    void castSkill(BossSkill& skill) override;
    int canUseSkill(BossSkill&) override { return 0; }
    void onActionStart(int actionId) override;
    void onActionEnd(int actionId) override;
    void updateDebugText() override;
    uint64_t hashState(uint64_t h) const override;

    bool isEnraged() const { return enraged; }
    float getPartSkillDamageRate() const { return partSkillDamageRate; }

    // Timeline points of the fire action.
    void chargeFireball();
    void fireVolley();

private:
    // Plays the wake-up when HP has just crossed half the maximum.
    void checkWakeUp(float hpBefore);
    void throwBackFireball(int part);
    void heatGround();

    float partSkillDamageRate = 1;
    float reflectDamage = 0;
    float backFireballDamage = 0;
    float backFireballSplash = 0;
    float heatDamage = 0;
    bool enraged = false;
    int heatCounter = 0;
    char behaviourNames[10][100] = {};
    int reflectSkillId = 1;
    int backFireSkillId = 2;
    int heatSkillId = 3;
    int fireSkillId = 4;
};
