#pragma once
// How a card or a card cell that the player can tap or drag reports to the screen that owns it.
// Locations are touch locations in world space; the node is the reporter itself.
#include "cocos2d.h"

class MoveDelegate {
public:
    virtual bool shouldStartMove(cocos2d::CCNode* node, const cocos2d::CCPoint& location) {
        (void)node;
        (void)location;
        return true;
    }
    virtual void moved(cocos2d::CCNode* node, const cocos2d::CCPoint& location) {
        (void)node;
        (void)location;
    }
    // isStart announces the move; at the release, true means the owner took the node.
    virtual bool onCardMoveEnded(cocos2d::CCNode* node, const cocos2d::CCPoint& location, bool isStart) {
        (void)node;
        (void)location;
        (void)isStart;
        return false;
    }
    virtual void moveReturned() {}
    virtual void onCardTapped(cocos2d::CCNode* node) = 0;
    // The receiver of a touch that began beside the node and goes to it until it ends; null
    // leaves the touch to others.
    virtual cocos2d::CCStandardTouchDelegate* outsideTouchTarget(cocos2d::CCNode* node, cocos2d::CCTouch* touch) {
        (void)node;
        (void)touch;
        return nullptr;
    }
    // Where a moving node travels; null leaves it where it is.
    virtual cocos2d::CCNode* getDragLayer(int* zOrder) {
        (void)zOrder;
        return nullptr;
    }

protected:
    ~MoveDelegate() = default;
};
