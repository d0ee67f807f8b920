#pragma once
#include "BossSlimeBase.h"

// Boss type 5: the slime, whose small slimes' spit slows the heroes' attacks.
class BossSlime : public BossSlimeBase {
public:
    BossSlime(const BossRecord& record, BattleSide* side, int sideIndex, cocos2d::CCNode* layer, int maxHp,
              float hp);

protected:
    Bullet* makeSpit(int slot) override;
};
