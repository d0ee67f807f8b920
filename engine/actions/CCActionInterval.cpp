/*
 * Turns elapsed seconds into a fraction from 0 to 1 and hands it to update(), which subclasses
 * define. The containers retain their inner actions and translate the fraction for them:
 * CCSequence splits it between two, CCRepeat spreads it over rounds, CCSpawn passes it to both and
 * CCReverseTime mirrors it. CCRepeatForever is the exception and steps its inner action with raw
 * seconds. An inner action is started before its updates, and copying a container copies its inner
 * actions too. Lists of actions become nested pairs, so a sequence or spawn holds exactly two.
 */
#include "actions/CCActionInterval.h"

#include "support/ccCreate.h"

#include <algorithm>
#include <cstdarg>

#include "actions/CCActionInstant.h"
#include "base_nodes/CCNode.h"

NS_CC_BEGIN

namespace {
// Pads a sequence or spawn made of a single action.
class CCExtraAction : public CCFiniteTimeAction {
public:
    static CCExtraAction* create() {
        auto* p = new CCExtraAction();
        p->autorelease();
        return p;
    }
    CCObject* copyWithZone(CCZone*) override { return new CCExtraAction(); }
    CCFiniteTimeAction* reverse() override { return create(); }
    void update(float) override {}
    void step(float) override {}
};

// Folds a list into nested pairs: ((a, b), c)...
template <class T>
T* foldPairs(const std::vector<CCFiniteTimeAction*>& actions) {
    if (actions.empty()) return nullptr;
    if (actions.size() == 1) return T::createWithTwoActions(actions[0], CCExtraAction::create());
    CCFiniteTimeAction* prev = actions[0];
    for (size_t i = 1; i < actions.size(); ++i) prev = T::createWithTwoActions(prev, actions[i]);
    // Lists of one returned earlier, so the loop ran at least once and prev came from
    // T::createWithTwoActions(), which makes this cast valid.
    return static_cast<T*>(prev);
}

std::vector<CCFiniteTimeAction*> listOf(CCFiniteTimeAction* first, va_list args) {
    std::vector<CCFiniteTimeAction*> list;
    // The argument list has to end with a null pointer, or the loop reads past it. A null first
    // argument gives an empty list, for which foldPairs() returns null.
    for (CCFiniteTimeAction* a = first; a; a = va_arg(args, CCFiniteTimeAction*)) list.push_back(a);
    return list;
}

std::vector<CCFiniteTimeAction*> listOf(CCArray* array) {
    std::vector<CCFiniteTimeAction*> list;
    if (array)
        for (CCObject* obj : array->items()) list.push_back(static_cast<CCFiniteTimeAction*>(obj));
    return list;
}

// Moves a slot's reference from the old action to the new one. Retaining first keeps the action
// alive when it is already in the slot or is held only by the old one.
void replace(CCFiniteTimeAction*& slot, CCFiniteTimeAction* action) {
    CC_SAFE_RETAIN(action);
    CC_SAFE_RELEASE(slot);
    slot = action;
}
}  // namespace

// --- CCActionInterval ---

CCActionInterval* CCActionInterval::create(float d) {
    CCActionInterval* p = new CCActionInterval();
    return ccAutoreleased(p, p->initWithDuration(d));
}

bool CCActionInterval::initWithDuration(float d) {
    // A negative duration becomes 0, which isDone() treats as finished at once.
    m_fDuration = d < 0 ? 0 : d;
    m_elapsed = 0;
    m_bFirstTick = true;
    return true;
}

CCObject* CCActionInterval::copyWithZone(CCZone* pZone) {
    CCActionInterval* pCopy = ccCopyTarget<CCActionInterval>(pZone);
    CCZone zone(pCopy);
    CCFiniteTimeAction::copyWithZone(&zone);
    pCopy->initWithDuration(m_fDuration);
    return pCopy;
}

bool CCActionInterval::isDone() {
    // The same test as in step(), so the step that sends 1 to update() is also the one that
    // finishes the action. The epsilon absorbs rounding when the summed dt values fall just short
    // of the duration.
    return m_elapsed + kCCActionTimeEpsilon >= m_fDuration;
}

