#pragma once
#include "BossSlimeBase.h"

// Boss type 6: the slime's subspecies, whose spit poisons as well as slows.
class BossSlimeSubspecie : public BossSlimeBase {
public:
    BossSlimeSubspecie(const BossRecord& record, BattleSide* side, int sideIndex, cocos2d::CCNode* layer,
                       int maxHp, float hp);
    uint64_t hashState(uint64_t h) const override;

    float getSpitPoison() const { return spitPoison; }

protected:
    Bullet* makeSpit(int slot) override;

    float spitPoison = 0;
};
