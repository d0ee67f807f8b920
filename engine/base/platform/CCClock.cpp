/*
 * Creates autoreleased clocks and reads system time from a steady clock, so a change to the wall
 * time cannot make it jump back.
 */
#include "platform/CCClock.h"

#include <chrono>

NS_CC_BEGIN

CCSystemClock* CCSystemClock::create() {
    auto* p = new CCSystemClock();
    p->autorelease();
    return p;
}

double CCSystemClock::now() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

CCFixedClock* CCFixedClock::create() {
    auto* p = new CCFixedClock();
    p->autorelease();
    return p;
}

NS_CC_END
