/*
 * Shows one box at a time as a child node tagged kTagBox. A show call drops the old callbacks,
 * builds the box with its parts hidden and stores the new callbacks; showContents, handed to the
 * background as its callback, then reveals the parts. An answer arrives from a button or from the
 * layer's own touch areas, and both paths meet in runButton, which closes the box before it calls
 * the owner. Closing also withdraws the layer from the touch dispatcher, so a later showing needs
 * a new registration.
 */
#include "ui/CGameDialogLayer.h"

#include "gamedata/text/TranslationDirector.h"
#include "services/ReportedFacts.h"
#include "ui/CGameBoxBackground.h"
#include "ui/CGameNormalButton.h"
#include "ui/CGameTouchGate.h"

USING_NS_CC;

namespace {

const char* textFont() {
    return TranslationDirector::getText("text.font");
}

}  // namespace

CGameDialogLayer::~CGameDialogLayer() {
    // Gives back the targets setButton retained, for a box that dies unanswered.
    clearButtons();
}

bool CGameDialogLayer::init() {
    if (!CCLayer::init()) return false;
    setTouchEnabled(true);
    return true;
}

// The scene manager registers the box at its own priority, swallowing, before every showing; the
// layer's touch switch never adds a registration of its own, which would stand in that one's way.
void CGameDialogLayer::registerWithTouchDispatcher() {}

CGameNormalButton* CGameDialogLayer::getButton(int index) {
    CCNode* box = getBox();
    // The button tags are consecutive, so index 1 is tag 10, kTagSecond. The result is null
    // without a box or without that button.
    return box ? dynamic_cast<CGameNormalButton*>(box->getChildByTag(kTagOk + index)) : nullptr;
}

CCNode* CGameDialogLayer::buildBox(int height) {
    // getBox finds the box by tag, so the old one must go before another takes kTagBox.
    removeChildByTag(kTagBox, true);
    CCSize win = CCDirector::sharedDirector()->getWinSize();
    CCNode* box = CCNode::create();
    box->setPosition(ccp(win.width / 2, win.height / 2));
    addChild(box, 1, kTagBox);
    m_boxHeight = height;
    // The callers place their parts from the box's content height, so it is copied from the
    // background before returning. Without a background the size stays zero and nothing here
    // arranges for showContents to run.
    if (CGameBoxBackground* bg =
            CGameBoxBackground::create(height, this, callfunc_selector(CGameDialogLayer::showContents))) {
        box->addChild(bg, 0, kTagBackground);
        box->setContentSize(bg->getContentSize());
    }
    return box;
}

CCLabelTTF* CGameDialogLayer::addTitle(CCNode* box, const char* title) {
    float bh = box->getContentSize().height;
    CCLabelTTF* label = CCLabelTTF::create(title ? title : "", textFont(), 45);
    // Positions are relative to the box's origin at the screen centre: a box 500 high puts the
    // title 150 above it.
    label->setPosition(ccp(0, bh / 2 - 100));
    label->setVisible(false);
    box->addChild(label, 20, kTagTitle);
    // The cap is optional: if its picture fails to load, the title stands alone. Its lower z order
    // keeps it behind the title.
    if (CCSprite* cap = CCSprite::create("PublicUI/MsgBoxCap.png")) {
        cap->setPosition(label->getPosition());
        cap->setVisible(false);
        box->addChild(cap, 15, kTagCap);
    }
    return label;
}

CGameNormalButton* CGameDialogLayer::addButton(CCNode* box, bool green, const char* caption, int fontSize,
                                               SEL_MenuHandler action, int tag) {
    const char* image = green ? "PublicUI/BtnTopGreenSmall.png" : "PublicUI/BtnTopRedSmall.png";
    // The dispatcher serves lower priority numbers first, so this very low one puts the button
    // ahead of ordinary layers. The layer is the target: the owner's callback is reached only
    // through runButton.
    CGameNormalButton* b = CGameNormalButton::create(image, nullptr, action, this, kButtonPriority, true);
    if (!b) return nullptr;
    b->setStrokeLabel(caption ? caption : "", textFont(), fontSize, CCSizeZero, ccp(-1, -1), 2);
    b->setVisible(false);
    box->addChild(b, 30, tag);
    return b;
}