void CCActionInterval::step(float dt) {
    // The first step counts its whole dt: an action started before a frame has moved by one
    // frame's worth after it, and a 1 s action ends on its 30th frame at 30 frames a second.
    m_bFirstTick = false;
    m_elapsed += dt;
    // Stays 1 at or past the end, and also for a duration of 0, which avoids dividing by it.
    // Otherwise 0.5 s into a 2 s action gives 0.25.
    double t = 1.0;
    if (m_elapsed + kCCActionTimeEpsilon < m_fDuration) t = std::max(0.0, m_elapsed / m_fDuration);
    update(float(t));
}

void CCActionInterval::startWithTarget(CCNode* pTarget) {
    CCFiniteTimeAction::startWithTarget(pTarget);
    m_elapsed = 0;
    m_bFirstTick = true;
}

CCActionInterval* CCActionInterval::reverse() {
    // The base has no effect of its own to invert, so it returns null. Containers that reverse an
    // inner action check for this and return null themselves.
    return nullptr;
}

// --- CCSequence ---

CCSequence::~CCSequence() {
    CC_SAFE_RELEASE(m_pActions[0]);
    CC_SAFE_RELEASE(m_pActions[1]);
}

CCSequence* CCSequence::create(CCFiniteTimeAction* pAction1, ...) {
    va_list args;
    va_start(args, pAction1);
    CCSequence* p = createWithVariableList(pAction1, args);
    va_end(args);
    return p;
}

CCSequence* CCSequence::createWithVariableList(CCFiniteTimeAction* pAction1, va_list args) {
    return foldPairs<CCSequence>(listOf(pAction1, args));
}

CCSequence* CCSequence::create(CCArray* arrayOfActions) {
    return foldPairs<CCSequence>(listOf(arrayOfActions));
}

CCSequence* CCSequence::createWithTwoActions(CCFiniteTimeAction* pActionOne, CCFiniteTimeAction* pActionTwo) {
    CCSequence* p = new CCSequence();
    return ccAutoreleased(p, p->initWithTwoActions(pActionOne, pActionTwo));
}

bool CCSequence::initWithTwoActions(CCFiniteTimeAction* pActionOne, CCFiniteTimeAction* pActionTwo) {
    if (!pActionOne || !pActionTwo) return false;
    initWithDuration(pActionOne->getDuration() + pActionTwo->getDuration());
    replace(m_pActions[0], pActionOne);
    replace(m_pActions[1], pActionTwo);
    return true;
}

CCObject* CCSequence::copyWithZone(CCZone* pZone) {
    CCSequence* pCopy = ccCopyTarget<CCSequence>(pZone);
    auto* one = static_cast<CCFiniteTimeAction*>(m_pActions[0]->copy());
    auto* two = static_cast<CCFiniteTimeAction*>(m_pActions[1]->copy());
    pCopy->initWithTwoActions(one, two);
    // copy() gave one reference and the pair took its own, so this drops the surplus and leaves
    // pCopy as the owner.
    one->release();
    two->release();
    return pCopy;
}

void CCSequence::startWithTarget(CCNode* pTarget) {
    CCActionInterval::startWithTarget(pTarget);
    // The first action's share of the time: 1 s followed by 3 s gives 0.25. With no duration at
    // all it is 0, which sends update() straight to the second action, finishing the first on the
    // way. Neither action is started yet, which m_last records as -1; the second starts later,
    // from whatever state the first leaves.
    m_split = m_fDuration > 0 ? m_pActions[0]->getDuration() / m_fDuration : 0;
    m_last = -1;
}

void CCSequence::stop() {
    if (m_last != -1) m_pActions[m_last]->stop();
    CCActionInterval::stop();
}

