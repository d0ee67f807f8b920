#include "ui/CGameDialogLayer.h"

#include "app/CGameSceneManager.h"

USING_NS_CC;

CGameDialogLayer::~CGameDialogLayer() {
    clearButtons();
}

bool CGameDialogLayer::init() {
    return CCLayer::init();
}

void CGameDialogLayer::showMessage(const char* text) {
    clearButtons();
    m_open = true;
    m_textOnly = true;
    m_text = text ? text : "";
    m_title.clear();
}

void CGameDialogLayer::showDialog(const char* text, const char* title, const char* okText,
                                  SEL_MenuHandler okSelector, CCObject* okTarget, const char* secondText,
                                  SEL_MenuHandler secondSelector, CCObject* secondTarget,
                                  const char* thirdText, SEL_MenuHandler thirdSelector, CCObject* thirdTarget,
                                  int fontSize) {
    clearButtons();
    m_open = true;
    m_textOnly = false;
    m_text = text ? text : "";
    m_title = title ? title : "";
    m_fontSize = fontSize;
    setButton(0, okText, okSelector, okTarget);
    setButton(1, secondText, secondSelector, secondTarget);
    setButton(2, thirdText, thirdSelector, thirdTarget);
}

void CGameDialogLayer::setButton(int index, const char* text, SEL_MenuHandler selector, CCObject* target) {
    Button& b = m_buttons[index];
    b.text = text ? text : "";
    // A callback is kept only when it is complete.
    if (selector && target) {
        target->retain();
        b.selector = selector;
        b.target = target;
    }
}

void CGameDialogLayer::clearButtons() {
    for (Button& b : m_buttons) {
        CC_SAFE_RELEASE_NULL(b.target);
        b.selector = nullptr;
    }
}

void CGameDialogLayer::removeBox() {
    m_open = false;
    removeChildByTag(0, true);
    CCDirector::sharedDirector()->getTouchDispatcher()->removeDelegate(this);
}

void CGameDialogLayer::close() {
    CGameSceneManager::getInstance()->resetMessageBoxFlag();
    removeBox();
}

void CGameDialogLayer::runButton(int index) {
    if (index < 0 || index > 2) return;
    Button b = m_buttons[index];
    // The owner's call may end the scene manager and this box with it (a return to the login
    // screen): both stay alive until the call is over.
    retain();
    if (b.target) b.target->retain();
    close();
    if (b.target && b.selector) (b.target->*b.selector)(this);
    clearButtons();
    CC_SAFE_RELEASE(b.target);
    release();
}

bool CGameDialogLayer::ccTouchBegan(CCTouch*, CCEvent*) {
    return true;
}

void CGameDialogLayer::ccTouchMoved(CCTouch*, CCEvent*) {}

void CGameDialogLayer::ccTouchEnded(CCTouch*, CCEvent*) {
    if (m_open && m_textOnly) runButton(0);
}
