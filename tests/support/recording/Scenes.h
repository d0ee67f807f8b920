/*
 * Notes scene changes without making them: the scenes and numbers passed in are dropped, and the
 * two questions are answered from public fields and leave no entry in the log.
 */
#pragma once
// The scene stack recorded; inGame() and loginScene() answer what a test sets.
#include "services/SceneService.h"
#include "support/recording/CallLog.h"

namespace recording {

class Scenes : public SceneService, public Recorder {
public:
    using Recorder::Recorder;
    // Both answers start as false and null until a test sets them.
    bool inGameAnswer = false;
    cocos2d::CCScene* loginAnswer = nullptr;

    void pushScene(cocos2d::CCScene*, float) override { note("pushScene"); }
    void popScene(float) override { note("popScene"); }
    void popToRootScene(float) override { note("popToRootScene"); }
    bool inGame() override { return inGameAnswer; }
    void autoLogin() override { note("autoLogin"); }
    void leaveGame() override { note("leaveGame"); }
    cocos2d::CCScene* loginScene() override { return loginAnswer; }
};

}  // namespace recording
