#pragma once
#include <functional>

#include "cocos2d.h"

// What the HTTP manager asks of the game above the network: the login logic, the scene manager
// and the login screen. The client installs them at start-up; a missing hook does nothing.
struct HttpShellHooks {
    // Past the login, in the game: the first request of a new day then logs in again silently.
    std::function<bool()> inGame;
    std::function<void()> autoLogin;
    // A box in the middle of the screen with one button that calls back the target.
    std::function<void(const char* message, const char* title, const char* button,
                       cocos2d::SEL_MenuHandler callback, cocos2d::CCObject* target)>
        centralBox;
    // A return to login: the scene manager and the login state go, then the login screen shows.
    std::function<void()> leaveGame;
    std::function<cocos2d::CCScene*()> loginScene;
};

HttpShellHooks& httpShellHooks();
