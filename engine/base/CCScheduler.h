#pragma once
#include <climits>
#include <unordered_map>
#include <vector>

#include "cocoa/CCObject.h"
#include "cocoa/CCSet.h"

NS_CC_BEGIN

// Time progress within this of the end counts as the end: frame steps summed in floating point
// must land exactly on a duration (a 1 s action at 1/30 s ends on the 30th frame). Timers and
// actions share it, so both fire on the same frame.
constexpr double kCCActionTimeEpsilon = 1e-5;

// Priority of the engine's own update targets (the action manager): before every other.
#define kCCPrioritySystem INT_MIN
// The lowest priority a game target may take.
#define kCCPriorityNonSystemMin (kCCPrioritySystem + 1)
// Repeat count of a selector that runs until it is unscheduled.
#define kCCRepeatForever (UINT_MAX - 1)

// One scheduled selector: calls target->selector every interval seconds, after an optional
// delay, repeat + 1 times in all (or forever).
class CCTimer : public CCObject {
public:
    CCTimer() = default;

    static CCTimer* timerWithTarget(CCObject* pTarget, SEL_SCHEDULE pfnSelector);
    static CCTimer* timerWithTarget(CCObject* pTarget, SEL_SCHEDULE pfnSelector, float fSeconds);

    bool initWithTarget(CCObject* pTarget, SEL_SCHEDULE pfnSelector);
    bool initWithTarget(CCObject* pTarget, SEL_SCHEDULE pfnSelector, float fSeconds, unsigned int nRepeat,
                        float fDelay);

    float getInterval() const { return m_fInterval; }
    void setInterval(float fInterval) { m_fInterval = fInterval; }
    SEL_SCHEDULE getSelector() const { return m_pfnSelector; }
    CCObject* getTarget() const { return m_pTarget; }

    // Advances the timer by dt; calls the selector (with the time since its last call) when due.
    void update(float dt) override;
    // A limited timer that has run its last time.
    bool hasFinished() const { return !m_bRunForever && m_uTimesExecuted > m_uRepeat; }

protected:
    CCObject* m_pTarget = nullptr;
    double m_fElapsed = 0;
    bool m_bRunForever = false;
    bool m_bUseDelay = false;
    unsigned int m_uTimesExecuted = 0;
    unsigned int m_uRepeat = 0;
    float m_fDelay = 0.0f;
    float m_fInterval = 0.0f;
    SEL_SCHEDULE m_pfnSelector = nullptr;
};

// Calls the update method of targets every frame, in priority order (lower first: negative,
// zero, positive; equal priorities in order of scheduling), then the selectors scheduled by
// interval, target by target in order of scheduling. Targets are retained while scheduled.
// Scheduling and unscheduling are safe from inside any callback: a callback unscheduled
// meanwhile is not called, one scheduled meanwhile runs from the next frame on.
// Main thread only.
class CCScheduler : public CCObject {
public:
    CCScheduler();
    ~CCScheduler() override;

    float getTimeScale() const { return m_fTimeScale; }
    // Scales every dt (slow motion below 1, fast forward above); the battle speed uses it.
    void setTimeScale(float fTimeScale) { m_fTimeScale = fTimeScale; }

    void update(float dt) override;

    // Rescheduling an already scheduled selector only changes its interval.
    void scheduleSelector(SEL_SCHEDULE pfnSelector, CCObject* pTarget, float fInterval, unsigned int repeat,
                          float delay, bool bPaused);
    void scheduleSelector(SEL_SCHEDULE pfnSelector, CCObject* pTarget, float fInterval, bool bPaused);
    // A second request for the same target keeps the first priority.
    void scheduleUpdateForTarget(CCObject* pTarget, int nPriority, bool bPaused);

    void unscheduleSelector(SEL_SCHEDULE pfnSelector, CCObject* pTarget);
    void unscheduleUpdateForTarget(const CCObject* pTarget);
    void unscheduleAllForTarget(CCObject* pTarget);
    void unscheduleAll();
    void unscheduleAllWithMinPriority(int nMinPriority);

    bool isScheduled(SEL_SCHEDULE pfnSelector, CCObject* pTarget);

    void pauseTarget(CCObject* pTarget);
    void resumeTarget(CCObject* pTarget);
    bool isTargetPaused(CCObject* pTarget);
    // Pauses every target and answers the set of them (for resumeTargets).
    CCSet* pauseAllTargets();
    CCSet* pauseAllTargetsWithMinPriority(int nMinPriority);
    void resumeTargets(CCSet* targetsToResume);

private:
    struct UpdateEntry {
        CCObject* target;
        int priority;
        bool paused;
        bool markedForDeletion;
    };
    struct TimerElement {
        CCObject* target;
        std::vector<CCTimer*> timers;  // null slots are timers removed during an update
        bool paused;
        bool dead;
    };

    UpdateEntry* findUpdate(const CCObject* target);
    TimerElement* findTimers(const CCObject* target);
    void insertUpdate(UpdateEntry* entry);
    void removeUpdate(UpdateEntry* entry);
    void removeTimerSlot(TimerElement* element, size_t index);
    void sweep();

    float m_fTimeScale = 1.0f;
    bool m_bUpdateHashLocked = false;
    std::vector<UpdateEntry*> m_updates;  // sorted by priority, stable
    std::vector<UpdateEntry*> m_pendingUpdates;
    std::unordered_map<const CCObject*, UpdateEntry*> m_updateIndex;
    std::vector<TimerElement*> m_timerElements;  // in order of first scheduling
    std::unordered_map<const CCObject*, TimerElement*> m_timerIndex;
};

NS_CC_END
