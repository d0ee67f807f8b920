#include "CGameTimerLayer.h"

USING_NS_CC;

namespace {
CGameTimerLayer::Clock s_clock = nullptr;
}

void CGameTimerLayer::setClock(Clock clock) {
    s_clock = clock;
}

double CGameTimerLayer::now() {
    if (s_clock) return s_clock();
    // A run on the director's fixed clock (the headless runner) counts down in game time.
    CCClock* clock = CCDirector::sharedDirector()->getClock();
    if (clock && clock->isFixed()) return clock->now() * 1000.0;
    return CGameTimerList::systemClock();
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