void CCSequence::update(float t) {
    int found;
    float local;
    if (t < m_split) {
        found = 0;
        // With a split of 0.25, t = 0.1 is 0.4 of the first action, and t = 0.4 is (0.4 - 0.25) /
        // 0.75 = 0.2 of the second.
        local = m_split != 0 ? t / m_split : 1;
    } else {
        found = 1;
        // A split of 1 means the second action takes no time; it gets 1 directly because at t = 1
        // the division would be 0 / 0.
        local = m_split == 1 ? 1 : (t - m_split) / (1 - m_split);
    }
    if (found == 1) {
        // Finish the first action once, even when time jumped over it.
        if (m_last == -1) {
            m_pActions[0]->startWithTarget(m_pTarget);
            m_pActions[0]->update(1.0f);
            m_pActions[0]->stop();
        } else if (m_last == 0) {
            m_pActions[0]->update(1.0f);
            m_pActions[0]->stop();
        }
    } else if (m_last == 1) {
        // Time went backwards (a reversed or restarted sequence): rewind the second action.
        m_pActions[1]->update(0);
        // m_last is still 1 here, so the first action is started afresh below before it is
        // updated.
        m_pActions[1]->stop();
    }
    // An instant already performed is not performed again.
    if (found == m_last && m_pActions[found]->isDone()) return;
    if (found != m_last) m_pActions[found]->startWithTarget(m_pTarget);
    m_pActions[found]->update(std::min(1.0f, std::max(0.0f, local)));
    m_last = found;
}

CCActionInterval* CCSequence::reverse() {
    CCFiniteTimeAction* two = m_pActions[1]->reverse();
    CCFiniteTimeAction* one = m_pActions[0]->reverse();
    return two && one ? createWithTwoActions(two, one) : nullptr;
}

// --- CCRepeat ---

CCRepeat::~CCRepeat() {
    CC_SAFE_RELEASE(m_pInnerAction);
}

CCRepeat* CCRepeat::create(CCFiniteTimeAction* pAction, unsigned int times) {
    CCRepeat* p = new CCRepeat();
    return ccAutoreleased(p, p->initWithAction(pAction, times));
}

bool CCRepeat::initWithAction(CCFiniteTimeAction* pAction, unsigned int times) {
    if (!pAction) return false;
    // Four rounds of 0.5 s last 2 s. With 0 times the duration is 0 and isDone() is true from the
    // outset.
    initWithDuration(pAction->getDuration() * times);
    m_uTimes = times;
    setInnerAction(pAction);
    m_uTotal = 0;
    return true;
}

// Does not recompute the duration, which still comes from the action given to initWithAction().
void CCRepeat::setInnerAction(CCFiniteTimeAction* pAction) {
    replace(m_pInnerAction, pAction);
}

CCObject* CCRepeat::copyWithZone(CCZone* pZone) {
    CCRepeat* pCopy = ccCopyTarget<CCRepeat>(pZone);
    auto* inner = static_cast<CCFiniteTimeAction*>(m_pInnerAction->copy());
    pCopy->initWithAction(inner, m_uTimes);
    inner->release();
    return pCopy;
}

void CCRepeat::startWithTarget(CCNode* pTarget) {
    m_uTotal = 0;
    CCActionInterval::startWithTarget(pTarget);
    m_pInnerAction->startWithTarget(pTarget);
}

void CCRepeat::stop() {
    m_pInnerAction->stop();
    CCActionInterval::stop();
}

void CCRepeat::update(float t) {
    // Each finished round ends exactly once (update(1), stop) before the next starts, so
    // callbacks in the repeated action fire once per round even when a frame spans rounds.
    double position = double(t) * m_uTimes;
    // With 4 rounds, a jump from t = 0.2 to 0.6 takes position from 0.8 to 2.4: two rounds end
    // here and the third is then updated to 0.4.
    while (m_uTotal < m_uTimes && position + kCCActionTimeEpsilon >= m_uTotal + 1) {
        m_pInnerAction->update(1.0f);
        m_pInnerAction->stop();
        ++m_uTotal;
        if (m_uTotal < m_uTimes) m_pInnerAction->startWithTarget(m_pTarget);
    }
    if (m_uTotal < m_uTimes) m_pInnerAction->update(float(std::min(1.0, std::max(0.0, position - m_uTotal))));
}

bool CCRepeat::isDone() {
    // Counts finished rounds instead of elapsed time, so the action cannot end before the last
    // round has had its update(1) and stop().
    return m_uTotal == m_uTimes;
}

CCActionInterval* CCRepeat::reverse() {
    CCFiniteTimeAction* inner = m_pInnerAction->reverse();
    return inner ? create(inner, m_uTimes) : nullptr;
}

