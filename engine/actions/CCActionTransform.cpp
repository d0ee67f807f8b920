/*
 * Implements the actions that move, jump, scale, rotate and skew a node over time. Each follows
 * the same path: create stores the settings through initWithDuration, startWithTarget records the
 * node's state at that moment, and update computes the new value from that record and the progress
 * t. Nothing accumulates between updates, so skipped frames do not alter the end, and
 * startWithTarget has to run before update. It also means that two actions on the same property of
 * a node do not add up: the one updated later in the frame sets the value.
 */
#include "actions/CCActionTransform.h"

#include "support/ccCreate.h"

#include <cmath>

#include "base_nodes/CCNode.h"

NS_CC_BEGIN

namespace {
// "To" actions end exactly on their end value, whatever rounding start + delta * t would give;
// eased times beyond 1 (overshoot) still go past it.
float lerpTo(float from, float to, float t) {
    return t == 1 ? to : from + (to - from) * t;
}
// Each axis goes through the scalar version, so both land exactly on the end point.
CCPoint lerpTo(const CCPoint& from, const CCPoint& to, float t) {
    return CCPoint(lerpTo(from.x, to.x, t), lerpTo(from.y, to.y, t));
}

// The shortest signed turn from an angle to another, in degrees.
float shortestTurn(float from, float to) {
    // From 350 to 10 the difference is -340, which becomes a turn of +20. Differences of exactly
    // 180 or -180 are left as they are. A single correction by 360 is enough while the difference
    // lies between -540 and 540.
    float diff = to - from;
    if (diff > 180) diff -= 360;
    if (diff < -180) diff += 360;
    return diff;
}

// An angle reduced into (-360, 360), keeping its sign.
float reduceAngle(float angle) {
    // The result of fmodf takes the sign of its first argument: 725 gives 5 and -370 gives -10.
    return angle > 0 ? fmodf(angle, 360.0f) : fmodf(angle, -360.0f);
}

// One coordinate of a cubic Bezier curve: a is the start, d the end, b and c the control values.
// With 0, 0, 100, 100 and t = 0.5 the terms are 0 + 0 + 37.5 + 12.5 = 50.
float bezierAt(float a, float b, float c, float d, float t) {
    float u = 1 - t;
    return u * u * u * a + 3 * t * u * u * b + 3 * t * t * u * c + t * t * t * d;
}
}  // namespace

// --- Move ---

CCMoveBy* CCMoveBy::create(float duration, const CCPoint& deltaPosition) {
    CCMoveBy* p = new CCMoveBy();
    return ccAutoreleased(p, p->initWithDuration(duration, deltaPosition));
}

bool CCMoveBy::initWithDuration(float duration, const CCPoint& deltaPosition) {
    CCActionInterval::initWithDuration(duration);
    m_positionDelta = deltaPosition;
    return true;
}

// Only the settings are copied; the start position belongs to a run and is read again when the
// copy starts.
CCObject* CCMoveBy::copyWithZone(CCZone* pZone) {
    CCMoveBy* pCopy = ccCopyTarget<CCMoveBy>(pZone);
    pCopy->initWithDuration(m_fDuration, m_positionDelta);
    return pCopy;
}

CCActionInterval* CCMoveBy::reverse() {
    // Relative to wherever the node stands when the reversed action starts: a move by (100, 0)
    // becomes one by (-100, 0).
    return create(m_fDuration, -m_positionDelta);
}

void CCMoveBy::startWithTarget(CCNode* pTarget) {
    CCActionInterval::startWithTarget(pTarget);
    // Read at the start rather than at creation, so in a sequence the move continues from where
    // the action before it left the node.
    m_startPosition = pTarget->getPosition();
}

void CCMoveBy::update(float t) {
    if (m_pTarget) m_pTarget->setPosition(m_startPosition + m_positionDelta * t);
}

CCMoveTo* CCMoveTo::create(float duration, const CCPoint& position) {
    CCMoveTo* p = new CCMoveTo();
    return ccAutoreleased(p, p->initWithDuration(duration, position));
}

bool CCMoveTo::initWithDuration(float duration, const CCPoint& position) {
    CCActionInterval::initWithDuration(duration);
    m_endPosition = position;
    return true;
}

CCObject* CCMoveTo::copyWithZone(CCZone* pZone) {
    CCMoveTo* pCopy = ccCopyTarget<CCMoveTo>(pZone);
    pCopy->initWithDuration(m_fDuration, m_endPosition);
    return pCopy;
}

