/*
 * Swings the eye of a node's camera around a vertical axis behind the node. Starting moves the
 * camera's centre onto that axis and lets the base class record the eye and centre, and setAngle
 * then works from those recorded values. A timed run reaches setAngle through update, while a
 * static camera is started once and turned by its holder.
 */
#include "home/CylinderCamera.h"

#include <cmath>

USING_NS_CC;

CylinderCamera* CylinderCamera::create(float duration, int sides, float faceWidth, float fromAngle,
                                       float toAngle) {
    auto* camera = new CylinderCamera();
    if (!camera->initWithDuration(duration, sides, faceWidth, fromAngle, toAngle)) {
        delete camera;
        return nullptr;
    }
    camera->autorelease();
    return camera;
}

CylinderCamera* CylinderCamera::createWithTarget(CCNode* target, int sides, float faceWidth, float angle) {
    if (!target) return nullptr;
    CylinderCamera* camera = create(0, sides, faceWidth, angle, angle);
    if (!camera) return nullptr;
    // Starting comes first, since setAngle does nothing without a target.
    camera->startWithTarget(target);
    camera->setAngle(angle);
    return camera;
}

bool CylinderCamera::initWithDuration(float duration, int sides, float faceWidth, float fromAngle,
                                      float toAngle) {
    if (!CCActionInterval::initWithDuration(duration)) return false;
    m_sides = sides;
    m_faceWidth = faceWidth;
    m_fromAngle = fromAngle;
    m_toAngle = toAngle;
    m_currentAngle = fromAngle;
    return true;
}

float CylinderCamera::apothem(int sides, float faceWidth) {
    if (sides < 3) return 0;
    // Half the inner angle of the polygon: with 4 sides of width 100 it is 45 degrees, which gives
    // 50, and with 6 sides 60 degrees, about 86.6.
    const double halfAngle = M_PI / 2 - M_PI / sides;
    return float(faceWidth / 2 * std::tan(halfAngle));
}

void CylinderCamera::startWithTarget(CCNode* target) {
    // The axis stands one apothem behind the face; the start vectors are read after it moved.
    target->getCamera()->setCenterXYZ(0, 0, -apothem(m_sides, m_faceWidth));
    CCActionCamera::startWithTarget(target);
    m_currentAngle = m_fromAngle;
}

void CylinderCamera::setAngle(float angle) {
    if (!m_pTarget) return;
    m_currentAngle = angle;
    const double radians = angle * M_PI / 180;
    const double dx = m_fEyeXOrig - m_fCenterXOrig;
    const double dz = m_fEyeZOrig - m_fCenterZOrig;
    // The radius comes from the recorded start vectors, so repeated calls do not add up. Angle 0
    // puts the eye straight in front of the axis, 90 puts it to the right.
    const double r = std::sqrt(dx * dx + dz * dz);
    m_pTarget->getCamera()->setEyeXYZ(float(m_fCenterXOrig + r * std::sin(radians)), m_fCenterYOrig,
                                      float(m_fCenterZOrig + r * std::cos(radians)));
}

void CylinderCamera::update(float t) {
    setAngle(m_fromAngle + t * (m_toAngle - m_fromAngle));
}

CCObject* CylinderCamera::copyWithZone(CCZone* zone) {
    CylinderCamera* copy = ccCopyTarget<CylinderCamera>(zone);
    copy->initWithDuration(m_fDuration, m_sides, m_faceWidth, m_fromAngle, m_toAngle);
    return copy;
}
