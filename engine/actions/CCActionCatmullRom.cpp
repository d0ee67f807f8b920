/*
 * Moves a node along a smooth curve through a list of control points. update picks the segment for
 * the current time, fetches the four points around it and lets ccCardinalSplineAt blend them, then
 * passes the result to the virtual updatePosition. The To actions set that position directly,
 * while the By actions add the position recorded at the start. The Catmull-Rom classes reuse all
 * of this with a fixed tension. An action needs at least one point, which initWithDuration
 * enforces.
 */
#include "actions/CCActionCatmullRom.h"

#include <algorithm>

#include "base_nodes/CCNode.h"

NS_CC_BEGIN

// --- CCPointArray ---

CCPointArray* CCPointArray::create(unsigned int capacity) {
    CCPointArray* p = new CCPointArray();
    p->initWithCapacity(capacity);
    p->autorelease();
    return p;
}

bool CCPointArray::initWithCapacity(unsigned int capacity) {
    m_points.reserve(capacity);
    return true;
}

void CCPointArray::addControlPoint(CCPoint controlPoint) {
    m_points.push_back(controlPoint);
}

void CCPointArray::insertControlPoint(CCPoint& controlPoint, unsigned int index) {
    // An index past the end is clamped, so the point is appended.
    m_points.insert(m_points.begin() + std::min<size_t>(index, m_points.size()), controlPoint);
}

void CCPointArray::replaceControlPoint(CCPoint& controlPoint, unsigned int index) {
    // Unlike insertion, an index out of range is ignored here, as it is in
    // removeControlPointAtIndex.
    if (index < m_points.size()) m_points[index] = controlPoint;
}

CCPoint CCPointArray::getControlPointAtIndex(unsigned int index) {
    if (m_points.empty()) return CCPointZero;
    // The clamping lets the spline ask for neighbours beyond the last point: the end point is
    // repeated instead of needing a special case.
    return m_points[std::min<size_t>(index, m_points.size() - 1)];
}

void CCPointArray::removeControlPointAtIndex(unsigned int index) {
    if (index < m_points.size()) m_points.erase(m_points.begin() + index);
}

CCPointArray* CCPointArray::reverse() {
    CCPointArray* r = create(count());
    r->m_points.assign(m_points.rbegin(), m_points.rend());
    return r;
}

void CCPointArray::reverseInline() {
    std::reverse(m_points.begin(), m_points.end());
}

CCObject* CCPointArray::copyWithZone(CCZone* zone) {
    CCPointArray* copy = ccCopyTarget<CCPointArray>(zone);
    copy->m_points = m_points;
    return copy;
}

// Blends four points with weights that add up to 1. At t = 0 the weights are 0, 1, 0, 0, giving
// p1, and at t = 1 they give p2, so neighbouring segments meet at their shared point. With tension
// 0.5 and t = 0.5 they are -0.03125, 0.53125, 0.53125 and -0.03125.
CCPoint ccCardinalSplineAt(CCPoint& p0, CCPoint& p1, CCPoint& p2, CCPoint& p3, float tension, float t) {
    float t2 = t * t;
    float t3 = t2 * t;
    // Hermite basis with the tangents (p2 - p0) * s and (p3 - p1) * s.
    float s = (1 - tension) / 2;
    float b1 = s * ((-t3 + (2 * t2)) - t);
    float b2 = s * (-t3 + t2) + (2 * t3 - 3 * t2 + 1);
    float b3 = s * (t3 - 2 * t2 + t) + (-2 * t3 + 3 * t2);
    float b4 = s * (t3 - t2);
    return CCPoint(p0.x * b1 + p1.x * b2 + p2.x * b3 + p3.x * b4,
                   p0.y * b1 + p1.y * b2 + p2.y * b3 + p3.y * b4);
}

// --- CCCardinalSplineTo ---

CCCardinalSplineTo::~CCCardinalSplineTo() {
    CC_SAFE_RELEASE(m_pPoints);
}

CCCardinalSplineTo* CCCardinalSplineTo::create(float duration, CCPointArray* points, float tension) {
    CCCardinalSplineTo* p = new CCCardinalSplineTo();
    if (p->initWithDuration(duration, points, tension)) {
        p->autorelease();
        return p;
    }
    delete p;
    return nullptr;
}

bool CCCardinalSplineTo::initWithDuration(float duration, CCPointArray* points, float tension) {
    // update computes count() - 1 on an unsigned value and the By reverse calls back(), so an
    // empty list must be refused here.
    if (!points || points->count() == 0) return false;
    CCActionInterval::initWithDuration(duration);
    setPoints(points);
    m_fTension = tension;
    return true;
}

void CCCardinalSplineTo::setPoints(CCPointArray* points) {
    // Retaining first keeps the array alive when the same one is set again.
    CC_SAFE_RETAIN(points);
    CC_SAFE_RELEASE(m_pPoints);
    m_pPoints = points;
}

CCObject* CCCardinalSplineTo::copyWithZone(CCZone* pZone) {
    CCCardinalSplineTo* pCopy = ccCopyTarget<CCCardinalSplineTo>(pZone);
    // The copy gets its own point array, so later edits to one action's points leave the other
    // alone. Passing m_fTension on keeps a Catmull-Rom copy at its 0.5.
    CCPointArray* points = static_cast<CCPointArray*>(m_pPoints->copy());
    pCopy->initWithDuration(m_fDuration, points, m_fTension);
    points->release();
    return pCopy;
}

