#pragma once
#include "cocos2d.h"

NS_CC_EXT_BEGIN

typedef unsigned int CCControlEvent;
typedef void (CCObject::*SEL_CCControlHandler)(CCObject*, CCControlEvent);
#define cccontrol_selector(_SELECTOR) (cocos2d::extension::SEL_CCControlHandler)(&_SELECTOR)

// One target and action registered for one control event. The target is not retained: a screen
// owns its controls, not the other way round.
class CCInvocation : public CCObject {
public:
    static CCInvocation* create(CCObject* target, SEL_CCControlHandler action, CCControlEvent controlEvent);
    CCInvocation(CCObject* target, SEL_CCControlHandler action, CCControlEvent controlEvent)
        : m_action(action), m_target(target), m_controlEvent(controlEvent) {}

    void invoke(CCObject* sender) {
        if (m_target && m_action) (m_target->*m_action)(sender, m_controlEvent);
    }
    SEL_CCControlHandler getAction() const { return m_action; }
    CCObject* getTarget() const { return m_target; }
    CCControlEvent getControlEvent() const { return m_controlEvent; }

private:
    SEL_CCControlHandler m_action;
    CCObject* m_target;
    CCControlEvent m_controlEvent;
};

NS_CC_EXT_END
