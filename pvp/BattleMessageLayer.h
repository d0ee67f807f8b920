#pragma once
#include "cocos2d.h"

// The real-time PvP messages over a battle: the preparation countdown (tag 0), the wait for the
// opponent (tag 1), the opponent ready (tag 2) and the lost connection (tag 4).
class BattleMessageLayer : public cocos2d::CCLayer {
public:
    enum Tags { kCountDownTag = 0, kWaitOpponentTag = 1, kOpponentReadyTag = 2, kLostConnectionTag = 4 };

    CREATE_FUNC(BattleMessageLayer);

    void removeWaitMessages();
    void removeCountDown();
    void showWaitOpponent();
    void showOpponentReady();
    void showLostConnection();
};
