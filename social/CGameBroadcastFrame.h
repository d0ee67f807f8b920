#pragma once
// The scrolling banner of server broadcasts (kind 1) and gacha messages.
#include "cocos2d.h"

class CGameBroadcastFrame : public cocos2d::CCNode {
public:
    static CGameBroadcastFrame* create(int kind);
    // Shows the next pending message of its kind when none is showing.
    void showNextIfIdle();
    int getKind() const { return m_kind; }
    bool isBusy() const { return m_busy; }

private:
    bool initWithKind(int kind);
    int m_kind = 0;
    bool m_busy = false;
};
