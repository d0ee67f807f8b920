/*
 * Stores a touch priority and a callback for a colour layer; CCLayer calls
 * registerWithTouchDispatcher only once touch is enabled, which create leaves to the caller.
 */
#include "ui/ColorBGLayer.h"

USING_NS_CC;

ColorBGLayer* ColorBGLayer::create(const CCSize& size, ccColor4B colour, int touchPriority) {
    ColorBGLayer* l = new ColorBGLayer();
    if (!l->initWithColor(colour, size.width, size.height)) {
        delete l;
        return nullptr;
    }
    l->m_priority = touchPriority;
    l->autorelease();
    return l;
}

void ColorBGLayer::setTouchEndCallback(CCObject* target, SEL_CallFunc selector) {
    // An incomplete pair leaves an earlier callback in place.
    if (!target || !selector) return;
    m_target = target;
    m_selector = selector;
}

void ColorBGLayer::registerWithTouchDispatcher() {
    CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, m_priority, true);
}

bool ColorBGLayer::ccTouchBegan(CCTouch*, CCEvent*) {
    return isVisible();
}

// A drag counts like a tap, wherever it ends; a cancelled touch reports nothing.
void ColorBGLayer::ccTouchEnded(CCTouch*, CCEvent*) {
    if (m_target && m_selector) (m_target->*m_selector)();
}