void CCMoveTo::startWithTarget(CCNode* pTarget) {
    CCMoveBy::startWithTarget(pTarget);
    // The update of this class interpolates between the two positions and does not read the delta;
    // the inherited reverse negates it.
    m_positionDelta = m_endPosition - pTarget->getPosition();
}

void CCMoveTo::update(float t) {
    if (m_pTarget) m_pTarget->setPosition(lerpTo(m_startPosition, m_endPosition, t));
}

// --- Jump ---

CCJumpBy* CCJumpBy::create(float duration, const CCPoint& position, float height, unsigned int jumps) {
    CCJumpBy* p = new CCJumpBy();
    return ccAutoreleased(p, p->initWithDuration(duration, position, height, jumps));
}

bool CCJumpBy::initWithDuration(float duration, const CCPoint& position, float height, unsigned int jumps) {
    CCActionInterval::initWithDuration(duration);
    m_delta = position;
    m_height = height;
    m_nJumps = jumps;
    return true;
}

CCObject* CCJumpBy::copyWithZone(CCZone* pZone) {
    CCJumpBy* pCopy = ccCopyTarget<CCJumpBy>(pZone);
    pCopy->initWithDuration(m_fDuration, m_delta, m_height, m_nJumps);
    return pCopy;
}

CCActionInterval* CCJumpBy::reverse() {
    // Only the travel is negated; the arcs still rise by the same height.
    return create(m_fDuration, -m_delta, m_height, m_nJumps);
}

void CCJumpBy::startWithTarget(CCNode* pTarget) {
    CCActionInterval::startWithTarget(pTarget);
    m_startPosition = pTarget->getPosition();
}

void CCJumpBy::update(float t) {
    if (!m_pTarget) return;
    // The progress within the current arc, from 0 up to 1. The factor 4 * frac * (1 - frac) is 0
    // at both ends of an arc and 1 in its middle: with 2 jumps of height 50, t = 0.25 gives frac =
    // 0.5 and a rise of 50.
    float frac = fmodf(t * m_nJumps, 1.0f);
    float y = m_height * 4 * frac * (1 - frac) + m_delta.y * t;
    float x = m_delta.x * t;
    // The last update sets start plus delta directly, without the arc term.
    m_pTarget->setPosition(t == 1 ? m_startPosition + m_delta : m_startPosition + CCPoint(x, y));
}

CCJumpTo* CCJumpTo::create(float duration, const CCPoint& position, float height, int jumps) {
    CCJumpTo* p = new CCJumpTo();
    bool ok = p->initWithDuration(duration, position, height, unsigned(jumps));
    // The inherited initWithDuration puts the position into m_delta, which startWithTarget
    // overwrites, so the absolute end needs a field of its own.
    p->m_endPosition = position;
    return ccAutoreleased(p, ok);
}

CCObject* CCJumpTo::copyWithZone(CCZone* pZone) {
    CCJumpTo* pCopy = ccCopyTarget<CCJumpTo>(pZone);
    pCopy->initWithDuration(m_fDuration, m_endPosition, m_height, m_nJumps);
    // Set separately for the same reason as in create: the inherited init does not know this
    // field.
    pCopy->m_endPosition = m_endPosition;
    return pCopy;
}

void CCJumpTo::startWithTarget(CCNode* pTarget) {
    CCJumpBy::startWithTarget(pTarget);
    // For a node at (30, 0) and an end of (100, 0) the delta is (70, 0); the inherited update then
    // works as for a relative jump.
    m_delta = m_endPosition - m_startPosition;
}

// --- Bezier ---

CCBezierBy* CCBezierBy::create(float t, const ccBezierConfig& c) {
    CCBezierBy* p = new CCBezierBy();
    return ccAutoreleased(p, p->initWithDuration(t, c));
}

bool CCBezierBy::initWithDuration(float t, const ccBezierConfig& c) {
    CCActionInterval::initWithDuration(t);
    m_sConfig = c;
    return true;
}

CCObject* CCBezierBy::copyWithZone(CCZone* pZone) {
    CCBezierBy* pCopy = ccCopyTarget<CCBezierBy>(pZone);
    pCopy->initWithDuration(m_fDuration, m_sConfig);
    return pCopy;
}

