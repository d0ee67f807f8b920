/*
 * Supplies the default behaviour of actions and two wrappers: one rescales the time fed to an
 * inner interval action, the other moves a layer so that a followed node stays in view. An action
 * gets its target in startWithTarget, advances through step, and loses the target in stop. Copies
 * share one scheme: each level obtains the object to fill from the zone, then passes it to its
 * base class in a new zone.
 */
#include "actions/CCAction.h"

#include <cstdio>

#include "CCDirector.h"
#include "actions/CCActionInterval.h"
#include "base_nodes/CCNode.h"

NS_CC_BEGIN

// --- CCAction ---

CCAction* CCAction::create() {
    CCAction* pRet = new CCAction();
    pRet->autorelease();
    return pRet;
}

// The text lives in one static buffer, so the next call, on this or another action, overwrites it.
const char* CCAction::description() {
    static char buf[64];
    snprintf(buf, sizeof buf, "<CCAction | Tag = %d>", m_nTag);
    return buf;
}

CCObject* CCAction::copyWithZone(CCZone* pZone) {
    return ccCopyTarget<CCAction>(pZone);
}

bool CCAction::isDone() {
    return true;
}

// stop clears only m_pTarget, so the original target can still be read afterwards.
void CCAction::startWithTarget(CCNode* pTarget) {
    m_pOriginalTarget = m_pTarget = pTarget;
}

void CCAction::stop() {
    m_pTarget = nullptr;
}

void CCAction::step(float dt) {
    CC_UNUSED_PARAM(dt);
}

void CCAction::update(float time) {
    CC_UNUSED_PARAM(time);
}

// --- CCFiniteTimeAction ---

CCFiniteTimeAction* CCFiniteTimeAction::reverse() {
    return nullptr;
}

CCObject* CCFiniteTimeAction::copyWithZone(CCZone* pZone) {
    CCFiniteTimeAction* pCopy = ccCopyTarget<CCFiniteTimeAction>(pZone);
    // Wrapping the copy in a zone makes the base class fill this object instead of allocating
    // another.
    CCZone zone(pCopy);
    CCAction::copyWithZone(&zone);
    pCopy->m_fDuration = m_fDuration;
    return pCopy;
}

// --- CCSpeed ---

CCSpeed::~CCSpeed() {
    CC_SAFE_RELEASE(m_pInnerAction);
}

CCSpeed* CCSpeed::create(CCActionInterval* pAction, float fSpeed) {
    CCSpeed* pRet = new CCSpeed();
    if (pRet->initWithAction(pAction, fSpeed)) {
        pRet->autorelease();
        return pRet;
    }
    delete pRet;
    return nullptr;
}

bool CCSpeed::initWithAction(CCActionInterval* pAction, float fSpeed) {
    if (!pAction) return false;
    setInnerAction(pAction);
    m_fSpeed = fSpeed;
    return true;
}

void CCSpeed::setInnerAction(CCActionInterval* pAction) {
    // Retaining before releasing keeps the action alive when the same one is set again.
    CC_SAFE_RETAIN(pAction);
    CC_SAFE_RELEASE(m_pInnerAction);
    m_pInnerAction = pAction;
}

CCSpeed* CCSpeed::reverse() {
    CCActionInterval* inner = m_pInnerAction->reverse();
    return inner ? CCSpeed::create(inner, m_fSpeed) : nullptr;
}

CCObject* CCSpeed::copyWithZone(CCZone* pZone) {
    CCSpeed* pCopy = ccCopyTarget<CCSpeed>(pZone);
    CCZone zone(pCopy);
    CCAction::copyWithZone(&zone);
    pCopy->initWithAction(static_cast<CCActionInterval*>(m_pInnerAction->copy()), m_fSpeed);
    // copy() hands over one reference and initWithAction adds its own; dropping the first leaves
    // the new object as sole owner.
    pCopy->m_pInnerAction->release();
    return pCopy;
}

void CCSpeed::startWithTarget(CCNode* pTarget) {
    CCAction::startWithTarget(pTarget);
    m_pInnerAction->startWithTarget(pTarget);
}

