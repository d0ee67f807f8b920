#pragma once
// Actions on a node's camera (state only headless; the renderer applies it).
#include "actions/CCActionInterval.h"

NS_CC_BEGIN

class CCCamera;

// Base of the camera actions: reads the target's camera on start.
class CCActionCamera : public CCActionInterval {
public:
    void startWithTarget(CCNode* pTarget) override;
    CCActionInterval* reverse() override;

protected:
    float m_fCenterXOrig = 0, m_fCenterYOrig = 0, m_fCenterZOrig = 0;
    float m_fEyeXOrig = 0, m_fEyeYOrig = 0, m_fEyeZOrig = 0;
    float m_fUpXOrig = 0, m_fUpYOrig = 0, m_fUpZOrig = 0;
};

// Orbits the camera's eye around its centre on a sphere: the radius (in units of the default
// eye distance) and the angles in degrees, each with the change over the action. A start
// value that is NaN means "from where the camera is".
class CCOrbitCamera : public CCActionCamera {
public:
    static CCOrbitCamera* create(float t, float radius, float deltaRadius, float angleZ, float deltaAngleZ,
                                 float angleX, float deltaAngleX);
    bool initWithDuration(float t, float radius, float deltaRadius, float angleZ, float deltaAngleZ,
                          float angleX, float deltaAngleX);
    // The camera's current position as radius, zenith and azimuth (radians).
    void sphericalRadius(float* r, float* zenith, float* azimuth);

    CCObject* copyWithZone(CCZone* pZone) override;
    void startWithTarget(CCNode* pTarget) override;
    void update(float time) override;

protected:
    float m_fRadius = 0, m_fDeltaRadius = 0;
    float m_fAngleZ = 0, m_fDeltaAngleZ = 0;
    float m_fAngleX = 0, m_fDeltaAngleX = 0;
    float m_fRadZ = 0, m_fRadDeltaZ = 0;
    float m_fRadX = 0, m_fRadDeltaX = 0;
};

NS_CC_END
