/*
 * Keeps the state of one talk and claims new touches while it is showing. startTalk overwrites the
 * whole state, callbacks included, and finishTalk takes it down again. The callback targets are
 * not retained, so their owners must outlive the talk.
 */
#include "app/CGameTalkingLayer.h"

#include "app/CGameSceneManager.h"

USING_NS_CC;

void CGameTalkingLayer::startTalk(const char* scriptKey, int slideFrame, CCObject* lineTarget,
                                  SEL_CallFunc lineSelector, CCObject* endTarget, SEL_CallFunc endSelector) {
    m_scriptKey = scriptKey ? scriptKey : "";
    m_slideFrame = slideFrame;
    m_lineTarget = lineTarget;
    m_lineSelector = lineSelector;
    m_endTarget = endTarget;
    m_endSelector = endSelector;
    m_showing = true;
}

void CGameTalkingLayer::finishTalk() {
    m_showing = false;
    CCDirector::sharedDirector()->getTouchDispatcher()->removeDelegate(this);
    CGameSceneManager::getInstance()->resetTalkingFlag();
    // The end callback is copied out and the fields are cleared first, so that a callback which
    // starts another talk does not have its new targets wiped afterwards.
    CCObject* target = m_endTarget;
    SEL_CallFunc selector = m_endSelector;
    m_endTarget = nullptr;
    m_endSelector = nullptr;
    m_lineTarget = nullptr;
    m_lineSelector = nullptr;
    if (target && selector) (target->*selector)();
}

bool CGameTalkingLayer::ccTouchBegan(CCTouch*, CCEvent*) {
    return m_showing;
}
