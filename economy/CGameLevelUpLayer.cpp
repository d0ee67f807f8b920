#include "economy/CGameLevelUpLayer.h"

#include "app/CGameSceneManager.h"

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

void CGameLevelUpLayer::onOk() {
    if (m_level < m_lastLevel) {
        showLevelUp(m_level + 1, m_lastLevel);
        return;
    }
    CCDirector::sharedDirector()->getTouchDispatcher()->removeDelegate(this);
    CGameSceneManager::getInstance()->resetLevelUpFlag();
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
