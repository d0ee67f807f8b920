#pragma once
#include "Boss.h"

// Boss type 7: a totem of five parts whose four side parts fire elemental lasers at single heroes
// and charge up; once all four stand at one charge it fires a huge laser at the whole side. Only
// the centre passes damage on to the boss's HP; the side parts are shields whose charge decides
// how they take damage, and breaking one resets its charge and can cut a laser short.
class BossStoneTotem : public Boss {
public:
    enum ActionId { kIdle = 0, kLaser = 1, kHugeLaser = 2, kInterrupted = 3 };
    // The view's events of the totem's parts (onPartEvent): a part shows its charge (the event is
    // kShowCharge + the level), its light blinks, its face lights.
    enum PartEvent { kShowCharge = 0, kBlink = 10, kFaceLights = 11, kFacesOut = 12 };
    static constexpr int kFaceFrame = 30, kSenderFrame = 42, kChargeShownFrame = 54, kBeamFrame = 60,
                         kStrikeFrame = 90, kFacesOffFrame = 135;
    static constexpr int kHugeSenderFrame = 45, kHugeChargedFrame = 105, kHugeStrikeFrame = 120,
                         kHugeChargesFrame = 135;
    static constexpr int kCentre = 2;

    BossStoneTotem(const BossRecord& record, BattleSide* side, int sideIndex, cocos2d::CCNode* layer, int maxHp,
                   float hp);

    void update(float dt) override;
    void takeNormalDamage(float damage, int part) override;
    void takeSkillDamage(float damage, int part) override;
    void onPartDepleted(int part) override;
    void onActionStart(int actionId) override;
    void onActionEnd(int actionId) override;
    void onActionStop(int actionId) override;
    void castSkill(BossSkill& skill) override;
    int canUseSkill(BossSkill& skill) override;
    void updateDebugText() override;
    uint64_t hashState(uint64_t h) const override;

    int getCharge(int part) const { return part >= 0 && part < kPartCount ? charge[part] : 0; }
    int getHugeLaserCount() const { return hugeCount; }
    int getLaserPart() const { return laserPart; }
    int getLaserTarget() const { return laserTarget; }
    bool isLaserCharging() const { return laserCharging; }
    bool isHugeLaserCharging() const { return hugeCharging; }
    // A huge laser's check has answered yes and the laser has not ended since.
    bool isHugeLaserGranted() const { return hugeGranted; }
    static bool isSidePart(int part) { return part == 0 || part == 1 || part == 3 || part == 4; }

    // Timeline points.
    void faceLights();
    void laserSender();
    void laserCharged();
    void aimBeams();
    void laserStrike();
    void facesOff();
    void hugeSender();
    void hugeCharged();
    void hugeStrike();
    void hugeCharges();

private:
    // The side parts take damage by their charge.
    void updateParts();
    void showCharges();
    void partEvent(int part, int event);

    int laserPart = -1;
    int laserTarget = -1;
    int charge[kPartCount] = {};
    int hugeCount = 0;
    char stateNames[10][100] = {};
    bool hugeGranted = false;
    bool laserCharging = false;
    bool hugeCharging = false;
    int fireSkillId = 1, frostSkillId = 2, poisonSkillId = 3, silenceSkillId = 4, partSkillId = 5,
        firstHugeSkillId = 6, secondHugeSkillId = 7;
};
