#pragma once
// The animated message-box frame shared by the dialogs and the message box: a white flash, then
// the top and bottom edges slide apart while the middle stretches; the owner is told when the
// top edge arrives, to show its contents.
#include "cocos2d.h"

class CGameBoxBackground : public cocos2d::CCNode {
public:
    enum { kTagTop = 2, kTagMiddle = 3, kTagBottom = 4 };
    // Boxes lower than this get no frame and no opening animation.
    static const int kMinHeight = 20;

    // Null for a height below kMinHeight; the callback then never comes.
    static CGameBoxBackground* create(int height, cocos2d::CCObject* target, cocos2d::SEL_CallFunc opened);
    int getBoxHeight() const { return m_height; }

private:
    bool initWithHeight(int height, cocos2d::CCObject* target, cocos2d::SEL_CallFunc opened);
    void open();
    void topArrived();

    int m_height = 0;
    cocos2d::CCObject* m_target = nullptr;  // the owning layer, which outlives its box
    cocos2d::SEL_CallFunc m_opened = nullptr;
};