// Describes the same curve seen from its end, so the control points trade places and all points
// shift by the old end. With end (100, 0) and control points (20, 50) and (80, 50), the result has
// end (-100, 0) and control points (-20, 50) and (-80, 50).
CCActionInterval* CCBezierBy::reverse() {
    ccBezierConfig r;
    r.endPosition = -m_sConfig.endPosition;
    r.controlPoint_1 = m_sConfig.controlPoint_2 - m_sConfig.endPosition;
    r.controlPoint_2 = m_sConfig.controlPoint_1 - m_sConfig.endPosition;
    return create(m_fDuration, r);
}

void CCBezierBy::startWithTarget(CCNode* pTarget) {
    CCActionInterval::startWithTarget(pTarget);
    m_startPosition = pTarget->getPosition();
}

void CCBezierBy::update(float t) {
    if (!m_pTarget) return;
    const ccBezierConfig& c = m_sConfig;
    // The curve is an offset that begins at 0, hence the first argument; the start position is
    // added afterwards.
    float x = bezierAt(0, c.controlPoint_1.x, c.controlPoint_2.x, c.endPosition.x, t);
    float y = bezierAt(0, c.controlPoint_1.y, c.controlPoint_2.y, c.endPosition.y, t);
    m_pTarget->setPosition(m_startPosition + CCPoint(x, y));
}

CCBezierTo* CCBezierTo::create(float t, const ccBezierConfig& c) {
    CCBezierTo* p = new CCBezierTo();
    return ccAutoreleased(p, p->initWithDuration(t, c));
}

bool CCBezierTo::initWithDuration(float t, const ccBezierConfig& c) {
    CCActionInterval::initWithDuration(t);
    // The absolute points go to m_sToConfig and are never changed by a run, so each start can
    // derive fresh relative points from them.
    m_sToConfig = c;
    return true;
}

CCObject* CCBezierTo::copyWithZone(CCZone* pZone) {
    CCBezierTo* pCopy = ccCopyTarget<CCBezierTo>(pZone);
    pCopy->initWithDuration(m_fDuration, m_sToConfig);
    return pCopy;
}

void CCBezierTo::startWithTarget(CCNode* pTarget) {
    // Has to come first, as it records the start position subtracted below.
    CCBezierBy::startWithTarget(pTarget);
    m_sConfig.controlPoint_1 = m_sToConfig.controlPoint_1 - m_startPosition;
    m_sConfig.controlPoint_2 = m_sToConfig.controlPoint_2 - m_startPosition;
    m_sConfig.endPosition = m_sToConfig.endPosition - m_startPosition;
}

// --- Scale ---

CCScaleTo* CCScaleTo::create(float duration, float s) {
    return create(duration, s, s);
}

CCScaleTo* CCScaleTo::create(float duration, float sx, float sy) {
    CCScaleTo* p = new CCScaleTo();
    return ccAutoreleased(p, p->initWithDuration(duration, sx, sy));
}

bool CCScaleTo::initWithDuration(float duration, float s) {
    return initWithDuration(duration, s, s);
}

bool CCScaleTo::initWithDuration(float duration, float sx, float sy) {
    CCActionInterval::initWithDuration(duration);
    m_fEndScaleX = sx;
    m_fEndScaleY = sy;
    return true;
}

CCObject* CCScaleTo::copyWithZone(CCZone* pZone) {
    CCScaleTo* pCopy = ccCopyTarget<CCScaleTo>(pZone);
    pCopy->initWithDuration(m_fDuration, m_fEndScaleX, m_fEndScaleY);
    return pCopy;
}

void CCScaleTo::startWithTarget(CCNode* pTarget) {
    CCActionInterval::startWithTarget(pTarget);
    m_fStartScaleX = pTarget->getScaleX();
    m_fStartScaleY = pTarget->getScaleY();
    m_fDeltaX = m_fEndScaleX - m_fStartScaleX;
    m_fDeltaY = m_fEndScaleY - m_fStartScaleY;
}

void CCScaleTo::update(float t) {
    if (!m_pTarget) return;
    // Interpolates from the recorded start to the end scale; CCScaleBy inherits this and only
    // computes its end differently.
    m_pTarget->setScaleX(lerpTo(m_fStartScaleX, m_fEndScaleX, t));
    m_pTarget->setScaleY(lerpTo(m_fStartScaleY, m_fEndScaleY, t));
}

CCScaleBy* CCScaleBy::create(float duration, float s) {
    return create(duration, s, s);
}

CCScaleBy* CCScaleBy::create(float duration, float sx, float sy) {
    CCScaleBy* p = new CCScaleBy();
    // This init stores the factors as end scales, which startWithTarget replaces; the factors
    // themselves are kept in m_fScaleX and m_fScaleY below.
    bool ok = p->initWithDuration(duration, sx, sy);
    p->m_fScaleX = sx;
    p->m_fScaleY = sy;
    return ccAutoreleased(p, ok);
}