void CCSpeed::stop() {
    m_pInnerAction->stop();
    CCAction::stop();
}

void CCSpeed::step(float dt) {
    // With speed 2, a dt of 0.1 advances the inner action by 0.2. A changed speed affects only
    // later steps.
    m_pInnerAction->step(dt * m_fSpeed);
}

bool CCSpeed::isDone() {
    return m_pInnerAction->isDone();
}

// --- CCFollow ---

CCFollow::~CCFollow() {
    CC_SAFE_RELEASE(m_pobFollowedNode);
}

CCFollow* CCFollow::create(CCNode* pFollowedNode, const CCRect& rect) {
    CCFollow* pRet = new CCFollow();
    if (pRet->initWithTarget(pFollowedNode, rect)) {
        pRet->autorelease();
        return pRet;
    }
    delete pRet;
    return nullptr;
}

bool CCFollow::initWithTarget(CCNode* pFollowedNode, const CCRect& rect) {
    if (!pFollowedNode) return false;
    pFollowedNode->retain();
    CC_SAFE_RELEASE(m_pobFollowedNode);
    m_pobFollowedNode = pFollowedNode;
    m_worldRect = rect;
    m_bBoundarySet = !rect.equals(CCRectZero);
    m_bBoundaryFullyCovered = false;
    // The window size is read once here, so a later resize does not alter the limits.
    CCSize winSize = CCDirector::sharedDirector()->getWinSize();
    m_obFullScreenSize = CCPoint(winSize.width, winSize.height);
    m_obHalfScreenSize = m_obFullScreenSize * 0.5f;
    if (m_bBoundarySet) {
        // The limits are positions of the moved layer, not of the node. A 480 wide screen and a
        // world from x 0 to 1000 give left -520 and right 0.
        m_fLeftBoundary = -((rect.origin.x + rect.size.width) - m_obFullScreenSize.x);
        m_fRightBoundary = -rect.origin.x;
        m_fTopBoundary = -rect.origin.y;
        m_fBottomBoundary = -((rect.origin.y + rect.size.height) - m_obFullScreenSize.y);
        // A world narrower than the screen crosses the limits; both take the midpoint, which
        // centres it. Width 400 on 480 gives left 80 and right 0, so both become 40.
        if (m_fRightBoundary < m_fLeftBoundary)
            m_fRightBoundary = m_fLeftBoundary = (m_fLeftBoundary + m_fRightBoundary) / 2;
        if (m_fTopBoundary < m_fBottomBoundary)
            m_fTopBoundary = m_fBottomBoundary = (m_fTopBoundary + m_fBottomBoundary) / 2;
        if (m_fTopBoundary == m_fBottomBoundary && m_fLeftBoundary == m_fRightBoundary)
            m_bBoundaryFullyCovered = true;
    }
    return true;
}

CCObject* CCFollow::copyWithZone(CCZone* pZone) {
    CCFollow* pCopy = ccCopyTarget<CCFollow>(pZone);
    CCZone zone(pCopy);
    CCAction::copyWithZone(&zone);
    pCopy->initWithTarget(m_pobFollowedNode, m_worldRect);
    return pCopy;
}

void CCFollow::step(float dt) {
    CC_UNUSED_PARAM(dt);
    // On a 480 wide screen, a node at x 700 puts the layer at -460 and so appears at 240.
    CCPoint wanted = m_obHalfScreenSize - m_pobFollowedNode->getPosition();
    if (m_bBoundarySet) {
        if (m_bBoundaryFullyCovered) return;
        wanted = CCPoint(clampf(wanted.x, m_fLeftBoundary, m_fRightBoundary),
                         clampf(wanted.y, m_fBottomBoundary, m_fTopBoundary));
    }
    m_pTarget->setPosition(wanted);
}

bool CCFollow::isDone() {
    return !m_pobFollowedNode->isRunning();
}

void CCFollow::stop() {
    m_pTarget = nullptr;
    CCAction::stop();
}

NS_CC_END
