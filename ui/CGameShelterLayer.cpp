/*
 * Takes touches by testing them against the visible screen area, then calls the registered
 * selector for those it takes. The priority, mode and area are set in create() before the layer
 * enters the scene, when the dispatcher registration reads the priority.
 */
#include "ui/CGameShelterLayer.h"

USING_NS_CC;

CGameShelterLayer* CGameShelterLayer::create(int touchPriority, int mode) {
    CGameShelterLayer* l = new CGameShelterLayer();
    if (!l->init()) {
        delete l;
        return nullptr;
    }
    l->m_priority = touchPriority;
    l->m_mode = mode;
    CCSize visible = CCDirector::sharedDirector()->getVisibleSize();
    l->m_screen = CCRect(0, 0, visible.width, visible.height);
    l->setTouchEnabled(true);
    l->autorelease();
    return l;
}

void CGameShelterLayer::setTouchCallback(CCObject* target, SEL_CallFunc selector) {
    m_target = target;
    m_selector = selector;
}

void CGameShelterLayer::registerWithTouchDispatcher() {
    // The last argument makes the layer swallow a touch it takes, so later targeted delegates
    // don't get it.
    CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, m_priority, true);
}

void CGameShelterLayer::report() {
    if (m_target && m_selector) (m_target->*m_selector)();
}

bool CGameShelterLayer::ccTouchBegan(CCTouch* touch, CCEvent*) {
    // Returning false lets the touch pass on to other delegates.
    if (!m_active) return false;
    CCPoint world = touch->getLocation();
    bool inside = m_mode == kModeOutside
                      ? m_screen.containsPoint(world)
                      : m_screen.containsPoint(convertToWorldSpace(convertToNodeSpace(world)));
    bool take = m_mode == kModeOutside ? !inside : inside;
    // The callback fires as the finger goes down, not when it lifts.
    if (take) report();
    return take;
}
