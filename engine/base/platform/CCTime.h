#pragma once
#include "platform/CCPlatformMacros.h"

NS_CC_BEGIN

struct cc_timeval {
    long tv_sec;   // seconds
    long tv_usec;  // microseconds
};

// Wall-clock time of day, as the engine's callers read it (energy timers, stamps).
class CCTime {
public:
    static int gettimeofdayCocos2d(struct cc_timeval* tp, void* tzp);
    // Milliseconds from start to end; 0 when either is null.
    static double timersubCocos2d(struct cc_timeval* start, struct cc_timeval* end);
};

inline int gettimeofdayCocos2d(struct cc_timeval* tp, void* tzp) {
    return CCTime::gettimeofdayCocos2d(tp, tzp);
}

NS_CC_END
