/*
 * Drives per-frame updates and interval callbacks for targets. update scales dt, sets
 * m_bUpdateHashLocked, calls the update entries in priority order, then lets the CCTimer objects
 * of each target count time and call their selectors, and finally unlocks and sweeps. While the
 * lock is set, removal only marks entries or nulls timer slots, and new update entries wait in
 * m_pendingUpdates, so indices and pointers held by the running loops stay valid. Each entry or
 * element holds one retain on its target, given back when it is deleted.
 */
#include "CCScheduler.h"

#include <algorithm>

NS_CC_BEGIN

// --- CCTimer ---

CCTimer* CCTimer::timerWithTarget(CCObject* pTarget, SEL_SCHEDULE pfnSelector) {
    return timerWithTarget(pTarget, pfnSelector, 0.0f);
}

// The timer is autoreleased, so a caller that keeps it must retain it. It stores the target as a
// bare pointer; the scheduler keeps the target alive through its own TimerElement.
CCTimer* CCTimer::timerWithTarget(CCObject* pTarget, SEL_SCHEDULE pfnSelector, float fSeconds) {
    CCTimer* timer = new CCTimer();
    timer->initWithTarget(pTarget, pfnSelector, fSeconds, kCCRepeatForever, 0.0f);
    timer->autorelease();
    return timer;
}

bool CCTimer::initWithTarget(CCObject* pTarget, SEL_SCHEDULE pfnSelector) {
    return initWithTarget(pTarget, pfnSelector, 0, kCCRepeatForever, 0.0f);
}

bool CCTimer::initWithTarget(CCObject* pTarget, SEL_SCHEDULE pfnSelector, float fSeconds,
                             unsigned int nRepeat, float fDelay) {
    m_pTarget = pTarget;
    m_pfnSelector = pfnSelector;
    m_fElapsed = 0;
    m_fInterval = fSeconds;
    m_fDelay = fDelay;
    // A delay replaces the interval for the first call only: with a delay of 2 and an interval of
    // 0.5, calls come at about 2 s, 2.5 s and 3 s. Without one the first call waits a full
    // interval.
    m_bUseDelay = fDelay > 0.0f;
    m_uRepeat = nRepeat;
    m_bRunForever = nRepeat == kCCRepeatForever;
    m_uTimesExecuted = 0;
    return true;
}

void CCTimer::update(float dt) {
    // The first frame after scheduling counts: a 1 s timer scheduled before frame 1 fires on
    // frame 30 at 30 frames a second. Time left over after a call is dropped, so a timer
    // never fires twice in one frame.
    m_fElapsed += dt;
    auto due = [this](float limit) { return m_fElapsed + kCCActionTimeEpsilon >= limit; };
    if (m_bUseDelay) {
        if (!due(m_fDelay)) return;
        float elapsed = float(m_fElapsed);
        // The excess over the delay counts toward the next interval: a delay of 0.5 reached at 0.6
        // leaves 0.1. max keeps the value from going negative when the tolerance in due lets the
        // call come slightly early.
        m_fElapsed = std::max(0.0, m_fElapsed - m_fDelay);
        m_bUseDelay = false;
        ++m_uTimesExecuted;
        if (m_pTarget && m_pfnSelector) (m_pTarget->*m_pfnSelector)(elapsed);
    } else {
        if (!due(m_fInterval)) return;
        float elapsed = float(m_fElapsed);
        // The timer's state is settled before the callback, which gets the whole accumulated time:
        // an interval of 0.1 with a frame of 0.25 gives one call with 0.25, then counting restarts
        // at 0.
        m_fElapsed = 0;
        ++m_uTimesExecuted;
        if (m_pTarget && m_pfnSelector) (m_pTarget->*m_pfnSelector)(elapsed);
    }
}

// --- CCScheduler ---

CCScheduler::CCScheduler() = default;

CCScheduler::~CCScheduler() {
    unscheduleAll();
    m_bUpdateHashLocked = false;
    sweep();
}

