#pragma once
// The modal dialog that asks for a number: a title, a number reel and an OK button.
#include "cocos2d.h"
#include "ui/NumberSelector.h"

class CGameBoxBackground;
class CGameNormalButton;

class ChooseNumLayer : public cocos2d::CCLayerColor {
public:
    // Target and selector are required: OK does nothing without them.
    static ChooseNumLayer* create(const char* title, int maxNumber, cocos2d::CCObject* target,
                                  SEL_IntHandler selector);
    bool initWithTitle(const char* title, int maxNumber, cocos2d::CCObject* target, SEL_IntHandler selector);

    NumberSelector* getSelector() const { return m_selector; }
    CGameNormalButton* getOkButton() const { return m_ok; }

    void onEnter() override;
    void onExit() override;
    void registerWithTouchDispatcher() override {}
    bool ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;

private:
    void onOk(cocos2d::CCObject* sender);

    int m_max = 1;
    cocos2d::CCObject* m_target = nullptr;
    SEL_IntHandler m_callback = nullptr;
    CGameBoxBackground* m_frame = nullptr;
    NumberSelector* m_selector = nullptr;
    CGameNormalButton* m_ok = nullptr;
};
