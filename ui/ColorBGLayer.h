#pragma once
// A plain colour layer that swallows every touch at its priority while visible and reports the
// end of each (a tap-anywhere background behind a pop-up).
#include "cocos2d.h"

class ColorBGLayer : public cocos2d::CCLayerColor {
public:
    static ColorBGLayer* create(const cocos2d::CCSize& size, cocos2d::ccColor4B colour, int touchPriority);
    void setTouchEndCallback(cocos2d::CCObject* target, cocos2d::SEL_CallFunc selector);

    void registerWithTouchDispatcher() override;
    bool ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchMoved(cocos2d::CCTouch*, cocos2d::CCEvent*) override {}
    void ccTouchEnded(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchCancelled(cocos2d::CCTouch*, cocos2d::CCEvent*) override {}

private:
    cocos2d::CCObject* m_target = nullptr;  // not retained
    cocos2d::SEL_CallFunc m_selector = nullptr;
    int m_priority = 0;
};
