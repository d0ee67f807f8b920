#pragma once
#include "cocoa/CCGeometry.h"
#include "cocoa/CCObject.h"

NS_CC_BEGIN

// One finger on the screen. View coordinates are design units from the top left (as the
// platform reports them, scaled); the plain getters answer GL coordinates, from the bottom left.
class CCTouch : public CCObject {
public:
    CCTouch() = default;

    CCPoint getLocation() const;
    CCPoint getPreviousLocation() const;
    CCPoint getStartLocation() const;
    // Location minus previous location, in GL coordinates.
    CCPoint getDelta() const;
    CCPoint getLocationInView() const { return m_point; }
    CCPoint getPreviousLocationInView() const { return m_prevPoint; }
    CCPoint getStartLocationInView() const { return m_startPoint; }

    // The first call also records the start location.
    void setTouchInfo(int id, float x, float y);
    int getID() const { return m_nId; }

private:
    int m_nId = 0;
    bool m_startPointCaptured = false;
    CCPoint m_startPoint;
    CCPoint m_point;
    CCPoint m_prevPoint;
};

class CCEvent : public CCObject {};

NS_CC_END
