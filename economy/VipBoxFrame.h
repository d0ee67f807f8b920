#pragma once
// The message box the VIP boxes share: a white flash that grows and fades, then the top and
// bottom edges part and the middle stretches to the box's height; the owner is called when the
// box stands open. Its parts start hidden; the box is as wide as the screen.
#include "cocos2d.h"

class CGameShadeLabel;

class VipBoxFrame : public cocos2d::CCNode {
public:
    static VipBoxFrame* create(float height);

    // Runs the opening; target->opened() when the middle has stretched.
    void open(cocos2d::CCObject* target, cocos2d::SEL_CallFunc opened);
    float getBoxHeight() const { return m_height; }

    // The shaded title of a box, on its banner.
    static CGameShadeLabel* makeTitle(const char* text);

private:
    bool initWithHeight(float height);
    void unfold();

    float m_height = 0;
    cocos2d::CCSprite* m_white = nullptr;
    cocos2d::CCSprite* m_top = nullptr;
    cocos2d::CCSprite* m_middle = nullptr;
    cocos2d::CCSprite* m_bottom = nullptr;
    cocos2d::CCObject* m_target = nullptr;  // not retained: the box is its owner's child
    cocos2d::SEL_CallFunc m_opened = nullptr;
};
