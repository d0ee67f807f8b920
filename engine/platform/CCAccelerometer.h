#pragma once
#include "platform/CCAccelerometerDelegate.h"

NS_CC_BEGIN

// The device's accelerometer. There is no sensor here: tests and the headless runner feed
// readings through update(), which reaches the one delegate (the layer that enabled it).
class CCAccelerometer {
public:
    static CCAccelerometer* sharedAccelerometer();
    static void purgeSharedAccelerometer();

    void setDelegate(CCAccelerometerDelegate* pDelegate) { m_pAccelDelegate = pDelegate; }
    CCAccelerometerDelegate* getDelegate() const { return m_pAccelDelegate; }
    void setAccelerometerInterval(float interval) { m_interval = interval; }
    float getAccelerometerInterval() const { return m_interval; }

    // A reading arrives: it becomes the last value and goes to the delegate, if any.
    void update(double x, double y, double z, double timestamp);
    const CCAcceleration& getLastAcceleration() const { return m_obAccelerationValue; }

private:
    CCAccelerometer() = default;
    CCAccelerometerDelegate* m_pAccelDelegate = nullptr;
    CCAcceleration m_obAccelerationValue;
    float m_interval = 1.0f / 60;  // the platform's customary sampling rate
};

NS_CC_END
