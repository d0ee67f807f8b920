/*
 * Runs a button that swaps its pictures and reports to a target. createWithCallbacks builds it
 * with all sprites as children; onEnter and onExit tie its touch registration to its time in the
 * scene. ccTouchBegan decides whether a touch belongs to the button, and ccTouchEnded then reports
 * either a click or a release outside.
 */
#include "ui/CGameButton.h"

#include "ui/CGameTouchGate.h"

USING_NS_CC;

CGameButton* CGameButton::create(const char* normalImage, const char* selectedImage,
                                 const char* disabledImage, SEL_MenuHandler clicked, CCObject* target,
                                 int priority, bool swallows) {
    return createWithCallbacks(normalImage, selectedImage, disabledImage, nullptr, nullptr, clicked, target,
                               priority, swallows);
}

CGameButton* CGameButton::createWithCallbacks(const char* normalImage, const char* selectedImage,
                                              const char* disabledImage, SEL_MenuHandler pressed,
                                              SEL_MenuHandler releasedOutside, SEL_MenuHandler clicked,
                                              CCObject* target, int priority, bool swallows) {
    // Everything that can be missing is checked before the button is allocated; the sprites are
    // autoreleased, so returning early leaks nothing.
    if (!normalImage || !selectedImage || !disabledImage) return nullptr;
    CCSprite* n = CCSprite::create(normalImage);
    CCSprite* s = CCSprite::create(selectedImage);
    CCSprite* d = CCSprite::create(disabledImage);
    if (!n || !s || !d) return nullptr;
    CGameButton* b = new CGameButton();
    if (!b->init()) {
        delete b;
        return nullptr;
    }
    b->autorelease();
    b->m_normal = n;
    b->m_selected = s;
    b->m_disabled = d;
    b->addChild(n);
    b->addChild(s);
    b->addChild(d);
    d->setOpacity(200);
    b->setContentSize(n->getContentSize());
    s->setVisible(false);
    d->setVisible(false);
    b->setAnchorPoint(CCPointZero);
    b->m_pressed = pressed;
    b->m_releasedOutside = releasedOutside;
    b->m_clicked = clicked;
    b->m_target = target;
    b->m_priority = priority;
    b->m_swallows = swallows;
    return b;
}

void CGameButton::onEnter() {
    CCNode::onEnter();
    CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, m_priority, m_swallows);
}

void CGameButton::onExit() {
    CCNode::onExit();
    // The dispatcher retains its delegates, so without this the button would not be freed.
    CCDirector::sharedDirector()->getTouchDispatcher()->removeDelegate(this);
}

bool CGameButton::hits(CCTouch* touch) {
    CCPoint p = m_normal->convertTouchToNodeSpace(touch);
    CCSize s = getContentSize();
    CCPoint a = getAnchorPoint();
    // Measured from the normal sprite's lower left corner. With the zero anchor set at creation, a
    // button of 80 by 40 accepts points from (0, 0) to (80, 40).
    return CCRect(-s.width * a.x, -s.height * a.y, s.width, s.height).containsPoint(p);
}

void CGameButton::call(SEL_MenuHandler selector) {
    if (m_target && selector) (m_target->*selector)(this);
}

bool CGameButton::ccTouchBegan(CCTouch* touch, CCEvent*) {
    if (!ancestorsAllowTouch(this) || !visibleWithParent(this) || !hits(touch) || !m_enabled ||
        m_refuseTouches)
        return false;
    m_selected->setVisible(true);
    m_disabled->setVisible(false);
    m_normal->setVisible(false);
    setContentSize(m_selected->getContentSize());
    // Called before the scaling, so the callback can still clear scaleOnPress for this same press.
    call(m_pressed);
    if (scaleOnPress) setScale(0.9f);
    return true;
}

void CGameButton::ccTouchEnded(CCTouch* touch, CCEvent*) {
    m_selected->setVisible(false);
    m_disabled->setVisible(false);
    m_normal->setVisible(true);
    setContentSize(m_normal->getContentSize());
    setScale(1.0f);
    // The size and scale are restored first because hits depends on both: the release is tested
    // against the full button, not the one shrunk to 0.9.
    call(hits(touch) ? m_clicked : m_releasedOutside);
}
