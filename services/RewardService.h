#pragma once
// The boxes that show rewards: the sweeps' result and a pack's contents.
#include "cocos2d_base.h"

class RewardService {
public:
    virtual ~RewardService() = default;
    // The mop-up result box of the sweeps (credited as it opens), Continue calling the target;
    // and the box of a pack's rewards added to a parent.
    virtual cocos2d::CCNode* mopUpResult(cocos2d::CCArray* sweeps, int touchPriority, cocos2d::CCObject* target,
                                         cocos2d::SEL_CallFuncO onContinue) = 0;
    virtual void showPackRewards(cocos2d::CCArray* items, cocos2d::CCNode* parent, int touchPriority) = 0;
};
