#pragma once
#include "cocoa/CCObject.h"

NS_CC_BEGIN

// The director's time source. The system clock measures real time between frames; a fixed
// clock makes every frame last exactly the animation interval (tests, the headless run).
class CCClock : public CCObject {
public:
    // Seconds since an arbitrary origin.
    virtual double now() = 0;
    virtual bool isFixed() const { return false; }
    // Moves a fixed clock on by one frame; real clocks ignore it.
    virtual void advance(double seconds) { CC_UNUSED_PARAM(seconds); }
};

class CCSystemClock : public CCClock {
public:
    static CCSystemClock* create();
    double now() override;
};

class CCFixedClock : public CCClock {
public:
    static CCFixedClock* create();
    double now() override { return m_dTime; }
    bool isFixed() const override { return true; }
    void advance(double seconds) override { m_dTime += seconds; }

private:
    double m_dTime = 0;
};

NS_CC_END
