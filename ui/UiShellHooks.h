#pragma once
#include <functional>

#include "cocos2d.h"

// What the toolkit asks of the game above it: the tutorial's hold on touches, the scene manager's
// countdown service and its overlay flags. The client installs them at start-up; without them
// every touch passes, no countdown runs and a closed dialog tells no one.
struct UiShellHooks {
    // False while the tutorial keeps touches to its own step.
    std::function<bool()> touchAllowed;
    // The tutorial's step is done (an info frame folded away ends its help step).
    std::function<void(const char* step)> finishTutorialStep;
    // The shared countdowns, by id: each finishes once and may tick on the way.
    std::function<void(int id, float totalSeconds, cocos2d::CCObject* finishTarget,
                       cocos2d::SEL_CallFunc finish, float tickSeconds, cocos2d::CCObject* tickTarget,
                       cocos2d::SEL_CallFunc tick)>
        addTimer;
    std::function<void(int id)> removeTimer;
    std::function<bool(int id)> hasTimer;
    // A message box or an error dialog closed: the scene manager may show the next one.
    std::function<void()> messageBoxClosed;
    std::function<void()> errorDialogClosed;
};

UiShellHooks& uiShellHooks();

// The tutorial allows the touch (true without a hook).
bool uiTouchAllowed();
