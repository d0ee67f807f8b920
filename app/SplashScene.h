#pragma once
// The first scene of every run and of every return to the login screen: the two logos, the
// services that must start first, the server list, then the route: the first tutorial battle
// for a player who never finished it, the welcome scene for everybody else.
#include "cocos-ext.h"
#include "cocos2d.h"

class WelcomeBackgroundLayer;

class SplashScene : public cocos2d::CCLayerColor, public cocos2d::extension::CCVideoPlayerDelegate {
public:
    // A new scene holding a new splash layer, registered as the scene manager's root (which
    // creates the manager and its overlays on the first call). The caller runs it.
    static cocos2d::CCScene* scene();
    CREATE_FUNC(SplashScene);

    bool init() override;
    void onExit() override;

    void requestServerList();
    void onServerListResponse(cocos2d::CCObject* reply);
    void startTutorialBattle();

    // The address of the first server-list request: the remembered page and the version.
    static std::string serverListUrl();

    WelcomeBackgroundLayer* getBackground() const { return m_background; }
    bool hasServerList() const { return m_serverListReceived; }

private:
    void onDidEnterBackground(cocos2d::CCObject*) {}
    void onWillEnterForeground(cocos2d::CCObject*) {}
    void onNetworkChanged(cocos2d::CCObject*) {}
    void onRetry(cocos2d::CCObject*) { requestServerList(); }
    void onCancel(cocos2d::CCObject*) {}
    void showStudioLogo();
    void afterLogos();

    WelcomeBackgroundLayer* m_background = nullptr;
    bool m_serverListReceived = false;
};
