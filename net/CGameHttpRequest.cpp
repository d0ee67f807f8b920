/*
 * Keeps one retained reference to the caller's target, which the destructor releases unless
 * takeCallerHold has moved it out first.
 */
#include "net/CGameHttpRequest.h"

USING_NS_CC;

CGameHttpRequest::~CGameHttpRequest() {
    CC_SAFE_RELEASE(m_heldCaller);
}

void CGameHttpRequest::holdCaller(CCObject* target, SEL_CallFuncO selector) {
    // Retained before the old hold is released, so passing the same target again cannot free it.
    CC_SAFE_RETAIN(target);
    CC_SAFE_RELEASE(m_heldCaller);
    m_heldCaller = target;
    setCallerTarget(target);
    setCallerSelector(selector);
}

CCObject* CGameHttpRequest::takeCallerHold() {
    CCObject* held = m_heldCaller;
    m_heldCaller = nullptr;
    return held;
}
