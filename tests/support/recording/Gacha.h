#pragma once
// The gacha screen recorded; gachaScene() answers the scene a test sets.
#include "services/GachaService.h"
#include "support/recording/CallLog.h"

namespace recording {

class Gacha : public GachaService, public Recorder {
public:
    using Recorder::Recorder;
    cocos2d::CCScene* sceneAnswer = nullptr;

    cocos2d::CCScene* gachaScene(cocos2d::CCDictionary*) override {
        note("gachaScene");
        return sceneAnswer;
    }
    void showGachaStatusBar() override { note("showGachaStatusBar"); }
};

}  // namespace recording
