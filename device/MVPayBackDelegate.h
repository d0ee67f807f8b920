#pragma once
// The publisher client's delegate: told when the player closes the login view, it lets the game
// know, so a new login view may be opened.
#include "cocos2d.h"

class MVPayBackDelegate : public cocos2d::CCObject {
public:
    CREATE_FUNC(MVPayBackDelegate);
    bool init() { return true; }
    // Posts "MSG_CLOSE_LOGIN_VIEW" (no payload).
    void closeLoginView();
};