void CCCardinalSplineTo::startWithTarget(CCNode* pTarget) {
    CCActionInterval::startWithTarget(pTarget);
    // The share of the total time each segment takes: 5 points make 4 segments of 0.25. A single
    // point has no segment, and 1 avoids dividing by zero.
    m_fDeltaT = m_pPoints->count() > 1 ? 1.0f / (m_pPoints->count() - 1) : 1.0f;
}

void CCCardinalSplineTo::update(float time) {
    unsigned int p;
    float lt;
    // From time 1 on, and for a single point, p is the last index; p + 1 is clamped to it as well,
    // so the result is exactly the last point.
    if (time >= 1 || m_pPoints->count() < 2) {
        p = m_pPoints->count() - 1;
        lt = 1;
    } else {
        // With 5 points, time 0.6 gives p = 2 and lt = 0.1 / 0.25 = 0.4, which is 40% of the way
        // from point 2 to point 3.
        p = unsigned(time / m_fDeltaT);
        lt = (time - m_fDeltaT * p) / m_fDeltaT;
    }
    // The first segment has no point before it, so point 0 stands in as its own neighbour. The
    // test also keeps the unsigned p - 1 from wrapping.
    CCPoint pp0 = m_pPoints->getControlPointAtIndex(p == 0 ? 0 : p - 1);
    CCPoint pp1 = m_pPoints->getControlPointAtIndex(p);
    CCPoint pp2 = m_pPoints->getControlPointAtIndex(p + 1);
    CCPoint pp3 = m_pPoints->getControlPointAtIndex(p + 2);
    CCPoint newPos = ccCardinalSplineAt(pp0, pp1, pp2, pp3, m_fTension, lt);
    updatePosition(newPos);
}

void CCCardinalSplineTo::updatePosition(CCPoint& newPos) {
    if (m_pTarget) m_pTarget->setPosition(newPos);
}

CCActionInterval* CCCardinalSplineTo::reverse() {
    return create(m_fDuration, m_pPoints->reverse(), m_fTension);
}

// --- CCCardinalSplineBy ---

CCCardinalSplineBy* CCCardinalSplineBy::create(float duration, CCPointArray* points, float tension) {
    CCCardinalSplineBy* p = new CCCardinalSplineBy();
    if (p->initWithDuration(duration, points, tension)) {
        p->autorelease();
        return p;
    }
    delete p;
    return nullptr;
}

CCObject* CCCardinalSplineBy::copyWithZone(CCZone* pZone) {
    CCCardinalSplineBy* pCopy = ccCopyTarget<CCCardinalSplineBy>(pZone);
    // Hands the By object down as the zone's target, so the To copy fills it instead of creating a
    // To action.
    CCZone zone(pCopy);
    return CCCardinalSplineTo::copyWithZone(&zone);
}

void CCCardinalSplineBy::startWithTarget(CCNode* pTarget) {
    CCCardinalSplineTo::startWithTarget(pTarget);
    // Read on each start, so running the action again continues from wherever the node is then.
    m_startPosition = pTarget->getPosition();
}

void CCCardinalSplineBy::updatePosition(CCPoint& newPos) {
    if (m_pTarget) m_pTarget->setPosition(newPos + m_startPosition);
}

CCActionInterval* CCCardinalSplineBy::reverse() {
    // The same path walked back, as offsets from its end.
    const std::vector<CCPoint>& points = m_pPoints->getControlPoints();
    CCPointArray* r = CCPointArray::create(m_pPoints->count());
    // The offsets (0,0), (10,0), (10,5) become (0,0), (0,-5), (-10,-5): starting where the forward
    // path ended, the node returns to its starting place.
    CCPoint end = points.back();
    for (auto it = points.rbegin(); it != points.rend(); ++it) r->addControlPoint(*it - end);
    return create(m_fDuration, r, m_fTension);
}

// --- Catmull-Rom ---

CCCatmullRomTo* CCCatmullRomTo::create(float dt, CCPointArray* points) {
    CCCatmullRomTo* p = new CCCatmullRomTo();
    if (p->initWithDuration(dt, points)) {
        p->autorelease();
        return p;
    }
    delete p;
    return nullptr;
}

bool CCCatmullRomTo::initWithDuration(float dt, CCPointArray* points) {
    // Tension 0.5 scales the tangents by (1 - 0.5) / 2 = 0.25.
    return CCCardinalSplineTo::initWithDuration(dt, points, 0.5f);
}

CCCatmullRomBy* CCCatmullRomBy::create(float dt, CCPointArray* points) {
    CCCatmullRomBy* p = new CCCatmullRomBy();
    if (p->initWithDuration(dt, points)) {
        p->autorelease();
        return p;
    }
    delete p;
    return nullptr;
}

bool CCCatmullRomBy::initWithDuration(float dt, CCPointArray* points) {
    return CCCardinalSplineBy::initWithDuration(dt, points, 0.5f);
}

NS_CC_END
