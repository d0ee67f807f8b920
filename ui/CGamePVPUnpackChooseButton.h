#pragma once
// The game's small check box: a sprite whose tick mark toggles when tapped, reporting each tap to
// its owner. It answers taps in an area 50 points wider than the box on every side.
#include "cocos2d.h"

class CGamePVPUnpackChooseButton : public cocos2d::CCSprite, public cocos2d::CCTargetedTouchDelegate {
public:
    // Null when the box's texture cannot be made.
    static CGamePVPUnpackChooseButton* create(const char* texture, const char* markTexture, int touchPriority);

    void setClickCallback(cocos2d::CCObject* target, cocos2d::SEL_MenuHandler selector);
    // Flips the tick without calling the owner.
    void toggleSelected();
    bool isSelected() const { return m_selected; }
    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isEnabled() const { return m_enabled; }
    cocos2d::CCSprite* getMark() const { return m_mark; }
    // In the box's own space, relative to its anchor point.
    const cocos2d::CCRect& getTouchArea() const { return m_touchArea; }

    void onEnter() override;
    void onExit() override;
    bool ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchEnded(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;

private:
    bool initWithTextures(const char* texture, const char* markTexture, int touchPriority);
    void computeTouchArea();
    bool inArea(cocos2d::CCTouch* touch);

    bool m_selected = false;
    cocos2d::CCRect m_touchArea;
    cocos2d::CCSize m_areaSize;
    cocos2d::CCObject* m_target = nullptr;  // not retained: the owner outlives its box
    cocos2d::SEL_MenuHandler m_selector = nullptr;
    cocos2d::CCSprite* m_mark = nullptr;
    int m_touchPriority = 0;
    bool m_enabled = true;
};