CCScheduler::UpdateEntry* CCScheduler::findUpdate(const CCObject* target) {
    auto it = m_updateIndex.find(target);
    return it == m_updateIndex.end() ? nullptr : it->second;
}

CCScheduler::TimerElement* CCScheduler::findTimers(const CCObject* target) {
    auto it = m_timerIndex.find(target);
    return it == m_timerIndex.end() ? nullptr : it->second;
}

void CCScheduler::scheduleSelector(SEL_SCHEDULE pfnSelector, CCObject* pTarget, float fInterval,
                                   bool bPaused) {
    scheduleSelector(pfnSelector, pTarget, fInterval, kCCRepeatForever, 0.0f, bPaused);
}

// An active element keeps its current paused flag; bPaused counts only for a new or revived one.
// For a selector already present, the running timer keeps its elapsed time, repeat count and
// delay.
void CCScheduler::scheduleSelector(SEL_SCHEDULE pfnSelector, CCObject* pTarget, float fInterval,
                                   unsigned int repeat, float delay, bool bPaused) {
    if (!pfnSelector || !pTarget) return;
    TimerElement* element = findTimers(pTarget);
    if (!element || element->dead) {
        if (element) {
            // Unscheduled earlier in this update and scheduled again: revive it.
            element->dead = false;
        } else {
            element = new TimerElement{pTarget, {}, bPaused, false};
            pTarget->retain();
            m_timerElements.push_back(element);
            m_timerIndex[pTarget] = element;
        }
        element->paused = bPaused;
    }
    for (CCTimer* timer : element->timers) {
        if (timer && timer->getSelector() == pfnSelector) {
            timer->setInterval(fInterval);
            return;
        }
    }
    // The reference from new belongs to the timers vector and is released in removeTimerSlot. A
    // timer appended by a callback of the same target lies beyond the count taken in update, so it
    // waits for the next pass.
    CCTimer* timer = new CCTimer();
    timer->initWithTarget(pTarget, pfnSelector, fInterval, repeat, delay);
    element->timers.push_back(timer);
}

// upper_bound finds the place after entries of equal priority, which keeps scheduling order among
// them: adding 0 to priorities -1, 0, 5 puts it at index 2.
void CCScheduler::insertUpdate(UpdateEntry* entry) {
    auto pos = std::upper_bound(m_updates.begin(), m_updates.end(), entry->priority,
                                [](int p, const UpdateEntry* e) { return p < e->priority; });
    m_updates.insert(pos, entry);
}

void CCScheduler::scheduleUpdateForTarget(CCObject* pTarget, int nPriority, bool bPaused) {
    if (!pTarget) return;
    // A removal marked earlier in this update is cancelled here; the entry keeps its place,
    // priority and paused flag, and no second retain is taken.
    if (UpdateEntry* entry = findUpdate(pTarget)) {
        entry->markedForDeletion = false;
        return;
    }
    UpdateEntry* entry = new UpdateEntry{pTarget, nPriority, bPaused, false};
    pTarget->retain();
    m_updateIndex[pTarget] = entry;
    if (m_bUpdateHashLocked)
        m_pendingUpdates.push_back(entry);
    else
        insertUpdate(entry);
}

// Under the lock the slot is only nulled, since erasing would shift the indices update is walking.
// When no timer is left the element is dead, and without the lock sweep deletes it at once, so
// callers must not touch element after removing its last timer.
void CCScheduler::removeTimerSlot(TimerElement* element, size_t index) {
    CCTimer* timer = element->timers[index];
    if (m_bUpdateHashLocked) {
        element->timers[index] = nullptr;
    } else {
        element->timers.erase(element->timers.begin() + long(index));
    }
    timer->release();
    bool empty = std::all_of(element->timers.begin(), element->timers.end(), [](CCTimer* t) { return !t; });
    if (empty) {
        element->dead = true;
        if (!m_bUpdateHashLocked) sweep();
    }
}

