#pragma once
#include "cocos2d.h"

// The view of a boss in a battle that has one: each boss class fills it with its own pieces.
class BossSprite : public cocos2d::CCNode {
public:
    virtual void pause() {}
    virtual void resume() {}
    virtual void resumeNodes() {}
    // Plays the boss's appearance; the story waits this many seconds.
    virtual float playEnter() { return 0; }
};
