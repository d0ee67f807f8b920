#pragma once
// The scene manager's running root scene with placeholder art, touches sent through the GL view
// in design points (y up), and a receiver that logs its callbacks.
#include <string>
#include <vector>

#include "SimpleAudioEngine.h"
#include "support/SceneTestSupport.h"
#include "device/sound/CGameSoundManager.h"

namespace uitest {

class UiTest : public apptest::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        root = start();
    }
    void TearDown() override {
        director->getTouchDispatcher()->removeAllDelegates();
        SceneTest::TearDown();
        CocosDenshion::SimpleAudioEngine::end();
    }
    // Design points with y up, as nodes see them; the view takes y down.
    void touch(cocos2d::CCTouchPhase phase, float x, float y, int id = 1) {
        cocos2d::CCEGLView* view = cocos2d::CCEGLView::sharedOpenGLView();
        float vx = x, vy = 768 - y;
        switch (phase) {
            case cocos2d::kCCTouchPhaseBegan:
                view->handleTouchesBegin(1, &id, &vx, &vy);
                break;
            case cocos2d::kCCTouchPhaseMoved:
                view->handleTouchesMove(1, &id, &vx, &vy);
                break;
            case cocos2d::kCCTouchPhaseEnded:
                view->handleTouchesEnd(1, &id, &vx, &vy);
                break;
            case cocos2d::kCCTouchPhaseCancelled:
                view->handleTouchesCancel(1, &id, &vx, &vy);
                break;
        }
    }
    void tap(float x, float y) {
        touch(cocos2d::kCCTouchPhaseBegan, x, y);
        touch(cocos2d::kCCTouchPhaseEnded, x, y);
    }

    cocos2d::CCScene* root = nullptr;
};

class Receiver : public cocos2d::CCObject {
public:
    std::vector<std::string> log;
    cocos2d::CCObject* lastSender = nullptr;
    void onMenu(cocos2d::CCObject* sender) {
        lastSender = sender;
        log.push_back("menu");
    }
    void onOther(cocos2d::CCObject* sender) {
        lastSender = sender;
        log.push_back("other");
    }
    void onNode(cocos2d::CCNode* sender) {
        lastSender = sender;
        log.push_back("node");
    }
    void onCall() { log.push_back("call"); }
    void onOther0() { log.push_back("other0"); }
};

}  // namespace uitest
