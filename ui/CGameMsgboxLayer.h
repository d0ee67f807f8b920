#pragma once
// A self-contained modal message box that a feature screen adds to its own scene: a dimmed
// screen, the animated frame, a title, a message and one or two buttons. With a callback a
// button calls its owner (who closes the box when done); without one it closes the box.
#include <string>

#include "cocos2d.h"

class CGameNormalButton;

class CGameMsgboxLayer : public cocos2d::CCLayerColor {
public:
    static const int kTouchPriority = -163;
    static const int kButtonPriority = -164;

    static CGameMsgboxLayer* create(const char* text, const char* title, const char* redText,
                                    cocos2d::SEL_MenuHandler redSelector, cocos2d::CCObject* redTarget,
                                    const char* greenText, cocos2d::SEL_MenuHandler greenSelector,
                                    cocos2d::CCObject* greenTarget);
    ~CGameMsgboxLayer() override;
    virtual bool initWithType(int type);

    void setOpenedCallback(cocos2d::CCObject* target, cocos2d::SEL_CallFuncN selector);
    // Removes the box from its parent; it goes at the end of the frame.
    void close();

    void onEnter() override;
    void onExit() override;
    bool ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchMoved(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchEnded(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;

    CGameNormalButton* getRedButton() const { return m_redButton; }
    CGameNormalButton* getGreenButton() const { return m_greenButton; }
    cocos2d::CCSprite* getCap() const { return m_cap; }
    cocos2d::CCLabelTTF* getTitleLabel() const { return m_titleLabel; }
    cocos2d::CCLabelTTF* getMessageLabel() const { return m_messageLabel; }
    cocos2d::CCNode* getContainer() const { return m_container; }

private:
    void setTexts(const char* text, const char* title, const char* redText, const char* greenText);
    void setCallback(cocos2d::CCObject*& slot, cocos2d::SEL_MenuHandler& selectorSlot,
                     cocos2d::CCObject* target, cocos2d::SEL_MenuHandler selector);
    void showContents();
    void onRed(cocos2d::CCObject*);
    void onGreen(cocos2d::CCObject*);
    void runButtonAction(cocos2d::CCObject* target, cocos2d::SEL_MenuHandler selector);

    cocos2d::CCObject* m_openedTarget = nullptr;  // not retained
    cocos2d::SEL_CallFuncN m_openedSelector = nullptr;
    cocos2d::CCObject* m_redTarget = nullptr;    // retained
    cocos2d::CCObject* m_greenTarget = nullptr;  // retained
    cocos2d::SEL_MenuHandler m_redSelector = nullptr;
    cocos2d::SEL_MenuHandler m_greenSelector = nullptr;
    int m_type = 2;
    cocos2d::CCSprite* m_cap = nullptr;
    cocos2d::CCLabelTTF* m_titleLabel = nullptr;
    cocos2d::CCLabelTTF* m_messageLabel = nullptr;
    cocos2d::CCRect m_redArea;
    cocos2d::CCRect m_greenArea;
    int m_boxHeight = 400;
    cocos2d::CCNode* m_container = nullptr;
    cocos2d::CCNode* m_background = nullptr;
    CGameNormalButton* m_redButton = nullptr;
    CGameNormalButton* m_greenButton = nullptr;
};
