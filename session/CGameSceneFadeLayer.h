#pragma once
// A full-screen black layer that claims every touch while registered. Serves as the transition
// fade, the touch blocker and both dimmers; the scene manager registers and unregisters it.
#include "cocos2d.h"

class CGameSceneFadeLayer : public cocos2d::CCLayerColor {
public:
    CREATE_FUNC(CGameSceneFadeLayer);
    bool init() override;

    bool ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchMoved(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchEnded(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
};
