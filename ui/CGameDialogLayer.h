#pragma once
// The scene manager's message box: text only (a release anywhere closes it) or with a title and up
// to three buttons that call back their owners with the dialog as argument. The box opens with
// the frame's animation; its buttons appear (and take touches) once it is open.
#include <string>

#include "cocos2d.h"

class CGameNormalButton;

class CGameDialogLayer : public cocos2d::CCLayer {
public:
    enum {
        kTagBox = 0,
        kTagBackground = 1,
        kTagMessage = 5,
        kTagCode = 6,
        kTagTitle = 7,
        kTagCap = 8,
        kTagOk = 9,
        kTagSecond = 10,
        kTagThird = 11,
    };
    static const int kButtonPriority = -800000;

    CREATE_FUNC(CGameDialogLayer);
    ~CGameDialogLayer() override;
    bool init() override;
    void registerWithTouchDispatcher() override;

    void showMessage(const char* text);
    void showDialog(const char* text, const char* title, const char* okText,
                    cocos2d::SEL_MenuHandler okSelector, cocos2d::CCObject* okTarget, const char* secondText,
                    cocos2d::SEL_MenuHandler secondSelector, cocos2d::CCObject* secondTarget,
                    const char* thirdText, cocos2d::SEL_MenuHandler thirdSelector,
                    cocos2d::CCObject* thirdTarget, int fontSize);
    // Tells the scene manager the box is gone, removes the box and leaves the touch dispatcher.
    virtual void close();

    // Runs button 0 (OK), 1 or 2: closes, then calls its owner, then forgets every callback. The
    // layer outlives the call to the end of the frame, whatever the owner tears down.
    void runButton(int index);

    bool isOpen() const { return m_open; }
    bool isTextOnly() const { return m_textOnly; }
    const std::string& getText() const { return m_text; }
    const std::string& getTitle() const { return m_title; }
    const std::string& getButtonText(int index) const { return m_buttons[index].text; }
    int getFontSize() const { return m_fontSize; }
    cocos2d::CCNode* getBox() { return getChildByTag(kTagBox); }
    CGameNormalButton* getButton(int index);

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
    // The box node at the screen centre with its frame of height h; its content size (bw, bh).
    cocos2d::CCNode* buildBox(int height);
    cocos2d::CCLabelTTF* addTitle(cocos2d::CCNode* box, const char* title);
    CGameNormalButton* addButton(cocos2d::CCNode* box, bool green, const char* caption, int fontSize,
                                 cocos2d::SEL_MenuHandler action, int tag);
    void showContents();
    void onOk(cocos2d::CCObject*) { runButton(0); }
    void onSecond(cocos2d::CCObject*) { runButton(1); }
    void onThird(cocos2d::CCObject*) { runButton(2); }

    bool m_open = false;
    bool m_textOnly = false;
    std::string m_text;
    std::string m_title;
    int m_fontSize = 0;
    Button m_buttons[3];
    cocos2d::CCRect m_tapArea;     // a release inside runs the OK action
    cocos2d::CCRect m_secondArea;  // a release inside runs the cancel action
    cocos2d::CCRect m_thirdArea;   // kept empty
    int m_boxHeight = 0;
};
