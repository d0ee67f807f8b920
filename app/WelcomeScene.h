#pragma once
// The start screen between the splash and the first interactive scene: the animated landscape,
// the version, and three stages in turn: the server list (skipped when a server is remembered),
// the static-data check, and the start layer.
#include "cocos2d.h"

class ServerListLayer;
class CheckUpdateLayer;
class WelcomeBtnLayer;

class WelcomeScene : public cocos2d::CCLayer {
public:
    static cocos2d::CCScene* scene();
    CREATE_FUNC(WelcomeScene);
    bool init() override;

    void onServerChosen();
    void onUpdateFinished();
    void onChangeServer();
    // The retry box's cancel: back to a fresh server list.
    void onUpdateCancelled();

    ServerListLayer* getServerListLayer() const { return m_serverList; }
    CheckUpdateLayer* getUpdateLayer() const { return m_update; }
    WelcomeBtnLayer* getStartLayer() const { return m_start; }

private:
    void openServerList();

    ServerListLayer* m_serverList = nullptr;
    CheckUpdateLayer* m_update = nullptr;
    WelcomeBtnLayer* m_start = nullptr;
};
