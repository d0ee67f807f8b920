/*
 * Notes what is asked of the status bar without drawing it. Flags and enums are turned into short
 * text, while positions and item lists are dropped. A reward's flight takes no time, so code that
 * waits for its end goes on within the same call.
 */
#pragma once
// The status bar recorded; a reward's flight ends at once.
#include <string>
#include <vector>

#include "services/StatusBarService.h"
#include "support/recording/CallLog.h"

namespace recording {

class StatusBar : public StatusBarService, public Recorder {
public:
    using Recorder::Recorder;
    void setVisible(bool visible) override { note("setStatusBarVisible", visible ? "1" : "0"); }
    void showOnlyItems(const std::vector<StatusItem>&, ItemAlign, float, float) override { note("showOnlyItems"); }
    void showAllItems() override { note("showAllItems"); }
    void hideItems() override { note("hideItems"); }
    void slideItems(bool out) override { note("slideItems", out ? "out" : "in"); }
    void showInfoFrame(InfoFrame frame, const cocos2d::CCPoint&) override {
        note("showInfoFrame", std::to_string(int(frame)));
    }
    void removeInfoFrame() override { note("removeInfoFrame"); }
    bool flyReward(const cocos2d::CCPoint&, int itemType, int, int, int, cocos2d::CCObject* target,
                   cocos2d::SEL_CallFunc done) override {
        note("flyReward", std::to_string(itemType));
        // Runs before flyReward() returns; without a target or a selector nothing is called.
        if (target && done) (target->*done)();
        return false;
    }
};

}  // namespace recording
