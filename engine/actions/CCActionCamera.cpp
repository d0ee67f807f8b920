/*
 * Moves a node's camera over time. The base class records centre, eye and up vector when the
 * action starts, and the orbit then places the eye on a sphere around that recorded centre. Angles
 * are kept in degrees as given and in radians for the trigonometry. startWithTarget must run
 * before update, because it resolves NaN start values and computes the starting radians.
 */
#include "actions/CCActionCamera.h"

#include <cfloat>
#include <cmath>

#include "CCCamera.h"
#include "base_nodes/CCNode.h"

NS_CC_BEGIN

// --- CCActionCamera ---

void CCActionCamera::startWithTarget(CCNode* pTarget) {
    CCActionInterval::startWithTarget(pTarget);
    CCCamera* camera = pTarget->getCamera();
    camera->getCenterXYZ(&m_fCenterXOrig, &m_fCenterYOrig, &m_fCenterZOrig);
    camera->getEyeXYZ(&m_fEyeXOrig, &m_fEyeYOrig, &m_fEyeZOrig);
    camera->getUpXYZ(&m_fUpXOrig, &m_fUpYOrig, &m_fUpZOrig);
}

CCActionInterval* CCActionCamera::reverse() {
    // The base class knows no opposite movement, so the reverse is this same action with its time
    // run backwards.
    CCActionInterval* r = CCReverseTime::create(this);
    return r;
}

// --- CCOrbitCamera ---

CCOrbitCamera* CCOrbitCamera::create(float t, float radius, float deltaRadius, float angleZ,
                                     float deltaAngleZ, float angleX, float deltaAngleX) {
    CCOrbitCamera* p = new CCOrbitCamera();
    if (p->initWithDuration(t, radius, deltaRadius, angleZ, deltaAngleZ, angleX, deltaAngleX)) {
        p->autorelease();
        return p;
    }
    delete p;
    return nullptr;
}

bool CCOrbitCamera::initWithDuration(float t, float radius, float deltaRadius, float angleZ,
                                     float deltaAngleZ, float angleX, float deltaAngleX) {
    CCActionInterval::initWithDuration(t);
    m_fRadius = radius;
    m_fDeltaRadius = deltaRadius;
    m_fAngleZ = angleZ;
    m_fDeltaAngleZ = deltaAngleZ;
    m_fAngleX = angleX;
    m_fDeltaAngleX = deltaAngleX;
    // The changes can be converted now, but the start angles may still be NaN, so their radians
    // wait for startWithTarget.
    m_fRadDeltaZ = CC_DEGREES_TO_RADIANS(deltaAngleZ);
    m_fRadDeltaX = CC_DEGREES_TO_RADIANS(deltaAngleX);
    return true;
}

CCObject* CCOrbitCamera::copyWithZone(CCZone* pZone) {
    CCOrbitCamera* pCopy = ccCopyTarget<CCOrbitCamera>(pZone);
    pCopy->initWithDuration(m_fDuration, m_fRadius, m_fDeltaRadius, m_fAngleZ, m_fDeltaAngleZ, m_fAngleX,
                            m_fDeltaAngleX);
    return pCopy;
}

void CCOrbitCamera::startWithTarget(CCNode* pTarget) {
    CCActionCamera::startWithTarget(pTarget);
    float r, zenith, azimuth;
    // Needs m_pTarget, which the base start has set. The values found replace the NaN members, so
    // a copy made after the start carries the resolved numbers.
    sphericalRadius(&r, &zenith, &azimuth);
    if (std::isnan(m_fRadius)) m_fRadius = r;
    if (std::isnan(m_fAngleZ)) m_fAngleZ = CC_RADIANS_TO_DEGREES(zenith);
    if (std::isnan(m_fAngleX)) m_fAngleX = CC_RADIANS_TO_DEGREES(azimuth);
    m_fRadZ = CC_DEGREES_TO_RADIANS(m_fAngleZ);
    m_fRadX = CC_DEGREES_TO_RADIANS(m_fAngleX);
}

void CCOrbitCamera::update(float dt) {
    if (!m_pTarget) return;
    // Radius 1 is one default eye distance. With both angles 0 the eye sits straight along +z from
    // the centre; a zenith of 90 degrees moves it to +x.
    float r = (m_fRadius + m_fDeltaRadius * dt) * CCCamera::getZEye();
    float za = m_fRadZ + m_fRadDeltaZ * dt;
    float xa = m_fRadX + m_fRadDeltaX * dt;
    float i = sinf(za) * cosf(xa) * r + m_fCenterXOrig;
    float j = sinf(za) * sinf(xa) * r + m_fCenterYOrig;
    float k = cosf(za) * r + m_fCenterZOrig;
    m_pTarget->getCamera()->setEyeXYZ(i, j, k);
}

void CCOrbitCamera::sphericalRadius(float* newRadius, float* zenith, float* azimuth) {
    float ex, ey, ez, cx, cy, cz;
    CCCamera* camera = m_pTarget->getCamera();
    camera->getEyeXYZ(&ex, &ey, &ez);
    camera->getCenterXYZ(&cx, &cy, &cz);
    float x = ex - cx, y = ey - cy, z = ez - cz;
    float r = sqrtf(x * x + y * y + z * z);
    // Length in the xy plane, used for the azimuth. asinf covers just -90 to 90 degrees, so a
    // negative x is mirrored: the offset (-1, 1) gives 180 - 45 = 135 degrees.
    float s = sqrtf(x * x + y * y);
    // An eye straight above the centre along z would give 0 / 0; with the epsilon the azimuth
    // becomes 0.
    if (s == 0.0f) s = FLT_EPSILON;
    if (r == 0.0f) r = FLT_EPSILON;
    *zenith = acosf(z / r);
    *azimuth = x < 0 ? float(M_PI) - asinf(y / s) : asinf(y / s);
    *newRadius = r / CCCamera::getZEye();
}

NS_CC_END
