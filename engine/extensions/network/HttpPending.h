#pragma once
#include "platform/CCPlatformMacros.h"

NS_CC_EXT_BEGIN

// The shared HTTP client's requests sent whose replies have not been handed back yet, without
// making a client (0 when there is none).
unsigned int pendingHttpRequests();

NS_CC_EXT_END
