#pragma once
#include "Boss.h"

// Boss type 8: a large dragon that breathes fire over every hero, roars them silent and stamps on
// the left or right half of the rows. It runs its attacks without timelines: one attack state and
// one step counter, advanced in its own update. In the tutorial's scripted battle it breathes fire
// at a fixed rhythm and nothing else. Parts: left wing, left leg, head, right leg, right wing.
class BossTitanDragon : public Boss {
public:
    enum AttackState {
        kIdle = 0, kFire = 1, kFireRecovery = 2, kRoar = 3, kRoarRecovery = 4, kLeftStamp = 5,
        kLeftStampRecovery = 6, kRightStamp = 7, kRightStampRecovery = 8
    };
    static constexpr int kAttackSteps = 90, kRecoverySteps = 30, kIdleSteps = 60;
    // The hit comes when this many steps were left of the attack.
    static constexpr int kBreathHitAt = 61, kStampHitAt = 34;
    static constexpr int kScriptedPause = 105;

    BossTitanDragon(const BossRecord& record, BattleSide* side, int sideIndex, cocos2d::CCNode* layer, int maxHp,
                    float hp);

    void update(float dt) override;
    void castSkill(BossSkill& skill) override;
    int canUseSkill(BossSkill&) override { return 0; }
    void updateDebugText() override;
    uint64_t hashState(uint64_t h) const override;

    int getAttackState() const { return attackState; }
    int getStepsLeft() const { return stepsLeft; }

private:
    void enter(int state, int steps);
    void phaseStep();
    void breatheFire();
    void roar();
    void stamp(int firstSlot, int lastSlot);

    int stepsLeft = kIdleSteps;
    int attackState = kIdle;
    float stampDamage = 0;
    float stunSeconds = 0;
    float fireDamage = 0;
    float burnDamage = 0;
    float burnSeconds = 0;
    float silenceSeconds = 0;
    bool special = false;
    int stampSkillId = 2;
    int fireSkillId = 1;
    int roarSkillId = 3;
};
