#pragma once
// The engine application of the game: configures the engine, runs the first scene and turns the
// platform's background and foreground into engine calls and the game's notifications.
#include "cocos2d.h"
#include "platform/CCApplication.h"

class AppDelegate : public cocos2d::CCApplication {
public:
    AppDelegate();
    ~AppDelegate() override;

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    // libcurl's global set-up runs once per process, whatever the number of applications built.
    static bool isCurlInitialised();
};
