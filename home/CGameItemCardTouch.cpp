// The item card's taps: a targeted, swallowing handler at its priority while touch is enabled and
// the card is on stage; a touch that begins and ends on its background is reported to its listener.
#include "home/CGameItemCard.h"
#include "home/MoveDelegate.h"

USING_NS_CC;

void CGameItemCard::setTouchEnabled(bool enabled) {
    if (enabled == m_touchEnabled) return;
    m_touchEnabled = enabled;
    if (!isRunning()) return;
    if (enabled) registerWithTouchDispatcher();
    else CCDirector::sharedDirector()->getTouchDispatcher()->removeDelegate(this);
}

void CGameItemCard::setTouchPriority(int priority) {
    if (priority == m_touchPriority) return;
    m_touchPriority = priority;
    if (m_touchEnabled && isRunning()) {
        CCDirector::sharedDirector()->getTouchDispatcher()->removeDelegate(this);
        registerWithTouchDispatcher();
    }
}

void CGameItemCard::registerWithTouchDispatcher() {
    CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, m_touchPriority, true);
}

void CGameItemCard::onEnter() {
    CCNodeRGBA::onEnter();
    if (m_touchEnabled) registerWithTouchDispatcher();
}

void CGameItemCard::onExit() {
    if (m_touchEnabled) CCDirector::sharedDirector()->getTouchDispatcher()->removeDelegate(this);
    CCNodeRGBA::onExit();
}

bool CGameItemCard::touchOnBackground(CCTouch* touch) {
    CCNode* background = getChildByTag(kBackgroundTag);
    if (!background) return false;
    CCPoint p = background->convertToNodeSpace(touch->getLocation());
    const CCSize& size = background->getContentSize();
    return CCRect(0, 0, size.width, size.height).containsPoint(p);
}

bool CGameItemCard::ccTouchBegan(CCTouch* touch, CCEvent*) {
    for (CCNode* n = getParent(); n; n = n->getParent()) {
        if (!n->isVisible()) return false;
    }
    return listener && touchOnBackground(touch);
}

void CGameItemCard::ccTouchEnded(CCTouch* touch, CCEvent*) {
    if (listener && touchOnBackground(touch)) listener->onCardTapped(this);
}