void CGameDialogLayer::showMessage(const char* text) {
    // With no callback left, the release that runs button 0 only closes the box.
    clearButtons();
    m_open = true;
    m_textOnly = true;
    m_text = text ? text : "";
    m_title.clear();
    CCSize win = CCDirector::sharedDirector()->getWinSize();
    // The zero height lets the text wrap at 65% of the window width and grow downwards; the
    // measured height then sizes the box, so the label has to exist before buildBox.
    CCLabelTTF* label = CCLabelTTF::create(m_text.c_str(), textFont(), 30, CCSize(0.65f * win.width, 0),
                                           kCCTextAlignmentCenter);
    label->setVisible(false);
    label->setOpacity(0);
    CCNode* box = buildBox(int(label->getContentSize().height));
    box->addChild(label, 10, kTagMessage);
    // Zero opacity keeps the text unseen even if showContents makes the label visible first; the
    // fade starts after 0.15 s.
    label->runAction(CCSequence::create(CCDelayTime::create(0.15f), CCShow::create(),
                                        CCFadeTo::create(0.05f, 255), nullptr));
    // The tap area covers the whole window, so a release at any point on it counts as OK.
    m_tapArea = CCRect(0, 0, win.width, win.height);
    m_secondArea = m_thirdArea = CCRectZero;
    setTouchEnabled(true);
}

void CGameDialogLayer::showDialog(const char* text, const char* title, const char* okText,
                                  SEL_MenuHandler okSelector, CCObject* okTarget, const char* secondText,
                                  SEL_MenuHandler secondSelector, CCObject* secondTarget,
                                  const char* thirdText, SEL_MenuHandler thirdSelector, CCObject* thirdTarget,
                                  int fontSize) {
    // setButton overwrites a target without releasing it, so the old references must be dropped
    // before new ones are stored.
    clearButtons();
    m_open = true;
    m_textOnly = false;
    m_text = text ? text : "";
    m_title = title ? title : "";
    m_fontSize = fontSize;
    CCSize win = CCDirector::sharedDirector()->getWinSize();
    CCNode* box = buildBox(400);
    float bh = box->getContentSize().height;

    CCLabelTTF* label =
        CCLabelTTF::create(m_text.c_str(), textFont(), float(fontSize), CCSize(0.8f * win.width, 0),
                           kCCTextAlignmentCenter, kCCVerticalTextAlignmentTop);
    label->setVisible(false);
    box->addChild(label, 10, kTagMessage);
    addTitle(box, m_title.c_str());

    // The second and third buttons go in before the OK button.
    float y = -bh / 2 + 20;
    CGameNormalButton* second = secondText ? addButton(box, false, secondText, 35,
                                                       menu_selector(CGameDialogLayer::onSecond), kTagSecond)
                                           : nullptr;
    CGameNormalButton* third =
        thirdText ? addButton(box, false, thirdText, 35, menu_selector(CGameDialogLayer::onThird), kTagThird)
                  : nullptr;
    CGameNormalButton* ok = addButton(box, true, okText, 35, menu_selector(CGameDialogLayer::onOk), kTagOk);
    float okWidth = ok ? ok->getButtonSize().width : 0;
    // With three buttons the outer ones sit half an OK width plus 170 from the centre: a width of
    // 200 puts OK at 270 and the third at -270. Two buttons use a fixed 170 on either side.
    if (second && third) {
        if (ok) ok->setPosition(ccp(okWidth / 2 + 170, y));
        second->setPosition(ccp(0, y));
        third->setPosition(ccp(-(okWidth / 2 + 170), y));
    } else if (second) {
        if (ok) ok->setPosition(ccp(170, y));
        second->setPosition(ccp(-170, y));
    } else {
        if (ok) ok->setPosition(ccp(0, y));
        if (third) third->setPosition(CCPointZero);
    }
    // The areas of an earlier text-only box are emptied, which leaves the answers to the buttons.
    m_tapArea = m_secondArea = m_thirdArea = CCRectZero;
    setButton(0, okText, okSelector, okTarget);
    setButton(1, secondText, secondSelector, secondTarget);
    setButton(2, thirdText, thirdSelector, thirdTarget);
    setTouchEnabled(true);
}

