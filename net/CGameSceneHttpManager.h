#pragma once
// The game's HTTP request manager. For now it holds the return to the login screen, which the
// central error boxes, the scene manager's reload box and the publisher's logout lead to.
#include "cocos2d.h"

class CGameSceneHttpManager : public cocos2d::CCObject {
public:
    static CGameSceneHttpManager* getInstance();
    static void purgeInstance();

    // Resets the game to the splash scene and the login flow.
    void returnToLogin();
    // Menu-handler form, for the buttons of a message box.
    void returnToLogin(cocos2d::CCObject*) { returnToLogin(); }

    int db_number = 0;
    bool restart = false;

private:
    CGameSceneHttpManager();
    ~CGameSceneHttpManager() override;
    void onSdkLogout(cocos2d::CCObject*) { returnToLogin(); }
    void observeLogout();
};
