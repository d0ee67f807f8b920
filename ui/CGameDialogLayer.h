#pragma once
// The scene manager's message box: text only (a release anywhere closes it) or with a title and up
// to three buttons that call back their owners with the dialog as argument.
#include <string>

#include "cocos2d.h"

class CGameDialogLayer : public cocos2d::CCLayer {
public:
    CREATE_FUNC(CGameDialogLayer);
    ~CGameDialogLayer() override;
    bool init() override;

    void showMessage(const char* text);
    void showDialog(const char* text, const char* title, const char* okText,
                    cocos2d::SEL_MenuHandler okSelector, cocos2d::CCObject* okTarget, const char* secondText,
                    cocos2d::SEL_MenuHandler secondSelector, cocos2d::CCObject* secondTarget,
                    const char* thirdText, cocos2d::SEL_MenuHandler thirdSelector,
                    cocos2d::CCObject* thirdTarget, int fontSize);
    // Tells the scene manager the box is gone, removes the box and leaves the touch dispatcher.
    virtual void close();

    // Runs button 0 (OK), 1 or 2: closes, then calls its owner, then forgets every callback.
    void runButton(int index);

    bool isOpen() const { return m_open; }
    bool isTextOnly() const { return m_textOnly; }
    const std::string& getText() const { return m_text; }
    const std::string& getTitle() const { return m_title; }
    const std::string& getButtonText(int index) const { return m_buttons[index].text; }
    int getFontSize() const { return m_fontSize; }

    bool ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchMoved(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchEnded(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;

protected:
    struct Button {
        std::string text;
        cocos2d::SEL_MenuHandler selector = nullptr;
        cocos2d::CCObject* target = nullptr;  // retained while set
    };
    void setButton(int index, const char* text, cocos2d::SEL_MenuHandler selector, cocos2d::CCObject* target);
    void clearButtons();
    void removeBox();

    bool m_open = false;
    bool m_textOnly = false;
    std::string m_text;
    std::string m_title;
    int m_fontSize = 0;
    Button m_buttons[3];
};
