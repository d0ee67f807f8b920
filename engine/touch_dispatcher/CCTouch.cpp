/*
 * Keeps a touch's start, previous and current points in view coordinates and converts them to GL
 * on each read.
 */
#include "touch_dispatcher/CCTouch.h"

#include "CCDirector.h"

NS_CC_BEGIN

CCPoint CCTouch::getLocation() const {
    return CCDirector::sharedDirector()->convertToGL(m_point);
}

CCPoint CCTouch::getPreviousLocation() const {
    return CCDirector::sharedDirector()->convertToGL(m_prevPoint);
}

CCPoint CCTouch::getStartLocation() const {
    return CCDirector::sharedDirector()->convertToGL(m_startPoint);
}

CCPoint CCTouch::getDelta() const {
    // Both points are converted first, so a view move from y 10 to 14 gives -4.
    return getLocation() - getPreviousLocation();
}

void CCTouch::setTouchInfo(int id, float x, float y) {
    m_nId = id;
    m_prevPoint = m_point;
    m_point = CCPoint(x, y);
    if (!m_startPointCaptured) {
        m_startPoint = m_point;
        // Replaces the default point saved above, so the first delta is zero.
        m_prevPoint = m_point;
        m_startPointCaptured = true;
    }
}

NS_CC_END
