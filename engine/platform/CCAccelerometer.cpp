/*
 * Keeps one accelerometer, created on first use, and passes a reading on to the delegate
 * synchronously, inside update().
 */
#include "platform/CCAccelerometer.h"

NS_CC_BEGIN

namespace {
CCAccelerometer* s_accelerometer = nullptr;
}

CCAccelerometer* CCAccelerometer::sharedAccelerometer() {
    if (!s_accelerometer) s_accelerometer = new CCAccelerometer();
    return s_accelerometer;
}

void CCAccelerometer::purgeSharedAccelerometer() {
    delete s_accelerometer;
    // Cleared so that the next sharedAccelerometer() builds a new instance, with no delegate and
    // the default interval.
    s_accelerometer = nullptr;
}

void CCAccelerometer::update(double x, double y, double z, double timestamp) {
    m_obAccelerationValue.x = x;
    m_obAccelerationValue.y = y;
    m_obAccelerationValue.z = z;
    m_obAccelerationValue.timestamp = timestamp;
    if (m_pAccelDelegate) m_pAccelDelegate->didAccelerate(&m_obAccelerationValue);
}

NS_CC_END
