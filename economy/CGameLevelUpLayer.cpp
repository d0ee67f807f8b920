#include "economy/CGameLevelUpLayer.h"

USING_NS_CC;

CGameLevelUpLayer::~CGameLevelUpLayer() {
    CC_SAFE_RELEASE(m_closeTarget);
}

void CGameLevelUpLayer::setCloseCallback(CCObject* target, SEL_CallFunc callback) {
    CC_SAFE_RETAIN(target);
    CC_SAFE_RELEASE(m_closeTarget);
    m_closeTarget = target;
    m_closeCallback = callback;
}

void CGameLevelUpLayer::showLevelUp(int level, int lastLevel) {
    m_level = level;
    m_lastLevel = lastLevel;
}

namespace {
void (*s_closedHook)() = nullptr;
}  // namespace

void CGameLevelUpLayer::setClosedHook(void (*hook)()) {
    s_closedHook = hook;
}

void CGameLevelUpLayer::onOk() {
    if (m_level < m_lastLevel) {
        showLevelUp(m_level + 1, m_lastLevel);
        return;
    }
    CCDirector::sharedDirector()->getTouchDispatcher()->removeDelegate(this);
    if (s_closedHook) s_closedHook();
    CCObject* target = m_closeTarget;
    SEL_CallFunc callback = m_closeCallback;
    m_closeTarget = nullptr;
    m_closeCallback = nullptr;
    if (target && callback) (target->*callback)();
    CC_SAFE_RELEASE(target);
}

bool CGameLevelUpLayer::ccTouchBegan(CCTouch*, CCEvent*) {
    return true;
}

void CGameLevelUpLayer::ccTouchEnded(CCTouch*, CCEvent*) {
    onOk();
}