void CGameDialogLayer::showContents() {
    CCNode* box = getBox();
    // The background calls back later, when the box may already be gone.
    if (!box) return;
    for (int tag : {kTagCap, kTagTitle})
        if (CCNode* n = box->getChildByTag(tag)) n->setVisible(true);
    for (int tag : {kTagOk, kTagSecond, kTagThird}) {
        CCNode* b = box->getChildByTag(tag);
        // A box has only the parts its show call added, so absent tags are skipped; a text-only
        // box has no buttons.
        if (!b) continue;
        b->setVisible(true);
        b->setScale(0.95f);
        // The button pops from 0.95 to 1.1 and settles at full size within 0.2 s.
        b->runAction(
            CCSequence::create(CCScaleTo::create(0.1f, 1.1f), CCScaleTo::create(0.1f, 1.0f), nullptr));
    }
    for (int tag : {kTagMessage, kTagCode})
        if (CCNode* n = box->getChildByTag(tag)) n->setVisible(true);
}

void CGameDialogLayer::setButton(int index, const char* text, SEL_MenuHandler selector, CCObject* target) {
    Button& b = m_buttons[index];
    // The text is stored even without a callback; such a button just closes the box.
    b.text = text ? text : "";
    // A callback is kept only when it is complete.
    if (selector && target) {
        target->retain();
        b.selector = selector;
        b.target = target;
    }
}

// Drops the callbacks but keeps the texts, so getButtonText still answers after closing.
void CGameDialogLayer::clearButtons() {
    for (Button& b : m_buttons) {
        CC_SAFE_RELEASE_NULL(b.target);
        b.selector = nullptr;
    }
}

void CGameDialogLayer::removeBox() {
    m_open = false;
    if (CCNode* box = getBox()) {
        // The box's button may be the one whose release is being handled: it goes at the end of
        // the frame.
        box->retain();
        box->autorelease();
        box->removeFromParentAndCleanup(true);
    }
    // This runs even when no box was found, so that the layer's registration does not outlast the
    // box and keep swallowing touches.
    CCDirector::sharedDirector()->getTouchDispatcher()->removeDelegate(this);
}

void CGameDialogLayer::close() {
    // Subclasses override close to post a different event; runButton calls it virtually.
    MessageBoxClosed::post();
    removeBox();
}

void CGameDialogLayer::runButton(int index) {
    if (index < 0 || index > 2) return;
    // An action that returns to the login screen purges the scene manager and its overlays with
    // it; this layer is let go at the end of the frame instead of under the running call.
    retain();
    // The copy holds its own reference, so the target survives even if close or the callback
    // releases the one in m_buttons.
    Button b = m_buttons[index];
    if (b.target) b.target->retain();
    close();
    if (b.target && b.selector) (b.target->*b.selector)(this);
    clearButtons();
    CC_SAFE_RELEASE(b.target);
    autorelease();
}

bool CGameDialogLayer::ccTouchBegan(CCTouch*, CCEvent*) {
    // Claiming the touch is what brings its end to this layer, and under a swallowing registration
    // keeps it from the layers below.
    return true;
}

void CGameDialogLayer::ccTouchMoved(CCTouch*, CCEvent*) {}

void CGameDialogLayer::ccTouchEnded(CCTouch* touch, CCEvent*) {
    if (!getBox()) return;
    // The second area is tested before the OK action runs, because that action may change the
    // areas. The box is looked up again afterwards since running button 0 removes it.
    bool second = touchInArea(m_secondArea, touch);
    if (touchInArea(m_tapArea, touch)) runButton(0);
    if (second && getBox()) runButton(1);
}
