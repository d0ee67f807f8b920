#pragma once
// A card pack of the ten draw: a sprite that, once its touch is enabled, takes a tap inside its
// picture and reports it once to its owner.
#include "cocos2d.h"

class GachaLayerList : public cocos2d::CCSprite, public cocos2d::CCTargetedTouchDelegate {
public:
    // Null when the picture cannot be loaded.
    static GachaLayerList* create(const char* image, int touchPriority);

    void setTouchEnabled(bool enabled) { m_touchEnabled = enabled; }
    bool isTouchEnabled() const { return m_touchEnabled; }
    void setHomePosition(const cocos2d::CCPoint& home) { m_home = home; }
    const cocos2d::CCPoint& getHomePosition() const { return m_home; }
    // Called with the pack at the end of its next tap, then forgotten. The target is not retained.
    void setTapCallback(cocos2d::CCObject* target, cocos2d::SEL_CallFuncN selector);

    void onEnter() override;
    void onExit() override;
    bool ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchEnded(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;

private:
    bool m_touchEnabled = false;
    int m_touchPriority = 0;
    cocos2d::CCPoint m_home;
    cocos2d::CCObject* m_target = nullptr;
    cocos2d::SEL_CallFuncN m_selector = nullptr;
};
