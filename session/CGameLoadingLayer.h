#pragma once
// The loading indicator: two icons at the screen's centre, the upper one spinning, and a touch
// handler that swallows every touch while the scene manager has it registered.
#include "cocos2d.h"

class CGameLoadingLayer : public cocos2d::CCLayer {
public:
    CREATE_FUNC(CGameLoadingLayer);
    bool init() override;

    void show();
    // Also unregisters the touch handler.
    void hide();
    bool isSpinning() const;

    bool ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchMoved(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchEnded(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;

private:
    cocos2d::CCSprite* m_base = nullptr;
    cocos2d::CCSprite* m_spinner = nullptr;
};
