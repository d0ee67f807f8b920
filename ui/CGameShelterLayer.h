#pragma once
// An invisible layer that blocks (and reports) touches for everything below it in priority while
// a screen is busy; mode -1 takes touches inside the screen, mode -2 those outside it.
#include "cocos2d.h"

class CGameShelterLayer : public cocos2d::CCLayer {
public:
    enum { kModeInside = -1, kModeOutside = -2 };
    static CGameShelterLayer* create(int touchPriority, int mode);

    void setTouchCallback(cocos2d::CCObject* target, cocos2d::SEL_CallFunc selector);
    void setActive(bool active) { m_active = active; }
    bool isActive() const { return m_active; }

    void registerWithTouchDispatcher() override;
    bool ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchMoved(cocos2d::CCTouch*, cocos2d::CCEvent*) override {}
    void ccTouchEnded(cocos2d::CCTouch*, cocos2d::CCEvent*) override {}
    void ccTouchCancelled(cocos2d::CCTouch*, cocos2d::CCEvent*) override {}

private:
    void report();

    cocos2d::CCObject* m_target = nullptr;  // not retained
    cocos2d::SEL_CallFunc m_selector = nullptr;
    int m_priority = 0;
    int m_mode = kModeInside;
    bool m_active = true;
    cocos2d::CCRect m_screen;
};
