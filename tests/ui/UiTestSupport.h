#pragma once
// A running root scene with placeholder art, touches sent through the GL view in design points
// (y up), and a receiver that logs its callbacks. The toolkit's tests run it on a root scene of
// their own (UiTest); the tests of the screens above run the same helpers on the scene manager's
// root scene (UiTestOn<apptest::SceneTest>).
#include <string>
#include <vector>

#include "SimpleAudioEngine.h"
#include "device/sound/CGameSoundManager.h"
#include "gamedata/CGameJsonHelper.h"
#include "gamedata/CGameSceneDataManager.h"
#include "gamedata/text/TranslationDirector.h"
#include "support/RootScene.h"

namespace uitest {

// The toolkit's own root scene. Its teardown ends the managers below the toolkit that widgets
// reach (sounds, texts, the static data).
class ToolkitSceneTest : public testsupport::RootSceneTest {
protected:
    void endManagers() override {
        CGameSoundManager::purge();
        CGameJsonHelper::purge();
        TranslationDirector::purge();
        CGameSceneDataManager::destroyInstance();
    }
};

template <class Scene>
class UiTestOn : public Scene {
protected:
    void SetUp() override {
        Scene::SetUp();
        root = this->start();
    }
    void TearDown() override {
        this->director->getTouchDispatcher()->removeAllDelegates();
        Scene::TearDown();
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

using UiTest = UiTestOn<ToolkitSceneTest>;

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
