#pragma once
#include "actions/CCActionInterval.h"

NS_CC_BEGIN

// Moves a progress timer's percentage to a value; a timer that starts full starts from 0,
// so repeating a fill to 100 runs again from empty.
class CCProgressTo : public CCActionInterval {
public:
    static CCProgressTo* create(float duration, float fPercent);
    bool initWithDuration(float duration, float fPercent);

    CCObject* copyWithZone(CCZone* pZone) override;
    void startWithTarget(CCNode* pTarget) override;
    void update(float time) override;

protected:
    float m_fTo = 0;
    float m_fFrom = 0;
};

// Moves a progress timer's percentage from one value to another.
class CCProgressFromTo : public CCActionInterval {
public:
    static CCProgressFromTo* create(float duration, float fFromPercentage, float fToPercentage);
    bool initWithDuration(float duration, float fFromPercentage, float fToPercentage);

    CCObject* copyWithZone(CCZone* pZone) override;
    CCActionInterval* reverse() override;
    void startWithTarget(CCNode* pTarget) override;
    void update(float time) override;

protected:
    float m_fTo = 0;
    float m_fFrom = 0;
};

NS_CC_END
