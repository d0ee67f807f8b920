#include "social/CGameChatRoomLayer.h"

USING_NS_CC;

CGameChatRoomLayer* CGameChatRoomLayer::create(int touchPriority, float width, float height) {
    auto* layer = new CGameChatRoomLayer();
    if (!layer->initWithSize(touchPriority, width, height)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool CGameChatRoomLayer::initWithSize(int touchPriority, float width, float height) {
    if (!CCLayer::init()) return false;
    ignoreAnchorPointForPosition(false);
    m_touchPriority = touchPriority;
    setContentSize(CCSizeMake(width, height));
    return true;
}

void CGameChatRoomLayer::resetClosed(int flag) {
    if (flag != 0) return;
    stopAllActions();
    setPositionX(-getContentSize().width);
    m_open = false;
    m_moving = false;
}

void CGameChatRoomLayer::toggleOpen() {
    if (m_moving) return;
    m_moving = true;
    m_open = !m_open;
    float x = m_open ? getContentSize().width * getAnchorPoint().x : -getContentSize().width;
    runAction(CCSequence::create(CCMoveTo::create(kSlideSeconds, ccp(x, getPositionY())),
                                 CCCallFunc::create(this, callfunc_selector(CGameChatRoomLayer::onSlideDone)),
                                 nullptr));
}

void CGameChatRoomLayer::onSlideDone() {
    m_moving = false;
}
