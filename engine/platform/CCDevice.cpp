/*
 * Holds one process-wide density; setDPI() ignores zero and negative values.
 */
#include "platform/CCDevice.h"

NS_CC_BEGIN

namespace {
int s_dpi = 160;
}

int CCDevice::getDPI() {
    return s_dpi;
}

void CCDevice::setDPI(int dpi) {
    if (dpi > 0) s_dpi = dpi;
}

NS_CC_END
