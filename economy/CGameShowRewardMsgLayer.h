#pragma once
// The reward list message box: the rewards the player just received, modal at its priority.
#include "cocos2d.h"

class CGameShowRewardMsgLayer : public cocos2d::CCLayer {
public:
    // Null without a reward list.
    static CGameShowRewardMsgLayer* create(cocos2d::CCArray* rewards, const cocos2d::CCPoint& point,
                                           int touchPriority);
    ~CGameShowRewardMsgLayer() override;
    bool initWithRewards(cocos2d::CCArray* rewards, const cocos2d::CCPoint& point, int touchPriority);

    void onEnter() override;
    void onExit() override;
    bool ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;

    cocos2d::CCArray* getRewards() const { return m_rewards; }
    const cocos2d::CCPoint& getPoint() const { return m_point; }
    int getTouchPriority() override { return m_priority; }

private:
    cocos2d::CCArray* m_rewards = nullptr;  // held
    cocos2d::CCPoint m_point;
    int m_priority = 0;
};