CCObject* CCScaleBy::copyWithZone(CCZone* pZone) {
    CCScaleBy* pCopy = ccCopyTarget<CCScaleBy>(pZone);
    pCopy->initWithDuration(m_fDuration, m_fScaleX, m_fScaleY);
    pCopy->m_fScaleX = m_fScaleX;
    pCopy->m_fScaleY = m_fScaleY;
    return pCopy;
}

CCActionInterval* CCScaleBy::reverse() {
    // Scaling by 2 is undone by scaling by 0.5. The factors must not be zero here.
    return create(m_fDuration, 1 / m_fScaleX, 1 / m_fScaleY);
}

void CCScaleBy::startWithTarget(CCNode* pTarget) {
    // Calls CCActionInterval directly, since the start scales and the end scales are both worked
    // out here.
    CCActionInterval::startWithTarget(pTarget);
    m_fStartScaleX = pTarget->getScaleX();
    m_fStartScaleY = pTarget->getScaleY();
    // A factor of 2 on a scale of 1.5 ends at 3. Each new start multiplies the scale found then,
    // so running it twice from 1 with factor 2 ends at 4.
    m_fEndScaleX = m_fStartScaleX * m_fScaleX;
    m_fEndScaleY = m_fStartScaleY * m_fScaleY;
    m_fDeltaX = m_fEndScaleX - m_fStartScaleX;
    m_fDeltaY = m_fEndScaleY - m_fStartScaleY;
}

// --- Rotate ---

CCRotateTo* CCRotateTo::create(float fDuration, float fDeltaAngle) {
    return create(fDuration, fDeltaAngle, fDeltaAngle);
}

// Despite the parameter names, the angles are absolute destinations and not amounts to turn by.
CCRotateTo* CCRotateTo::create(float fDuration, float fDeltaAngleX, float fDeltaAngleY) {
    CCRotateTo* p = new CCRotateTo();
    return ccAutoreleased(p, p->initWithDuration(fDuration, fDeltaAngleX, fDeltaAngleY));
}

bool CCRotateTo::initWithDuration(float fDuration, float fDeltaAngle) {
    return initWithDuration(fDuration, fDeltaAngle, fDeltaAngle);
}

bool CCRotateTo::initWithDuration(float fDuration, float fDeltaAngleX, float fDeltaAngleY) {
    CCActionInterval::initWithDuration(fDuration);
    m_fDstAngleX = fDeltaAngleX;
    m_fDstAngleY = fDeltaAngleY;
    return true;
}

CCObject* CCRotateTo::copyWithZone(CCZone* pZone) {
    CCRotateTo* pCopy = ccCopyTarget<CCRotateTo>(pZone);
    pCopy->initWithDuration(m_fDuration, m_fDstAngleX, m_fDstAngleY);
    return pCopy;
}

void CCRotateTo::startWithTarget(CCNode* pTarget) {
    CCActionInterval::startWithTarget(pTarget);
    // The start is reduced to less than a full turn before the shortest turn is taken, so earlier
    // spins are not unwound. From 350 to 10 the turn is +20 and the rotation ends at 370, the same
    // direction as 10.
    m_fStartAngleX = reduceAngle(pTarget->getRotationX());
    m_fDiffAngleX = shortestTurn(m_fStartAngleX, m_fDstAngleX);
    m_fStartAngleY = reduceAngle(pTarget->getRotationY());
    m_fDiffAngleY = shortestTurn(m_fStartAngleY, m_fDstAngleY);
}

void CCRotateTo::update(float t) {
    if (!m_pTarget) return;
    m_pTarget->setRotationX(m_fStartAngleX + m_fDiffAngleX * t);
    m_pTarget->setRotationY(m_fStartAngleY + m_fDiffAngleY * t);
}

CCRotateBy* CCRotateBy::create(float fDuration, float fDeltaAngle) {
    return create(fDuration, fDeltaAngle, fDeltaAngle);
}

CCRotateBy* CCRotateBy::create(float fDuration, float fDeltaAngleX, float fDeltaAngleY) {
    CCRotateBy* p = new CCRotateBy();
    return ccAutoreleased(p, p->initWithDuration(fDuration, fDeltaAngleX, fDeltaAngleY));
}

bool CCRotateBy::initWithDuration(float fDuration, float fDeltaAngle) {
    return initWithDuration(fDuration, fDeltaAngle, fDeltaAngle);
}

