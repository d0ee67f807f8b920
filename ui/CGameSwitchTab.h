#pragma once
// A two-way switch: a bar with two captions and a marker that slides under the chosen one. The
// kind picks the art and captions; the owner hears of changes the user animated.
#include "cocos-ext.h"
#include "services/CGameIntCallback.h"

class CGameShadeLabel;

class CGameSwitchTab : public cocos2d::extension::CCControl {
public:
    static const int kTouchPriority = -100;
    static constexpr float kSlideTime = 0.2f;

    static CGameSwitchTab* create(int kind, int count, cocos2d::CCObject* target, SEL_IntHandler selector);
    bool initWithKind(int kind, int count, cocos2d::CCObject* target, SEL_IntHandler selector);

    // An index outside the tabs is ignored; only an animated change is reported.
    void setSelectedIndex(int index, bool animated);
    int getSelectedIndex() const { return m_selectedIndex; }
    void setTabText(int tab, const char* text);

    bool isSliding() const { return m_sliding; }
    cocos2d::CCSprite* getSelector() const { return m_selector; }
    cocos2d::CCSprite* getBackground() const { return m_background; }
    CGameShadeLabel* getCaption(int tab) const { return (tab == 0 || tab == 1) ? m_captions[tab] : nullptr; }

    void onEnter() override;
    void onExit() override;
    bool ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchMoved(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchEnded(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchCancelled(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;

private:
    float leftStop() const;
    float rightStop() const;
    void showChosen(int tab);
    void endSlide();

    int m_count = 2;
    int m_selectedIndex = 0;
    int m_pendingIndex = 0;
    CGameShadeLabel* m_captions[2] = {nullptr, nullptr};
    cocos2d::CCSprite* m_background = nullptr;
    cocos2d::CCSprite* m_selector = nullptr;
    cocos2d::CCObject* m_target = nullptr;
    SEL_IntHandler m_callback = nullptr;
    cocos2d::CCRect m_touchRect;
    bool m_sliding = false;
    int m_leftMargin = 0;
    int m_rightMargin = 0;
};
