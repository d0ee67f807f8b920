#pragma once
// The countdowns of the timer layer: wall-clock timers by id, each with an optional tick callback
// at a fixed period and a finish callback. The list is driven with clock readings by its owner,
// so the step rules run without a scene or a real clock.
#include <vector>

#include "cocos2d.h"

struct CGameTimerRecord {
    int id = 0;
    double total = 0;  // all times in milliseconds
    double start = 0;
    double lastReading = 0;
    int dayOffset = 0;
    double tickPeriod = 0;
    int ticksFired = 0;
    bool finished = false;
    bool justAdded = false;
    cocos2d::CCObject* finishTarget = nullptr;
    cocos2d::SEL_CallFunc finishCallback = nullptr;
    cocos2d::CCObject* tickTarget = nullptr;
    cocos2d::SEL_CallFunc tickCallback = nullptr;
};

class CGameTimerList {
public:
    static constexpr double kDayMs = 86400000.0;

    CGameTimerList() = default;
    CGameTimerList(const CGameTimerList&) = delete;
    CGameTimerList& operator=(const CGameTimerList&) = delete;
    ~CGameTimerList();

    // Adds a timer, or restarts the one with that id in place. A total of zero or less is ignored.
    void addTimer(double now, int id, float totalSeconds, cocos2d::CCObject* finishTarget,
                  cocos2d::SEL_CallFunc finishCallback, float tickSeconds, cocos2d::CCObject* tickTarget,
                  cocos2d::SEL_CallFunc tickCallback);
    // Marks every timer with the id finished; it is dropped at the next update without a call.
    void removeTimer(int id);
    void update(double now);
    // Drops every timer without calls.
    void clear();

    bool hasTimer(int id) const;  // running or pending, not finished
    size_t activeCount() const { return m_active.size(); }
    size_t pendingCount() const { return m_pending.size(); }

private:
    CGameTimerRecord* find(int id);
    void step(size_t index, double now);
    bool ownerGone(const CGameTimerRecord& r, cocos2d::CCObject* target) const;
    void dropTargets(CGameTimerRecord& r);
    void drainReleased();

    std::vector<CGameTimerRecord> m_active;
    std::vector<CGameTimerRecord> m_pending;
    // Targets let go of during an update; released after it, so no destructor runs mid-walk.
    std::vector<cocos2d::CCObject*> m_released;
    bool m_updating = false;
};
