#pragma once
#include "Boss.h"

// Boss type 1: four melee attacks on columns of the hero rows, a burning fireball, and a flight:
// once it has taken enough damage it takes off out of reach, rains five burning fireballs on
// every column and lands again. In the tutorial's scripted battle it flies in at the start and
// its take-off ends the battle. Parts: head, front claw, wing, hind claw, tail.
class BossDragon : public Boss {
public:
    enum ActionId {
        kIdle = 0, kHeadAttack = 1, kClaw = 2, kWing = 3, kHindLeg = 4, kTail = 5, kTakeOff = 6, kFlying = 7,
        kLanding = 8, kEntrance = 10, kDeparture = 11
    };
    // Frames of the timelines' points.
    static constexpr int kFireballFrame = 54, kNeckBackFrame = 90;
    static constexpr int kClawFrame = 42, kHindLegFrame = 39;
    static constexpr int kWingFrame = 60, kWingBackFrame = 90;
    static constexpr int kTailFrame = 54;
    static constexpr int kDownPassFrame = 15, kAirFireballFrame = 60, kUpPassFrame = 120;
    static constexpr int kEntrancePassFrame = 3, kEntranceShowFrame = 105;
    static constexpr int kDeparturePassFrame = 135;
    static constexpr int kStunBuffType = 31, kStunStatusType = 36;

    BossDragon(const BossRecord& record, BattleSide* side, int sideIndex, cocos2d::CCNode* layer, int maxHp,
               float hp);

    void update(float dt) override;
    void takeNormalDamage(float damage, int part) override;
    void takeSkillDamage(float damage, int part) override;
    void castSkill(BossSkill& skill) override;
    int canUseSkill(BossSkill& skill) override;
    void onActionStart(int actionId) override;
    void onActionEnd(int actionId) override;
    void updateDebugText() override;
    uint64_t hashState(uint64_t h) const override;

    float getDamageSinceTakeOff() const { return damageSinceTakeOff; }
    bool isSpecialBattle() const { return special; }

    // Timeline points.
    void headFireball();
    void neckBack();
    void clawHit();
    void hindLegHit();
    void wingHit();
    void wingBack();
    void tailHit();
    void downwardPass();
    void airFireballs();
    void upwardPass();
    void entranceShow();

private:
    // Claw hits stun; every hit is skill damage of the running skill's A to the hittable heroes.
    void strike(int firstSlot, int lastSlot, bool stun);
    void takeOff();
    void setPartsTargetable(bool on);
    void point(int actionId, int frame);

    char behaviourNames[30][100] = {};
    float damageSinceTakeOff = 0;
    bool special = false;
    int clawSkillId = 1;
    int wingSkillId = 2;
    int tailSkillId = 3;
    int headSkillId = 4;
    int flySkillId = 5;
};
