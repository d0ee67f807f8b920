/*
 * Animates the percentage of a CCProgressTimer, either from its current value or between two given
 * values. The start value is fixed before the first update, and each update interpolates linearly
 * from it, so no rounding builds up over frames. On a target of another type the actions still run
 * their duration but change nothing.
 */
#include "actions/CCActionProgressTimer.h"

#include "misc_nodes/CCProgressTimer.h"

NS_CC_BEGIN

CCProgressTo* CCProgressTo::create(float duration, float fPercent) {
    auto* action = new CCProgressTo();
    action->initWithDuration(duration, fPercent);
    action->autorelease();
    return action;
}

bool CCProgressTo::initWithDuration(float duration, float fPercent) {
    if (!CCActionInterval::initWithDuration(duration)) return false;
    m_fTo = fPercent;
    return true;
}

CCObject* CCProgressTo::copyWithZone(CCZone* pZone) {
    CCProgressTo* pCopy = ccCopyTarget<CCProgressTo>(pZone);
    // Wraps the new object in a zone, so that the base class's copyWithZone is handed this copy.
    CCZone zone(pCopy);
    CCActionInterval::copyWithZone(&zone);
    // The start percentage is left out, since startWithTarget reads it from the timer.
    pCopy->initWithDuration(m_fDuration, m_fTo);
    return pCopy;
}

void CCProgressTo::startWithTarget(CCNode* pTarget) {
    CCActionInterval::startWithTarget(pTarget);
    auto* timer = dynamic_cast<CCProgressTimer*>(pTarget);
    m_fFrom = timer ? timer->getPercentage() : 0;
    if (m_fFrom == 100) m_fFrom = 0;
}

void CCProgressTo::update(float time) {
    if (auto* timer = dynamic_cast<CCProgressTimer*>(m_pTarget))
        timer->setPercentage(m_fFrom + (m_fTo - m_fFrom) * time);
}

CCProgressFromTo* CCProgressFromTo::create(float duration, float fFromPercentage, float fToPercentage) {
    auto* action = new CCProgressFromTo();
    action->initWithDuration(duration, fFromPercentage, fToPercentage);
    action->autorelease();
    return action;
}

bool CCProgressFromTo::initWithDuration(float duration, float fFromPercentage, float fToPercentage) {
    if (!CCActionInterval::initWithDuration(duration)) return false;
    m_fFrom = fFromPercentage;
    m_fTo = fToPercentage;
    return true;
}

CCObject* CCProgressFromTo::copyWithZone(CCZone* pZone) {
    CCProgressFromTo* pCopy = ccCopyTarget<CCProgressFromTo>(pZone);
    CCZone zone(pCopy);
    CCActionInterval::copyWithZone(&zone);
    pCopy->initWithDuration(m_fDuration, m_fFrom, m_fTo);
    return pCopy;
}

CCActionInterval* CCProgressFromTo::reverse() {
    // A run from 20 to 80 becomes one from 80 to 20 of the same duration.
    return CCProgressFromTo::create(m_fDuration, m_fTo, m_fFrom);
}

void CCProgressFromTo::startWithTarget(CCNode* pTarget) {
    // Unlike CCProgressTo, the timer's current percentage is not read: the first update jumps to
    // m_fFrom.
    CCActionInterval::startWithTarget(pTarget);
}

void CCProgressFromTo::update(float time) {
    if (auto* timer = dynamic_cast<CCProgressTimer*>(m_pTarget))
        timer->setPercentage(m_fFrom + (m_fTo - m_fFrom) * time);
}

NS_CC_END
