#pragma once
// The tutorial's gate: whether a tap may act while a step runs or the tutorial is locked.
// The step tree, its overlays and the progress records grow here.
#include <string>

#include "cocos2d.h"

class FTUEManager : public cocos2d::CCObject {
public:
    static FTUEManager* getInstance();
    static void purge();

    bool isRunning() const { return !m_runningStep.empty(); }
    // With no running step: true exactly when unlocked. With one: false for a count below 1 or
    // when "kFTUEMAX" comes before the end; else true when an identifier names the running step.
    static bool isActionAllowed(int count, ...);
    // Only while no step runs.
    void setLocked(bool locked);
    bool isLocked() const { return m_locked; }

private:
    bool m_locked = false;
    std::string m_runningStep;
};
