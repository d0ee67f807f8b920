#pragma once
#include "platform/CCPlatformMacros.h"

NS_CC_BEGIN

// Facts of the device the game runs on. The screen's density is a setting here: the default is
// the customary 160 dots per inch, at which one point of a 1:1 view is 1/160 inch.
class CCDevice {
public:
    static int getDPI();
    static void setDPI(int dpi);
};

NS_CC_END
