#include "CGameTimerLayer.h"
#include "services/GameClock.h"

USING_NS_CC;

double CGameTimerLayer::now() {
    // A run on the director's fixed clock (the headless runner) counts down in game time, unless
    // a clock of its own is installed for the game.
    if (!GameClock::installed()) {
        CCClock* clock = CCDirector::sharedDirector()->getClock();
        if (clock && clock->isFixed()) return clock->now() * 1000.0;
    }
    return double(GameClock::now().milliseconds());
}

bool CGameTimerLayer::init() {
    if (!CCLayer::init()) return false;
    scheduleUpdate();
    return true;
}

void CGameTimerLayer::update(float) {
    m_timers.update(now());
}

void CGameTimerLayer::addTimer(int id, float totalSeconds, CCObject* finishTarget,
                               SEL_CallFunc finishCallback, float tickSeconds, CCObject* tickTarget,
                               SEL_CallFunc tickCallback) {
    m_timers.addTimer(now(), id, totalSeconds, finishTarget, finishCallback, tickSeconds, tickTarget,
                      tickCallback);
}

void CGameTimerLayer::removeTimer(int id) {
    m_timers.removeTimer(id);
}
