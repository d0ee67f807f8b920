#pragma once
#include "platform/CCPlatformMacros.h"

NS_CC_BEGIN

// One reading of the device's acceleration, in g along each axis, with its time in seconds.
class CCAcceleration {
public:
    double x = 0;
    double y = 0;
    double z = 0;
    double timestamp = 0;
};

class CCAccelerometerDelegate {
public:
    virtual ~CCAccelerometerDelegate() = default;
    virtual void didAccelerate(CCAcceleration* pAccelerationValue) = 0;
};

NS_CC_END
