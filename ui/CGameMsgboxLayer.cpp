/*
 * Builds a modal box in steps: a dimmed layer with a centred container, the background, then
 * labels and buttons that start hidden. The background is handed showContents() as its callback,
 * and that call reveals the contents and tells the opened listener. The buttons report to the box
 * itself, whose onRed() and onGreen() pass the press to the stored owner callback or close the
 * box.
 */
#include "ui/CGameMsgboxLayer.h"

#include "gamedata/text/TranslationDirector.h"
#include "ui/CGameBoxBackground.h"
#include "ui/CGameNormalButton.h"
#include "ui/CGameTouchGate.h"

USING_NS_CC;

CGameMsgboxLayer* CGameMsgboxLayer::create(const char* text, const char* title, const char* redText,
                                           SEL_MenuHandler redSelector, CCObject* redTarget,
                                           const char* greenText, SEL_MenuHandler greenSelector,
                                           CCObject* greenTarget) {
    CGameMsgboxLayer* box = new CGameMsgboxLayer();
    if (!box->initWithType(2)) {
        delete box;
        return nullptr;
    }
    box->autorelease();
    box->setCallback(box->m_redTarget, box->m_redSelector, redTarget, redSelector);
    box->setCallback(box->m_greenTarget, box->m_greenSelector, greenTarget, greenSelector);
    box->setTexts(text, title, redText, greenText);
    return box;
}

CGameMsgboxLayer::~CGameMsgboxLayer() {
    CC_SAFE_RELEASE(m_redTarget);
    CC_SAFE_RELEASE(m_greenTarget);
}

// A pair is stored only when both halves are given; otherwise the slot stays empty and the button
// closes the box. Retaining the new target before releasing the old one keeps an object alive when
// it is passed again. The destructor gives the reference back, so a target lives at least as long
// as the box.
void CGameMsgboxLayer::setCallback(CCObject*& slot, SEL_MenuHandler& selectorSlot, CCObject* target,
                                   SEL_MenuHandler selector) {
    if (!target || !selector) return;
    target->retain();
    CC_SAFE_RELEASE(slot);
    slot = target;
    selectorSlot = selector;
}

bool CGameMsgboxLayer::initWithType(int type) {
    CCSize win = CCDirector::sharedDirector()->getWinSize();
    if (!initWithColor(ccc4(0, 0, 0, 128), win.width, win.height)) return false;
    m_type = type;
    m_container = CCNode::create();
    // Children are placed around the container's origin, so (0, 0) is the middle of the screen,
    // where the message stays.
    m_container->setPosition(ccp(win.width / 2, win.height / 2));
    addChild(m_container);
    m_boxHeight = type == 2 || type == 3 ? 400 : CGameBoxBackground::kMinHeight;
    m_background =
        CGameBoxBackground::create(m_boxHeight, this, callfunc_selector(CGameMsgboxLayer::showContents));
    if (!m_background) m_background = CCNode::create();
    m_container->addChild(m_background, 0);
    m_container->setContentSize(m_background->getContentSize());
    return true;
}

