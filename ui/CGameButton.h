/*
 * Declares a node that is its own touch delegate and reports to one target through selectors,
 * passing itself as the sender. Pictures, callbacks and priority are fixed at creation; afterwards
 * owners can only switch touches and the press scaling on or off.
 */
#pragma once
// A three-image button (normal, selected, disabled) with pressed, released-outside and clicked
// callbacks; it grows back from 0.9 on release.
#include "cocos2d.h"

class CGameButton : public cocos2d::CCNode, public cocos2d::CCTargetedTouchDelegate {
public:
    static CGameButton* create(const char* normalImage, const char* selectedImage, const char* disabledImage,
                               cocos2d::SEL_MenuHandler clicked, cocos2d::CCObject* target, int priority,
                               bool swallows);
    // Null when an image name is null or a picture cannot be loaded. A null target or selector
    // just leaves that event unreported.
    static CGameButton* createWithCallbacks(const char* normalImage, const char* selectedImage,
                                            const char* disabledImage, cocos2d::SEL_MenuHandler pressed,
                                            cocos2d::SEL_MenuHandler releasedOutside,
                                            cocos2d::SEL_MenuHandler clicked, cocos2d::CCObject* target,
                                            int priority, bool swallows);

    bool ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchEnded(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void onEnter() override;
    void onExit() override;

    // Read only when a touch begins, so a press already under way still ends in its callback.
    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isEnabled() const { return m_enabled; }
    // A second switch, independent of setEnabled: either one alone is enough to turn touches away.
    void setRefuseTouches(bool refuse) { m_refuseTouches = refuse; }
    cocos2d::CCSprite* getNormalSprite() const { return m_normal; }
    cocos2d::CCSprite* getSelectedSprite() const { return m_selected; }

    // Owners clear it to switch the 0.9 press scaling off.
    bool scaleOnPress = true;

private:
    bool hits(cocos2d::CCTouch* touch);
    void call(cocos2d::SEL_MenuHandler selector);

    cocos2d::CCSprite* m_normal = nullptr;
    cocos2d::CCSprite* m_selected = nullptr;
    cocos2d::CCSprite* m_disabled = nullptr;
    bool m_enabled = true;
    bool m_refuseTouches = false;
    cocos2d::SEL_MenuHandler m_pressed = nullptr;
    cocos2d::SEL_MenuHandler m_releasedOutside = nullptr;
    cocos2d::SEL_MenuHandler m_clicked = nullptr;
    cocos2d::CCObject* m_target = nullptr;  // not retained
    // Handed to the dispatcher on entering the scene; lower numbers are asked first.
    int m_priority = 0;
    bool m_swallows = true;
};
