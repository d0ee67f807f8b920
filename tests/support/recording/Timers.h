/*
 * Notes timers by id and keeps none, so a callback handed to addTimer() is never called from here.
 */
#pragma once
// The timers recorded; none runs.
#include <string>

#include "services/TimerService.h"
#include "support/recording/CallLog.h"

namespace recording {

class Timers : public TimerService, public Recorder {
public:
    using Recorder::Recorder;
    void addTimer(int id, float, cocos2d::CCObject*, cocos2d::SEL_CallFunc, float, cocos2d::CCObject*,
                  cocos2d::SEL_CallFunc) override {
        note("addTimer", std::to_string(id));
    }
    void removeTimer(int id) override { note("removeTimer", std::to_string(id)); }
    // Stays false even after addTimer(), since ids go just to the log.
    bool hasTimer(int) override { return false; }
};

}  // namespace recording
