#pragma once
// The first scene of every run and of every return to the login screen.
#include "cocos2d.h"

class SplashScene : public cocos2d::CCLayerColor {
public:
    // A new scene holding a new splash layer, registered as the scene manager's root (which
    // creates the manager and its overlays on the first call). The caller runs it.
    static cocos2d::CCScene* scene();
    CREATE_FUNC(SplashScene);

    bool init() override;
    void onExit() override;

private:
    void onDidEnterBackground(cocos2d::CCObject*) {}
    void onWillEnterForeground(cocos2d::CCObject*) {}
    void onNetworkChanged(cocos2d::CCObject*) {}
};
