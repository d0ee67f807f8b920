/*
 * Both icons are created hidden; show reveals them and starts an endless rotation, and hide undoes
 * both. The rotation's tag is the only record of the spinning state, and isSpinning looks for it.
 */
#include "CGameLoadingLayer.h"

USING_NS_CC;

namespace {
const int kSpinTag = 1;
}  // namespace

bool CGameLoadingLayer::init() {
    if (!CCLayer::init()) return false;
    CCSize win = CCDirector::sharedDirector()->getWinSize();
    CCPoint centre = ccp(win.width / 2, win.height / 2);
    m_base = CCSprite::create("PublicUI/p_icon_1.png");
    m_spinner = CCSprite::create("PublicUI/p_icon.png");
    // Without its art the layer still blocks touches; it only has nothing to show.
    if (m_base) {
        m_base->setPosition(centre);
        m_base->setVisible(false);
        addChild(m_base, 0, 0);
    }
    if (m_spinner) {
        m_spinner->setPosition(centre);
        m_spinner->setVisible(false);
        addChild(m_spinner, 1, 1);
    }
    return true;
}

void CGameLoadingLayer::show() {
    if (m_base) m_base->setVisible(true);
    if (!m_spinner) return;
    m_spinner->setVisible(true);
    // Without this a second show would add another rotation, and the icon would turn twice as
    // fast.
    m_spinner->stopActionByTag(kSpinTag);
    // One full turn takes 4 seconds, which is 90 degrees a second.
    CCAction* spin = CCRepeatForever::create(CCRotateBy::create(4.0f, 360.0f));
    spin->setTag(kSpinTag);
    m_spinner->runAction(spin);
}

void CGameLoadingLayer::hide() {
    if (m_base) m_base->setVisible(false);
    if (m_spinner) {
        m_spinner->setVisible(false);
        m_spinner->stopActionByTag(kSpinTag);
    }
    // The show method does not register the layer, so it must be registered again before it can
    // block touches.
    CCDirector::sharedDirector()->getTouchDispatcher()->removeDelegate(this);
}

bool CGameLoadingLayer::isSpinning() const {
    return m_spinner && m_spinner->getActionByTag(kSpinTag);
}

bool CGameLoadingLayer::ccTouchBegan(CCTouch*, CCEvent*) {
    return true;
}

void CGameLoadingLayer::ccTouchMoved(CCTouch*, CCEvent*) {}

void CGameLoadingLayer::ccTouchEnded(CCTouch*, CCEvent*) {}
