#pragma once
// A vertical reel of the numbers 1 up to a maximum on a frame, turned by dragging.
#include "cocos2d.h"
#include "services/CGameIntCallback.h"

class ScrollingObjectView;

class NumberSelector : public cocos2d::CCLayer {
public:
    static NumberSelector* create(int maxNumber, int touchPriority);
    bool initWithMax(int maxNumber, int touchPriority);

    int getNumber() const { return m_number; }
    // Called with the new number after each drag.
    void setChangeCallback(cocos2d::CCObject* target, SEL_IntHandler selector) {
        m_target = target;
        m_selector = selector;
    }
    ScrollingObjectView* getReel() const { return m_reel; }

    void onEnter() override;
    void onExit() override;
    bool ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchMoved(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchEnded(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchCancelled(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override {
        CC_UNUSED_PARAM(touch);
        CC_UNUSED_PARAM(event);
    }

private:
    cocos2d::CCSprite* m_background = nullptr;
    ScrollingObjectView* m_reel = nullptr;
    int m_priority = 0;
    int m_number = 1;
    cocos2d::CCObject* m_target = nullptr;
    SEL_IntHandler m_selector = nullptr;
};
