#pragma once
#include "cocos2d.h"

// The battle scene's overlay of the real-time match (the scene's child with tag 7): the
// preparation countdown, the opponent ready or awaited, the opponent gone, away or back, the
// lost connection, the wait for the other device and the connection's quality as ping icons.
// Every message is a child found by its tag; outside a real-time battle the layer stays empty.
class BattleMessageLayer : public cocos2d::CCLayer {
public:
    enum Tags {
        kCountDownTag = 0,
        kWaitOpponentTag = 1,
        kOpponentReadyTag = 2,
        kOpponentLeaveTag = 3,
        kLostConnectionTag = 4,
        kOpponentBackgroundTag = 5,
        kOpponentForegroundTag = 6,
        kPingBackgroundTag = 7,
        kPingGoodTag = 8,
        kPingMiddleTag = 9,
        kPingBadTag = 10,
        kWaitSyncTag = 11,
    };

    CREATE_FUNC(BattleMessageLayer);
    bool init() override;

    void showCountDown(int seconds);
    void removeCountDown();
    void showWaitOpponent();
    void showOpponentReady();
    void removeWaitMessages();
    void showOpponentLeave();
    void showLostConnection();
    void showOpponentEnterBackground();
    void showOpponentEnterForeground();
    void showWaitSync();
    void removeWaitSync();
    void updatePing();
};
