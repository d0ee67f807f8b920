#pragma once
#include "cocos2d.h"

// The real-time PvP messages over a battle: the preparation countdown (tag 0) and the wait for
// the opponent (tag 1).
class BattleMessageLayer : public cocos2d::CCLayer {
public:
    enum Tags { kCountDownTag = 0, kWaitOpponentTag = 1 };

    CREATE_FUNC(BattleMessageLayer);

    void removeWaitMessages();
    void removeCountDown();
    void showWaitOpponent();
};
