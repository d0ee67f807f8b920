#pragma once
#include "Boss.h"
#include "gamedata/ServerReply.h"

// Boss type 3: a ghost summoner whose power grows with every player hero that falls. It sends
// ghosts at one hero, raises puppets that shield its parts, and from the second fallen hero on
// releases waves of wandering ghosts that drain the heroes and heal it. Parts: left hand, left
// arm, head, right arm, right hand.
class BossKarl : public Boss {
public:
    enum ActionId { kIdle = 0, kGhostCall = 1, kPuppet = 2, kGhostWave = 3 };
    enum PuppetState { kNoPuppet = 0, kRising = 1, kActive = 2 };
    enum WaveFlag { kLocked = 0, kArmed = 1, kInUse = 2, kSpent = 3 };
    // What the view is told of a part's puppet.
    enum PuppetEvent { kPuppetRises = 0, kPuppetHit = 1, kPuppetEnds = 2 };
    static constexpr int kGhostCallFrame = 51, kPuppetRiseFrame = 51, kPuppetReadyFrame = 66, kWaveFrame = 30;
    static constexpr int kDraws = 21;

    BossKarl(const BossRecord& record, BattleSide* side, int sideIndex, cocos2d::CCNode* layer, int maxHp,
             float hp);

    void update(float dt) override;
    void takeNormalDamage(float damage, int part) override;
    void takeSkillDamage(float damage, int part) override;
    void onPlayerHeroDied(int slot) override;
    void onActionStart(int actionId) override;
    void onActionEnd(int actionId) override;
    void onActionStop(int actionId) override;
    void castSkill(BossSkill& skill) override;
    int canUseSkill(BossSkill& skill) override;
    void updateDebugText() override;
    uint64_t hashState(uint64_t h) const override;

    int getFallen() const { return fallen; }
    float getGhostCount() const { return ghostCount; }
    int getPuppetState(int part) const { return valid(part) ? puppetState[part] : kNoPuppet; }
    int getPuppetHp(int part) const { return valid(part) ? puppetHp[part] : -1; }
    int getPuppetMaxHp() const { return ServerReply::heldInt(findSkill(puppetSkillId).A); }
    int getChosenPuppet() const { return chosenPuppet; }
    int getGhostTarget() const { return ghostTarget; }
    int getGhostsLeft() const { return ghostsLeft; }
    int getWaveFramesLeft() const { return waveFramesLeft; }
    int getWaveFlag(int wave) const { return wave == 2 ? secondWave : wave == 3 ? thirdWave : -1; }

    // Timeline points.
    void ghostCall();
    void puppetRising();
    void puppetReady();
    void waveStart();

private:
    static bool valid(int part) { return part >= 0 && part < kPartCount; }
    // A puppet takes the hit in the boss's place; false when the part has none to take it.
    bool puppetTakes(float damage, int part);
    void sendGhosts();

    char stateNames[10][100] = {};
    int puppetHp[kPartCount] = {-1, -1, -1, -1, -1};
    int puppetState[kPartCount] = {};
    int chosenPuppet = -1;
    int ghostTarget = -1;
    int ghostsLeft = 0;
    int waveFramesLeft = 0;
    int fallen = 0;
    int secondWave = kLocked;
    int thirdWave = kLocked;
    float ghostA = 0, ghostB = 0, ghostC = 0;
    float ghostCount = 0;  // N: grows with the fallen heroes
    float waveA = 0, waveB = 0, waveC = 0, waveD = 0;
    int ghostSkillId = 1;
    int puppetSkillId = 2;
    int waveSkillId = 3;
};
