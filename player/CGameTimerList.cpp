/*
 * Runs countdowns by comparing the clock readings passed to update with each timer's start, so a
 * late or skipped frame loses no time. New timers wait in m_pending until the walk over m_active
 * is over, and removal only sets a flag, so callbacks may add, restart or remove timers while the
 * list is being stepped. Let-go targets pass through m_released and are released once no update is
 * running.
 */
#include "CGameTimerList.h"

USING_NS_CC;

namespace {
// A reading that goes back by half a day or more is a time-of-day clock passing midnight; a
// smaller step back is the clock being corrected, during which no time counts.
constexpr double kMidnightWrapMs = CGameTimerList::kDayMs / 2;
}  // namespace

CGameTimerList::~CGameTimerList() {
    // Gives back the references still held on targets; no callback is called.
    clear();
}


// Also returns finished records, unlike hasTimer, so adding an id again before its removal is
// carried out reuses the record instead of making a second one.
CGameTimerRecord* CGameTimerList::find(int id) {
    for (auto* list : {&m_active, &m_pending})
        for (CGameTimerRecord& r : *list)
            if (r.id == id) return &r;
    return nullptr;
}

bool CGameTimerList::hasTimer(int id) const {
    for (auto* list : {&m_active, &m_pending})
        for (const CGameTimerRecord& r : *list)
            if (r.id == id && !r.finished) return true;
    return false;
}

void CGameTimerList::addTimer(double now, int id, float totalSeconds, CCObject* finishTarget,
                              SEL_CallFunc finishCallback, float tickSeconds, CCObject* tickTarget,
                              SEL_CallFunc tickCallback) {
    // Returns before the lookup, so a running timer with this id carries on unchanged.
    if (totalSeconds <= 0) return;
    CGameTimerRecord* r = find(id);
    if (r) {
        dropTargets(*r);
    } else {
        m_pending.emplace_back();
        r = &m_pending.back();
    }
    // Targets are held so that a timer outliving its owner can tell, and never calls into freed memory.
    CC_SAFE_RETAIN(finishTarget);
    // One object given as both targets is retained twice, which ownerGone and dropTargets count
    // on.
    CC_SAFE_RETAIN(tickTarget);
    *r = CGameTimerRecord{id,
                          double(totalSeconds) * 1000.0,
                          now,
                          now,
                          0,
                          double(tickSeconds) * 1000.0,
                          0,
                          false,
                          true,
                          finishTarget,
                          finishCallback,
                          tickTarget,
                          tickCallback};
    // Inside a callback the old targets stay queued, since one of them may be the object whose
    // method is running; update drains them at its end.
    if (!m_updating) drainReleased();
}

void CGameTimerList::removeTimer(int id) {
    for (auto* list : {&m_active, &m_pending})
        for (CGameTimerRecord& r : *list)
            if (r.id == id) r.finished = true;
}

void CGameTimerList::update(double now) {
    m_updating = true;
    // The index moves on only when nothing was erased, as erasing shifts the next record into
    // place i.
    for (size_t i = 0; i < m_active.size();) {
        step(i, now);
        if (m_active[i].finished) {
            dropTargets(m_active[i]);
            m_active.erase(m_active.begin() + long(i));
        } else {
            ++i;
        }
    }
    for (CGameTimerRecord& r : m_pending) {
        if (r.finished)
            dropTargets(r);
        else
            m_active.push_back(r);
    }
    m_pending.clear();
    m_updating = false;
    drainReleased();
}

bool CGameTimerList::ownerGone(const CGameTimerRecord& r, CCObject* target) const {
    unsigned ours = unsigned(r.finishTarget == target) + unsigned(r.tickTarget == target);
    // Only this record's own references are left when the count is no higher than ours: 1 for a
    // single role, 2 when the object is both targets.
    return target->retainCount() <= ours;
}

void CGameTimerList::step(size_t index, double now) {
    CGameTimerRecord& r = m_active[index];
    // The first step after an add or restart only clears the mark. No time is lost, because
    // elapsed is measured from start.
    if (r.justAdded) {
        r.justAdded = false;
        return;
    }
    if (r.finished) return;
    bool finishLive = r.finishTarget && !ownerGone(r, r.finishTarget);
    bool tickLive = r.tickTarget && !ownerGone(r, r.tickTarget);
    if ((r.finishTarget || r.tickTarget) && !finishLive && !tickLive) {
        r.finished = true;  // nobody left to tell
        return;
    }

    // At a last reading of 86,399,000 and a new one of 1,000 the clock fell by 86,398,000, so a
    // day is added; with start 86,390,000, elapsed is 11,000. A fall of 2,000 moves start back by
    // 2,000 instead, leaving elapsed as it was.
    if (now < r.lastReading) {
        double back = r.lastReading - now;
        if (back >= kMidnightWrapMs)
            ++r.dayOffset;
        else
            r.start -= back;
    }
    r.lastReading = now;
    double elapsed = now + r.dayOffset * kDayMs - r.start;

    if (r.total > 0 && elapsed >= r.total) {
        // Set before the call, so that the callback can restart the same id: addTimer clears the
        // flag and update then keeps the record. Ticks due at this reading are not called.
        r.finished = true;
        if (finishLive && r.finishCallback) (r.finishTarget->*r.finishCallback)();
        return;
    }
    if (r.tickPeriod <= 0) return;
    // Catches up on missed ticks: with a period of 1,000, one tick fired and 3,500 elapsed, ticks
    // 2 and 3 fire now. The record is read afresh each round because the callback may have changed
    // it.
    while (elapsed >= r.tickPeriod * (m_active[index].ticksFired + 1)) {
        CGameTimerRecord& cur = m_active[index];
        ++cur.ticksFired;
        if (cur.tickTarget && cur.tickCallback && !ownerGone(cur, cur.tickTarget))
            (cur.tickTarget->*cur.tickCallback)();
        // A tick that removed or restarted its own timer ends this step.
        if (m_active[index].finished || m_active[index].justAdded) break;
    }
}

void CGameTimerList::dropTargets(CGameTimerRecord& r) {
    if (r.finishTarget) m_released.push_back(r.finishTarget);
    if (r.tickTarget) m_released.push_back(r.tickTarget);
    r.finishTarget = r.tickTarget = nullptr;
    r.finishCallback = r.tickCallback = nullptr;
}

void CGameTimerList::drainReleased() {
    // A release may end an owner whose destructor removes timers, which only marks records.
    while (!m_released.empty()) {
        // The pointer leaves the queue before the release, so a destructor that leads back here
        // cannot release it twice.
        CCObject* o = m_released.back();
        m_released.pop_back();
        o->release();
    }
}

void CGameTimerList::clear() {
    for (auto* list : {&m_active, &m_pending})
        for (CGameTimerRecord& r : *list) dropTargets(r);
    // Both lists are emptied before the drain, so destructors that call removeTimer find no
    // records.
    m_active.clear();
    m_pending.clear();
    drainReleased();
}