// --- CCRepeatForever ---

CCRepeatForever::~CCRepeatForever() {
    CC_SAFE_RELEASE(m_pInnerAction);
}

CCRepeatForever* CCRepeatForever::create(CCActionInterval* pAction) {
    CCRepeatForever* p = new CCRepeatForever();
    return ccAutoreleased(p, p->initWithAction(pAction));
}

bool CCRepeatForever::initWithAction(CCActionInterval* pAction) {
    if (!pAction) return false;
    setInnerAction(pAction);
    return true;
}

void CCRepeatForever::setInnerAction(CCActionInterval* pAction) {
    // replace() cannot be used, because m_pInnerAction is a CCActionInterval pointer here and does
    // not bind to the reference that replace() takes.
    CC_SAFE_RETAIN(pAction);
    CC_SAFE_RELEASE(m_pInnerAction);
    m_pInnerAction = pAction;
}

CCObject* CCRepeatForever::copyWithZone(CCZone* pZone) {
    CCRepeatForever* pCopy = ccCopyTarget<CCRepeatForever>(pZone);
    auto* inner = static_cast<CCActionInterval*>(m_pInnerAction->copy());
    pCopy->initWithAction(inner);
    inner->release();
    return pCopy;
}

void CCRepeatForever::startWithTarget(CCNode* pTarget) {
    CCActionInterval::startWithTarget(pTarget);
    m_pInnerAction->startWithTarget(pTarget);
}

void CCRepeatForever::step(float dt) {
    m_pInnerAction->step(dt);
    if (!m_pInnerAction->isDone()) return;
    // Carry the time past the end into the next round (once per frame: a zero-length round
    // waits for the next frame rather than spinning).
    float over = std::max(0.0f, m_pInnerAction->getElapsed() - m_pInnerAction->getDuration());
    // The excess was read first because this resets the elapsed time. For a 1 s round at 0.9 s, a
    // dt of 0.3 s leaves 0.2 s, and the new round starts off with that.
    m_pInnerAction->startWithTarget(m_pTarget);
    if (m_pInnerAction->getDuration() > 0 && over > 0) m_pInnerAction->step(over);
}

bool CCRepeatForever::isDone() {
    return false;
}

CCActionInterval* CCRepeatForever::reverse() {
    CCActionInterval* inner = m_pInnerAction->reverse();
    return inner ? create(inner) : nullptr;
}

// --- CCSpawn ---

CCSpawn::~CCSpawn() {
    CC_SAFE_RELEASE(m_pOne);
    CC_SAFE_RELEASE(m_pTwo);
}

CCSpawn* CCSpawn::create(CCFiniteTimeAction* pAction1, ...) {
    va_list args;
    va_start(args, pAction1);
    CCSpawn* p = createWithVariableList(pAction1, args);
    va_end(args);
    return p;
}

CCSpawn* CCSpawn::createWithVariableList(CCFiniteTimeAction* pAction1, va_list args) {
    return foldPairs<CCSpawn>(listOf(pAction1, args));
}

CCSpawn* CCSpawn::create(CCArray* arrayOfActions) {
    return foldPairs<CCSpawn>(listOf(arrayOfActions));
}

CCSpawn* CCSpawn::createWithTwoActions(CCFiniteTimeAction* pAction1, CCFiniteTimeAction* pAction2) {
    CCSpawn* p = new CCSpawn();
    return ccAutoreleased(p, p->initWithTwoActions(pAction1, pAction2));
}

bool CCSpawn::initWithTwoActions(CCFiniteTimeAction* pAction1, CCFiniteTimeAction* pAction2) {
    if (!pAction1 || !pAction2) return false;
    float d1 = pAction1->getDuration(), d2 = pAction2->getDuration();
    initWithDuration(std::max(d1, d2));
    // The shorter one waits at its end, so both see the whole span.
    replace(m_pOne, pAction1);
    replace(m_pTwo, pAction2);
    // For 1 s and 3 s, the first becomes a sequence of itself and a 2 s delay. The new sequence
    // retains the action before replace() releases the slot's reference, so it stays alive.
    if (d1 > d2)
        replace(m_pTwo, CCSequence::createWithTwoActions(pAction2, CCDelayTime::create(d1 - d2)));
    else if (d1 < d2)
        replace(m_pOne, CCSequence::createWithTwoActions(pAction1, CCDelayTime::create(d2 - d1)));
    return true;
}