void CCScheduler::unscheduleSelector(SEL_SCHEDULE pfnSelector, CCObject* pTarget) {
    if (!pfnSelector || !pTarget) return;
    TimerElement* element = findTimers(pTarget);
    if (!element) return;
    for (size_t i = 0; i < element->timers.size(); ++i) {
        if (element->timers[i] && element->timers[i]->getSelector() == pfnSelector) {
            removeTimerSlot(element, i);
            return;
        }
    }
}

// Under the lock the entry is marked, update skips it and sweep frees it later. Otherwise it
// leaves both lists and the index before the release, which may destroy the target.
void CCScheduler::removeUpdate(UpdateEntry* entry) {
    if (m_bUpdateHashLocked) {
        entry->markedForDeletion = true;
        return;
    }
    m_updates.erase(std::remove(m_updates.begin(), m_updates.end(), entry), m_updates.end());
    m_pendingUpdates.erase(std::remove(m_pendingUpdates.begin(), m_pendingUpdates.end(), entry),
                           m_pendingUpdates.end());
    m_updateIndex.erase(entry->target);
    entry->target->release();
    delete entry;
}

void CCScheduler::unscheduleUpdateForTarget(const CCObject* pTarget) {
    if (UpdateEntry* entry = findUpdate(pTarget)) removeUpdate(entry);
}

void CCScheduler::unscheduleAllForTarget(CCObject* pTarget) {
    if (!pTarget) return;
    pTarget->retain();  // the last release below must not end the target mid-way
    if (TimerElement* element = findTimers(pTarget)) {
        // Going backwards keeps lower indices valid while slots are erased. The removal that
        // empties an unlocked element is then at index 0, so the loop ends without reading the
        // deleted element.
        for (size_t i = element->timers.size(); i-- > 0;)
            if (element->timers[i]) removeTimerSlot(element, i);
    }
    unscheduleUpdateForTarget(pTarget);
    pTarget->release();
}

void CCScheduler::unscheduleAll() {
    unscheduleAllWithMinPriority(kCCPrioritySystem);
}

// nMinPriority filters update entries only; interval timers carry no priority and all go. Targets
// and entries are copied first because the removals change the lists being read.
void CCScheduler::unscheduleAllWithMinPriority(int nMinPriority) {
    std::vector<CCObject*> targets;
    for (TimerElement* e : m_timerElements)
        if (!e->dead) targets.push_back(e->target);
    for (CCObject* t : targets) {
        TimerElement* element = findTimers(t);
        for (size_t i = element->timers.size(); i-- > 0;)
            if (element->timers[i]) removeTimerSlot(element, i);
    }
    std::vector<UpdateEntry*> updates(m_updates);
    updates.insert(updates.end(), m_pendingUpdates.begin(), m_pendingUpdates.end());
    for (UpdateEntry* u : updates)
        if (u->priority >= nMinPriority && !u->markedForDeletion) removeUpdate(u);
}

bool CCScheduler::isScheduled(SEL_SCHEDULE pfnSelector, CCObject* pTarget) {
    TimerElement* element = findTimers(pTarget);
    if (!element || element->dead) return false;
    for (CCTimer* timer : element->timers)
        if (timer && timer->getSelector() == pfnSelector) return true;
    return false;
}

void CCScheduler::pauseTarget(CCObject* pTarget) {
    if (TimerElement* e = findTimers(pTarget)) e->paused = true;
    if (UpdateEntry* u = findUpdate(pTarget)) u->paused = true;
}

void CCScheduler::resumeTarget(CCObject* pTarget) {
    if (TimerElement* e = findTimers(pTarget)) e->paused = false;
    if (UpdateEntry* u = findUpdate(pTarget)) u->paused = false;
}

bool CCScheduler::isTargetPaused(CCObject* pTarget) {
    if (TimerElement* e = findTimers(pTarget)) return e->paused;
    if (UpdateEntry* u = findUpdate(pTarget)) return u->paused;
    return false;
}

CCSet* CCScheduler::pauseAllTargets() {
    return pauseAllTargetsWithMinPriority(kCCPrioritySystem);
}

