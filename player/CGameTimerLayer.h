#pragma once
// The timer service: an overlay without touches that steps the game's countdowns every frame
// against the wall clock, so they keep their schedule while the game is away.
#include "CGameTimerList.h"
#include "cocos2d.h"

class CGameTimerLayer : public cocos2d::CCLayer {
public:
    CREATE_FUNC(CGameTimerLayer);
    bool init() override;
    void update(float dt) override;

    void addTimer(int id, float totalSeconds, cocos2d::CCObject* finishTarget,
                  cocos2d::SEL_CallFunc finishCallback, float tickSeconds, cocos2d::CCObject* tickTarget,
                  cocos2d::SEL_CallFunc tickCallback);
    void removeTimer(int id);
    bool hasTimer(int id) const { return m_timers.hasTimer(id); }

    // The clock in milliseconds: the game's clock, or the director's fixed clock when it has one
    // and no game clock is installed.
    static double now();

private:
    CGameTimerList m_timers;
};
