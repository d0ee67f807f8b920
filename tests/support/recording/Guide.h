#pragma once
// The tutorial's talks and guide recorded; no guide is shown.
#include "services/GuideService.h"
#include "support/recording/CallLog.h"

namespace recording {

class Guide : public GuideService, public Recorder {
public:
    using Recorder::Recorder;
    void showTalk(const char* key, cocos2d::CCObject*, cocos2d::SEL_CallFunc) override { note("showTalk", key); }
    bool showTutorialGuide(FTUEData*, const cocos2d::CCPoint&) override {
        note("showTutorialGuide");
        return false;
    }
    void hideTutorialGuide() override { note("hideTutorialGuide"); }
};

}  // namespace recording