CCObject* CCSpawn::copyWithZone(CCZone* pZone) {
    CCSpawn* pCopy = ccCopyTarget<CCSpawn>(pZone);
    auto* one = static_cast<CCFiniteTimeAction*>(m_pOne->copy());
    auto* two = static_cast<CCFiniteTimeAction*>(m_pTwo->copy());
    pCopy->initWithTwoActions(one, two);
    one->release();
    two->release();
    return pCopy;
}

void CCSpawn::startWithTarget(CCNode* pTarget) {
    CCActionInterval::startWithTarget(pTarget);
    m_pOne->startWithTarget(pTarget);
    m_pTwo->startWithTarget(pTarget);
}

void CCSpawn::stop() {
    m_pOne->stop();
    m_pTwo->stop();
    CCActionInterval::stop();
}

void CCSpawn::update(float time) {
    m_pOne->update(time);
    m_pTwo->update(time);
}

CCActionInterval* CCSpawn::reverse() {
    CCFiniteTimeAction* one = m_pOne->reverse();
    CCFiniteTimeAction* two = m_pTwo->reverse();
    // A padded member reverses to its delay first and its action second, so the shorter action now
    // waits at the start and the timing is mirrored.
    return one && two ? createWithTwoActions(one, two) : nullptr;
}

// --- CCDelayTime ---

CCDelayTime* CCDelayTime::create(float d) {
    CCDelayTime* p = new CCDelayTime();
    return ccAutoreleased(p, p->initWithDuration(d));
}

// The waiting comes from the duration alone; isDone() in the base holds back the end until it has
// passed.
void CCDelayTime::update(float time) {
    CC_UNUSED_PARAM(time);
}

CCActionInterval* CCDelayTime::reverse() {
    return create(m_fDuration);
}

CCObject* CCDelayTime::copyWithZone(CCZone* pZone) {
    CCDelayTime* pCopy = ccCopyTarget<CCDelayTime>(pZone);
    pCopy->initWithDuration(m_fDuration);
    return pCopy;
}

// --- CCReverseTime ---

CCReverseTime::~CCReverseTime() {
    CC_SAFE_RELEASE(m_pOther);
}

CCReverseTime* CCReverseTime::create(CCFiniteTimeAction* pAction) {
    CCReverseTime* p = new CCReverseTime();
    return ccAutoreleased(p, p->initWithAction(pAction));
}

bool CCReverseTime::initWithAction(CCFiniteTimeAction* pAction) {
    if (!pAction) return false;
    initWithDuration(pAction->getDuration());
    replace(m_pOther, pAction);
    return true;
}

CCObject* CCReverseTime::copyWithZone(CCZone* pZone) {
    CCReverseTime* pCopy = ccCopyTarget<CCReverseTime>(pZone);
    auto* other = static_cast<CCFiniteTimeAction*>(m_pOther->copy());
    pCopy->initWithAction(other);
    other->release();
    return pCopy;
}

void CCReverseTime::startWithTarget(CCNode* pTarget) {
    CCActionInterval::startWithTarget(pTarget);
    m_pOther->startWithTarget(pTarget);
}

void CCReverseTime::stop() {
    m_pOther->stop();
    CCActionInterval::stop();
}

void CCReverseTime::update(float time) {
    // At 0.25 the other action is set to 0.75, and at the end to 0. A sequence inside therefore
    // sees time run backwards, which CCSequence::update() handles by switching from its second
    // action to its first.
    m_pOther->update(1 - time);
}

CCActionInterval* CCReverseTime::reverse() {
    CCObject* copy = m_pOther->copy();
    // Undoing the reversal gives back a copy of the original action. It is autoreleased before the
    // cast, so it is still freed when it is not an interval action and the result is null.
    copy->autorelease();
    return dynamic_cast<CCActionInterval*>(copy);
}

NS_CC_END