// Interval targets are paused whatever nMinPriority is. A target with both kinds of callback
// enters the set once, and targets that were already paused are included, so resumeTargets wakes
// those too.
CCSet* CCScheduler::pauseAllTargetsWithMinPriority(int nMinPriority) {
    CCSet* set = CCSet::create();
    for (TimerElement* e : m_timerElements) {
        if (e->dead) continue;
        e->paused = true;
        set->addObject(e->target);
    }
    for (auto* list : {&m_updates, &m_pendingUpdates}) {
        for (UpdateEntry* u : *list) {
            if (u->priority < nMinPriority || u->markedForDeletion) continue;
            u->paused = true;
            if (!set->containsObject(u->target)) set->addObject(u->target);
        }
    }
    return set;
}

void CCScheduler::resumeTargets(CCSet* targetsToResume) {
    if (!targetsToResume) return;
    for (CCObject* obj : *targetsToResume) resumeTarget(obj);
}

// Frees what was marked during the update, then moves waiting entries into priority order. It
// erases from the lists and deletes elements, so it must not run while a loop is walking them.
void CCScheduler::sweep() {
    for (size_t i = 0; i < m_updates.size();) {
        UpdateEntry* u = m_updates[i];
        if (u->markedForDeletion) {
            m_updates.erase(m_updates.begin() + long(i));
            m_updateIndex.erase(u->target);
            u->target->release();
            delete u;
        } else {
            ++i;
        }
    }
    std::vector<UpdateEntry*> pending;
    pending.swap(m_pendingUpdates);
    for (UpdateEntry* u : pending) {
        if (u->markedForDeletion) {
            m_updateIndex.erase(u->target);
            u->target->release();
            delete u;
        } else {
            insertUpdate(u);
        }
    }
    std::vector<TimerElement*> dead;
    for (TimerElement* e : m_timerElements) {
        e->timers.erase(std::remove(e->timers.begin(), e->timers.end(), nullptr), e->timers.end());
        if (e->dead || e->timers.empty()) dead.push_back(e);
    }
    if (dead.empty()) return;
    m_timerElements.erase(std::remove_if(m_timerElements.begin(), m_timerElements.end(),
                                         [](TimerElement* e) { return e->dead || e->timers.empty(); }),
                          m_timerElements.end());
    for (TimerElement* e : dead) {
        m_timerIndex.erase(e->target);
        e->target->release();
        delete e;
    }
}

void CCScheduler::update(float dt) {
    if (m_fTimeScale != 1.0f) dt *= m_fTimeScale;
    m_bUpdateHashLocked = true;

    // Update selectors: the list only grows at its end while locked (new entries wait in
    // m_pendingUpdates), so walking it by index is safe.
    for (size_t i = 0; i < m_updates.size(); ++i) {
        UpdateEntry* u = m_updates[i];
        if (!u->paused && !u->markedForDeletion) u->target->update(dt);
    }

    // Interval selectors, target by target in order of scheduling; those scheduled during
    // this pass wait for the next.
    size_t elementCount = m_timerElements.size();
    for (size_t e = 0; e < elementCount; ++e) {
        TimerElement* element = m_timerElements[e];
        if (element->paused || element->dead) continue;
        size_t timerCount = element->timers.size();
        for (size_t i = 0; i < timerCount; ++i) {
            CCTimer* timer = element->timers[i];
            if (!timer) continue;
            // This extra retain keeps the timer alive if its callback unschedules it, as
            // removeTimerSlot releases the vector's reference at once.
            timer->retain();
            timer->update(dt);
            bool keep = !timer->hasFinished();
            // The callback may have unscheduled this timer, or re-scheduled the target.
            if (!keep && i < element->timers.size() && element->timers[i] == timer)
                removeTimerSlot(element, i);
            timer->release();
            // A callback that pauses or fully unschedules its target also holds back the target's
            // remaining timers for this frame.
            if (element->paused || element->dead) break;
        }
    }

    m_bUpdateHashLocked = false;
    sweep();
}

NS_CC_END
