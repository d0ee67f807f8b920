#pragma once
// The timer service: a countdown of an id, finishing once and ticking on the way.
#include "cocos2d_base.h"

class TimerService {
public:
    virtual ~TimerService() = default;
    virtual void addTimer(int id, float totalSeconds, cocos2d::CCObject* finishTarget, cocos2d::SEL_CallFunc finish,
                          float tickSeconds = 0, cocos2d::CCObject* tickTarget = nullptr,
                          cocos2d::SEL_CallFunc tick = nullptr) = 0;
    virtual void removeTimer(int id) = 0;
    virtual bool hasTimer(int id) = 0;
};
