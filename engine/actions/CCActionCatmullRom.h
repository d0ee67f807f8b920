#pragma once
// Spline paths through control points: cardinal splines with a tension, Catmull-Rom splines.
#include <vector>

#include "actions/CCActionInterval.h"

NS_CC_BEGIN

// An ordered list of control points.
class CCPointArray : public CCObject {
public:
    static CCPointArray* create(unsigned int capacity);
    bool initWithCapacity(unsigned int capacity);

    void addControlPoint(CCPoint controlPoint);
    void insertControlPoint(CCPoint& controlPoint, unsigned int index);
    void replaceControlPoint(CCPoint& controlPoint, unsigned int index);
    // Indexes past either end give the first or the last point.
    CCPoint getControlPointAtIndex(unsigned int index);
    void removeControlPointAtIndex(unsigned int index);
    unsigned int count() const { return unsigned(m_points.size()); }
    // A new array (autoreleased) with the points in the opposite order.
    CCPointArray* reverse();
    void reverseInline();
    CCObject* copyWithZone(CCZone* zone) override;
    const std::vector<CCPoint>& getControlPoints() const { return m_points; }
    void setControlPoints(const std::vector<CCPoint>& points) { m_points = points; }

private:
    std::vector<CCPoint> m_points;
};

// Moves the target through the points, in absolute coordinates. Tension 0 is a Catmull-Rom
// curve; 1 gives straight segments.
class CCCardinalSplineTo : public CCActionInterval {
public:
    ~CCCardinalSplineTo() override;
    static CCCardinalSplineTo* create(float duration, CCPointArray* points, float tension);
    virtual bool initWithDuration(float duration, CCPointArray* points, float tension);

    CCObject* copyWithZone(CCZone* pZone) override;
    void startWithTarget(CCNode* pTarget) override;
    void update(float time) override;
    CCActionInterval* reverse() override;
    virtual void updatePosition(CCPoint& newPos);
    CCPointArray* getPoints() { return m_pPoints; }
    void setPoints(CCPointArray* points);

protected:
    CCPointArray* m_pPoints = nullptr;
    float m_fDeltaT = 0;
    float m_fTension = 0;
};

// Like CCCardinalSplineTo, with the points as offsets from the start position (the first is 0,0).
class CCCardinalSplineBy : public CCCardinalSplineTo {
public:
    static CCCardinalSplineBy* create(float duration, CCPointArray* points, float tension);
    CCObject* copyWithZone(CCZone* pZone) override;
    void startWithTarget(CCNode* pTarget) override;
    CCActionInterval* reverse() override;
    void updatePosition(CCPoint& newPos) override;

protected:
    CCPoint m_startPosition;
};

// The engine's Catmull-Rom actions: cardinal splines of tension 0.5.
class CCCatmullRomTo : public CCCardinalSplineTo {
public:
    static CCCatmullRomTo* create(float dt, CCPointArray* points);
    bool initWithDuration(float dt, CCPointArray* points);
    using CCCardinalSplineTo::initWithDuration;
};

class CCCatmullRomBy : public CCCardinalSplineBy {
public:
    static CCCatmullRomBy* create(float dt, CCPointArray* points);
    bool initWithDuration(float dt, CCPointArray* points);
    using CCCardinalSplineBy::initWithDuration;
};

// The point at t (0..1) between p1 and p2 of a cardinal spline through p0..p3.
CCPoint ccCardinalSplineAt(CCPoint& p0, CCPoint& p1, CCPoint& p2, CCPoint& p3, float tension, float t);

NS_CC_END
