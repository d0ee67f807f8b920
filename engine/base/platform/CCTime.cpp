/*
 * Reads the system's time of day into the engine's own struct and subtracts two such stamps.
 */
#include "platform/CCTime.h"

#include <sys/time.h>

NS_CC_BEGIN

int CCTime::gettimeofdayCocos2d(struct cc_timeval* tp, void* tzp) {
    CC_UNUSED_PARAM(tzp);
    if (!tp) return -1;
    timeval tv;
    gettimeofday(&tv, nullptr);
    tp->tv_sec = long(tv.tv_sec);
    tp->tv_usec = long(tv.tv_usec);
    return 0;
}

double CCTime::timersubCocos2d(struct cc_timeval* start, struct cc_timeval* end) {
    if (!start || !end) return 0;
    // The microsecond difference may be negative: from 10.9 s to 12.1 s is 2000 - 800 = 1200 ms.
    return double(end->tv_sec - start->tv_sec) * 1000.0 + double(end->tv_usec - start->tv_usec) / 1000.0;
}

NS_CC_END
