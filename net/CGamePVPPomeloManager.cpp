/*
 * Stores a single pending callback in a singleton created on first use. The target is not
 * retained, so it has to be cleared with a null target before it is destroyed.
 */
#include "net/CGamePVPPomeloManager.h"

USING_NS_CC;

namespace {
CGamePVPPomeloManager* s_instance = nullptr;
}

CGamePVPPomeloManager* CGamePVPPomeloManager::getInstance() {
    if (!s_instance) s_instance = new CGamePVPPomeloManager();
    return s_instance;
}

void CGamePVPPomeloManager::purgeInstance() {
    CC_SAFE_RELEASE_NULL(s_instance);
}

void CGamePVPPomeloManager::setCallback(CCObject* target, SEL_CallFuncInt callback) {
    m_target = target;
    m_callback = target ? callback : nullptr;
}

void CGamePVPPomeloManager::invokeCallback(int value) {
    if (!m_target || !m_callback) return;
    CCObject* target = m_target;
    SEL_CallFuncInt callback = m_callback;
    // Cleared before the call, so a callback that registers another one does not have it wiped.
    m_target = nullptr;
    m_callback = nullptr;
    (target->*callback)(value);
}
