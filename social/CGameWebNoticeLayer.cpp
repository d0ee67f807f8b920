#include "social/CGameWebNoticeLayer.h"

USING_NS_CC;

CGameWebNoticeLayer* CGameWebNoticeLayer::create(const char* address, int touchPriority) {
    CGameWebNoticeLayer* layer = new CGameWebNoticeLayer();
    if (layer->initWithAddress(address, touchPriority)) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool CGameWebNoticeLayer::initWithAddress(const char* address, int touchPriority) {
    if (!CCLayer::init() || !address) return false;
    m_address = address;
    m_touchPriority = touchPriority;
    return true;
}