void CGameMsgboxLayer::setTexts(const char* text, const char* title, const char* redText,
                                const char* greenText) {
    CCSize win = CCDirector::sharedDirector()->getWinSize();
    const char* font = TranslationDirector::getText("text.font");
    // initWithType() must have given the container the background's size, from which the heights
    // below are measured: 400 puts the title at y 100 and the buttons at -180.
    CCSize c = m_container->getContentSize();

    m_messageLabel =
        CCLabelTTF::create(text ? text : "", font, 45, CCSize(0.85f * win.width, 0), kCCTextAlignmentCenter);
    m_messageLabel->setVisible(false);
    m_container->addChild(m_messageLabel, 10);

    m_titleLabel = CCLabelTTF::create(title ? title : "", font, 45);
    m_titleLabel->setPosition(ccp(0, c.height / 2 - 100));
    m_titleLabel->setVisible(false);
    m_container->addChild(m_titleLabel, 20);
    m_cap = CCSprite::create("PublicUI/MsgBoxCap.png");
    if (m_cap) {
        m_cap->setPosition(m_titleLabel->getPosition());
        m_cap->setVisible(false);
        m_container->addChild(m_cap, 15);
    }

    float y = -c.height / 2 + 20;
    // The caption position (-1, -1) stands for the button's centre. The result is null when the
    // button picture cannot be loaded, and showContents() skips such a button.
    auto button = [&](const char* image, const char* caption, SEL_MenuHandler action, const CCPoint& at) {
        CGameNormalButton* b = CGameNormalButton::create(image, nullptr, action, this, kButtonPriority, true);
        if (!b) return b;
        b->setStrokeLabel(caption ? caption : "", font, 35, CCSizeZero, ccp(-1, -1), 2);
        b->setPosition(at);
        b->setVisible(false);
        m_container->addChild(b, 30);
        return b;
    };
    // The test is for null, not for an empty text: an empty greenText still gives two buttons, at
    // x 170 and -170, while null gives one red button in the middle.
    if (greenText) {
        m_greenButton = button("PublicUI/BtnTopGreenSmall.png", greenText,
                               menu_selector(CGameMsgboxLayer::onGreen), ccp(170, y));
        m_redButton = button("PublicUI/BtnTopRedSmall.png", redText, menu_selector(CGameMsgboxLayer::onRed),
                             ccp(-170, y));
    } else {
        m_redButton =
            button("PublicUI/BtnTopRedSmall.png", redText, menu_selector(CGameMsgboxLayer::onRed), ccp(0, y));
    }
}

void CGameMsgboxLayer::setOpenedCallback(CCObject* target, SEL_CallFuncN selector) {
    // No reference is taken, so the target must stay alive until showContents() has run.
    m_openedTarget = target;
    m_openedSelector = selector;
}

// The null checks cover a call that comes before setTexts() and parts whose picture did not load.
// The cap appears only behind a title that has text. The listener is called last, when the
// contents are already visible.
void CGameMsgboxLayer::showContents() {
    if (m_cap && m_titleLabel && *m_titleLabel->getString()) m_cap->setVisible(true);
    if (m_titleLabel) m_titleLabel->setVisible(true);
    for (CGameNormalButton* b : {m_redButton, m_greenButton}) {
        if (!b) continue;
        b->setVisible(true);
        b->setScale(0.95f);
        b->runAction(
            CCSequence::create(CCScaleTo::create(0.1f, 1.1f), CCScaleTo::create(0.1f, 1.0f), nullptr));
    }
    if (m_messageLabel) m_messageLabel->setVisible(true);
    if (m_openedTarget && m_openedSelector) (m_openedTarget->*m_openedSelector)(this);
}

void CGameMsgboxLayer::close() {
    // A button of this box may be the one whose release is being handled.
    retain();
    autorelease();
    removeFromParentAndCleanup(true);
}

void CGameMsgboxLayer::runButtonAction(CCObject* target, SEL_MenuHandler selector) {
    if (target && selector)
        (target->*selector)(this);
    else
        close();
}

void CGameMsgboxLayer::onRed(CCObject*) {
    runButtonAction(m_redTarget, m_redSelector);
}

void CGameMsgboxLayer::onGreen(CCObject*) {
    runButtonAction(m_greenTarget, m_greenSelector);
}

void CGameMsgboxLayer::onEnter() {
    CCLayerColor::onEnter();
    // A lower number is served first, so the buttons at -164 get a touch before the layer at -163
    // swallows it.
    CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, true);
}

void CGameMsgboxLayer::onExit() {
    CCLayerColor::onExit();
    CCDirector::sharedDirector()->getTouchDispatcher()->removeDelegate(this);
}

// The position is not tested: a touch anywhere on the screen is claimed, which keeps it from
// delegates served after this one.
bool CGameMsgboxLayer::ccTouchBegan(CCTouch*, CCEvent*) {
    return ancestorsAllowTouch(this);
}

void CGameMsgboxLayer::ccTouchMoved(CCTouch*, CCEvent*) {}

void CGameMsgboxLayer::ccTouchEnded(CCTouch* touch, CCEvent*) {
    if (!m_container) return;
    if (touchInArea(m_redArea, touch)) onRed(nullptr);
    if (touchInArea(m_greenArea, touch)) onGreen(nullptr);
}
