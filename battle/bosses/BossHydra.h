#pragma once
#include "Boss.h"

// Boss type 2: five heads, one on each part, each of its own kind. An attack order arms every head
// with a delay of its own; each head then spits the water ball of its kind down its column. A
// dive hides the heads, shuffles them and brings them up with a wave over every hero. Some heads
// resist normal attacks or skills, and their resistances travel with them.
class BossHydra : public Boss {
public:
    enum ActionId { kIdle = 0, kAttack = 1, kDive = 2 };
    enum HeadEvent { kHeadIdle = 0, kHeadWindUp = 1 };
    static constexpr int kShuffleFrame = 30;
    static constexpr int kShotFlightTicks = 15;
    // A head's countdown: it winds up at 37, shoots at 16 and is idle again after 1.
    static constexpr int kWindUpAt = 37, kShootAt = 16, kDoneAt = 1;
    static constexpr int kShuffleSwaps = 10;

    BossHydra(const BossRecord& record, BattleSide* side, int sideIndex, cocos2d::CCNode* layer, int maxHp,
              float hp);

    void update(float dt) override;
    void castSkill(BossSkill& skill) override;
    int canUseSkill(BossSkill&) override { return 0; }
    void onActionStart(int actionId) override;
    void onActionEnd(int actionId) override;
    void updateDebugText() override;
    uint64_t hashState(uint64_t h) const override;

    int getHeadKind(int slot) const { return slot >= 0 && slot < kPartCount ? headKind[slot] : -1; }
    int getShotCountdown(int slot) const { return slot >= 0 && slot < kPartCount ? shotCountdown[slot] : -1; }
    int getResurfaceFrame() const;

    // Timeline points of the dive.
    void shuffle();
    void resurface();

private:
    void armHeads();
    void stepHeads();
    void shoot(int slot);

    char behaviourNames[30][100] = {};
    int headKind[kPartCount] = {0, 1, 2, 3, 4};
    int shotCountdown[kPartCount] = {-1, -1, -1, -1, -1};
    int strongSkillId = 3;
    int healingSkillId = 4;
    int splashSkillId = 5;
    int diveSkillId = 6;
    int attackSkillId = 7;
};
