/*
 * Answers the reward service without building any box: both calls are noted by name alone and
 * their arguments dropped.
 */
#pragma once
// The reward boxes recorded; none is made.
#include "services/RewardService.h"
#include "support/recording/CallLog.h"

namespace recording {

class Rewards : public RewardService, public Recorder {
public:
    using Recorder::Recorder;
    cocos2d::CCNode* mopUpResult(cocos2d::CCArray*, int, cocos2d::CCObject*, cocos2d::SEL_CallFuncO) override {
        note("mopUpResult");
        // No node is built, so the caller gets null.
        return nullptr;
    }
    void showPackRewards(cocos2d::CCArray*, cocos2d::CCNode*, int) override { note("showPackRewards"); }
};

}  // namespace recording
