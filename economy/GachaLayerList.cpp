/*
 * Puts a sprite on the touch dispatcher for as long as it is on stage. A touch is claimed inside
 * the picture while touch is enabled, and its end fires a one-shot callback. Touch starts
 * disabled, so the owner must enable it as well as set the callback.
 */
#include "economy/GachaLayerList.h"

USING_NS_CC;

GachaLayerList* GachaLayerList::create(const char* image, int touchPriority) {
    auto* pack = new GachaLayerList();
    pack->m_touchPriority = touchPriority;
    if (!pack->initWithFile(image)) {
        delete pack;
        return nullptr;
    }
    pack->autorelease();
    return pack;
}

void GachaLayerList::setTapCallback(CCObject* target, SEL_CallFuncN selector) {
    m_target = target;
    m_selector = selector;
}

void GachaLayerList::onEnter() {
    CCSprite::onEnter();
    CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, m_touchPriority, false);
}

void GachaLayerList::onExit() {
    CCDirector::sharedDirector()->getTouchDispatcher()->removeDelegate(this);
    CCSprite::onExit();
}

bool GachaLayerList::ccTouchBegan(CCTouch* touch, CCEvent*) {
    if (!m_touchEnabled) return false;
    const CCSize size = getContentSize();
    const CCPoint anchor = getAnchorPoint();
    const CCPoint local = convertToNodeSpaceAR(touch->getLocation());
    // The point is relative to the anchor, so the box is too: a 100 by 200 picture anchored at its
    // middle spans -50 to 50 and -100 to 100.
    CCRect box(-size.width * anchor.x, -size.height * anchor.y, size.width, size.height);
    return box.containsPoint(local);
}

void GachaLayerList::ccTouchEnded(CCTouch*, CCEvent*) {
    if (!m_target || !m_selector) return;
    CCObject* target = m_target;
    SEL_CallFuncN selector = m_selector;
    // Cleared before the call, so a callback set inside the selector survives.
    m_target = nullptr;
    m_selector = nullptr;
    (target->*selector)(this);
}
