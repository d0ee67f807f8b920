#pragma once
// The status bar's value box: a stretchable box with an icon at its left, a right-aligned
// number and optionally a plus button; a tap on the box calls its owner.
#include "cocos-ext.h"
#include "cocos2d.h"

class PortraitProgress : public cocos2d::CCNode, public cocos2d::CCTargetedTouchDelegate {
public:
    // Null when the icon image cannot be loaded.
    static PortraitProgress* create(const char* iconImage, bool withPlusButton);
    virtual bool init(bool withPlus);

    void setWidth(float width);
    void setValueText(const char* text);
    void setValueString(cocos2d::CCString* value);
    void setLabelScaleX(float scale);
    void setPercent(float value);
    float getPercent() const { return m_percent; }
    void setTouchPriority(int priority) { m_touchPriority = priority; }
    void setTouchEnabled(bool enabled);
    void setTapCallback(cocos2d::CCObject* target, cocos2d::SEL_MenuHandler selector);

    bool ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchMoved(cocos2d::CCTouch*, cocos2d::CCEvent*) override {}
    void ccTouchEnded(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchCancelled(cocos2d::CCTouch*, cocos2d::CCEvent*) override {}
    void onEnter() override;
    void onExit() override;

    cocos2d::CCLabelTTF* getLabel() const { return m_label; }
    cocos2d::CCSprite* getPlus() const { return m_plus; }
    cocos2d::extension::CCScale9Sprite* getBox() const { return m_box; }

private:
    bool tapArea(cocos2d::CCTouch* touch);

    float m_percent = 0;
    float m_width = 0;
    cocos2d::CCSprite* m_icon = nullptr;
    cocos2d::CCSprite* m_plus = nullptr;
    cocos2d::extension::CCScale9Sprite* m_box = nullptr;
    cocos2d::CCLabelTTF* m_label = nullptr;
    int m_touchPriority = 0;
    bool m_touchEnabled = false;
    cocos2d::CCObject* m_target = nullptr;  // not retained
    cocos2d::SEL_MenuHandler m_selector = nullptr;
};
