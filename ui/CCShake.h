#pragma once
// Shakes: the target jumps around its start position by an amplitude that grows with the action
// (CCShake) or rises and falls back to nothing (CCShakeDecrease); it returns to its start at the end.
#include "cocos2d.h"

// The C library's random numbers scaled to [0, 1): visual randomness only, never the battle's.
float visualRandom();

class CCShake : public cocos2d::CCActionInterval {
public:
    static CCShake* create(float duration, float strength);
    static CCShake* create(float duration, float strengthX, float strengthY);
    bool initWithDuration(float duration, float strengthX, float strengthY);

    void startWithTarget(cocos2d::CCNode* target) override;
    void update(float t) override;
    void stop() override;

protected:
    cocos2d::CCPoint m_startPosition;
    float m_strengthX = 0;
    float m_strengthY = 0;
};

class CCShakeDecrease : public CCShake {
public:
    static CCShakeDecrease* create(float duration, float strength);
    static CCShakeDecrease* create(float duration, float strengthX, float strengthY);
    void update(float t) override;

private:
    float m_currentX = 0;
    float m_currentY = 0;
};
