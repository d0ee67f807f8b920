#pragma once
#include <vector>

#include "actions/CCActionInterval.h"

NS_CC_BEGIN

class CCAnimation;
class CCSpriteFrame;

// Plays an animation on a sprite: each frame shows from its start time (the delay units
// before it x delayPerUnit) for the animation's loops; with restoreOriginalFrame the sprite
// shows its frame from before the start again when the action stops.
class CCAnimate : public CCActionInterval {
public:
    ~CCAnimate() override;
    static CCAnimate* create(CCAnimation* pAnimation);
    bool initWithAnimation(CCAnimation* pAnimation);

    CCAnimation* getAnimation() const { return m_pAnimation; }
    void setAnimation(CCAnimation* animation);

    CCObject* copyWithZone(CCZone* pZone) override;
    void startWithTarget(CCNode* pTarget) override;
    void stop() override;
    void update(float t) override;
    // The frames in the opposite order, with the same delays.
    CCActionInterval* reverse() override;

protected:
    std::vector<float> m_splitTimes;  // each frame's start, as a fraction of one loop
    int m_nNextFrame = 0;
    CCAnimation* m_pAnimation = nullptr;
    CCSpriteFrame* m_pOrigFrame = nullptr;
    unsigned int m_uExecutedLoops = 0;
};

NS_CC_END
