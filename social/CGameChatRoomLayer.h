#pragma once
// The hub's slide-in chat panel: it waits off screen to the left and slides in on request.
#include "cocos2d.h"

class CGameChatRoomLayer : public cocos2d::CCLayer {
public:
    static constexpr float kSlideSeconds = 0.3f;

    // The hub passes -118 and (780, 500).
    static CGameChatRoomLayer* create(int touchPriority, float width, float height);
    // With 0 moves the panel off screen to the left and marks it closed; other flags do nothing.
    void resetClosed(int flag);
    // Opens a closed panel or closes an open one; ignored while the panel moves.
    void toggleOpen();
    bool isOpen() const { return m_open; }
    bool isMoving() const { return m_moving; }
    int getTouchPriority() const { return m_touchPriority; }

private:
    bool initWithSize(int touchPriority, float width, float height);
    void onSlideDone();

    int m_touchPriority = 0;
    bool m_open = true;
    bool m_moving = false;
};
