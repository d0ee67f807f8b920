#pragma once
// The corps pages recorded; corpsScene() answers the scene a test sets, the shop and depot none.
#include <string>

#include "services/CorpsPageService.h"
#include "support/recording/CallLog.h"

namespace recording {

class CorpsPages : public CorpsPageService, public Recorder {
public:
    using Recorder::Recorder;
    cocos2d::CCScene* sceneAnswer = nullptr;

    cocos2d::CCScene* corpsScene(CorpsTab tab) override {
        note("corpsScene", std::to_string(int(tab)));
        return sceneAnswer;
    }
    cocos2d::CCLayer* createCorpsShop() override { return nullptr; }
    cocos2d::CCLayer* createCorpsDepot() override { return nullptr; }
    void showCorpsStatusBar(bool) override { note("showCorpsStatusBar"); }
};

}  // namespace recording