bool CCRotateBy::initWithDuration(float fDuration, float fDeltaAngleX, float fDeltaAngleY) {
    CCActionInterval::initWithDuration(fDuration);
    m_fAngleX = fDeltaAngleX;
    m_fAngleY = fDeltaAngleY;
    return true;
}

CCObject* CCRotateBy::copyWithZone(CCZone* pZone) {
    CCRotateBy* pCopy = ccCopyTarget<CCRotateBy>(pZone);
    pCopy->initWithDuration(m_fDuration, m_fAngleX, m_fAngleY);
    return pCopy;
}

CCActionInterval* CCRotateBy::reverse() {
    return create(m_fDuration, -m_fAngleX, -m_fAngleY);
}

void CCRotateBy::startWithTarget(CCNode* pTarget) {
    CCActionInterval::startWithTarget(pTarget);
    // Not reduced, and the delta is used as given, so a turn by 720 makes two full rounds, which
    // CCRotateTo would not do.
    m_fStartAngleX = pTarget->getRotationX();
    m_fStartAngleY = pTarget->getRotationY();
}

void CCRotateBy::update(float t) {
    if (!m_pTarget) return;
    m_pTarget->setRotationX(m_fStartAngleX + m_fAngleX * t);
    m_pTarget->setRotationY(m_fStartAngleY + m_fAngleY * t);
}

// --- Skew ---

CCSkewTo* CCSkewTo::create(float t, float sx, float sy) {
    CCSkewTo* p = new CCSkewTo();
    return ccAutoreleased(p, p->initWithDuration(t, sx, sy));
}

bool CCSkewTo::initWithDuration(float t, float sx, float sy) {
    CCActionInterval::initWithDuration(t);
    m_fEndSkewX = sx;
    m_fEndSkewY = sy;
    return true;
}

CCObject* CCSkewTo::copyWithZone(CCZone* pZone) {
    CCSkewTo* pCopy = ccCopyTarget<CCSkewTo>(pZone);
    pCopy->initWithDuration(m_fDuration, m_fEndSkewX, m_fEndSkewY);
    return pCopy;
}

void CCSkewTo::startWithTarget(CCNode* pTarget) {
    CCActionInterval::startWithTarget(pTarget);
    // Skew angles are treated like rotations: reduced first, then changed by the shorter way
    // round.
    m_fStartSkewX = reduceAngle(pTarget->getSkewX());
    m_fDeltaX = shortestTurn(m_fStartSkewX, m_fEndSkewX);
    m_fStartSkewY = reduceAngle(pTarget->getSkewY());
    m_fDeltaY = shortestTurn(m_fStartSkewY, m_fEndSkewY);
}

void CCSkewTo::update(float t) {
    if (!m_pTarget) return;
    m_pTarget->setSkewX(m_fStartSkewX + m_fDeltaX * t);
    m_pTarget->setSkewY(m_fStartSkewY + m_fDeltaY * t);
}

CCSkewBy* CCSkewBy::create(float t, float deltaSkewX, float deltaSkewY) {
    CCSkewBy* p = new CCSkewBy();
    return ccAutoreleased(p, p->initWithDuration(t, deltaSkewX, deltaSkewY));
}

bool CCSkewBy::initWithDuration(float t, float deltaSkewX, float deltaSkewY) {
    CCActionInterval::initWithDuration(t);
    // Kept apart from m_fDeltaX and m_fDeltaY, which are filled at the start of a run.
    m_fSkewX = deltaSkewX;
    m_fSkewY = deltaSkewY;
    return true;
}

CCObject* CCSkewBy::copyWithZone(CCZone* pZone) {
    CCSkewBy* pCopy = ccCopyTarget<CCSkewBy>(pZone);
    pCopy->initWithDuration(m_fDuration, m_fSkewX, m_fSkewY);
    return pCopy;
}

CCActionInterval* CCSkewBy::reverse() {
    return create(m_fDuration, -m_fSkewX, -m_fSkewY);
}

void CCSkewBy::startWithTarget(CCNode* pTarget) {
    CCActionInterval::startWithTarget(pTarget);
    m_fStartSkewX = pTarget->getSkewX();
    m_fStartSkewY = pTarget->getSkewY();
    // Hands the given amounts to the inherited update, which adds the delta times t to the start
    // skew; the end skew fields play no part.
    m_fDeltaX = m_fSkewX;
    m_fDeltaY = m_fSkewY;
}

NS_CC_END
