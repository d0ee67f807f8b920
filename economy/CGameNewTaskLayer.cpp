#include "economy/CGameNewTaskLayer.h"

USING_NS_CC;

CGameNewTaskLayer* CGameNewTaskLayer::create(int tabCount, int tab, CCDictionary* data, int touchPriority) {
    CGameNewTaskLayer* layer = new CGameNewTaskLayer();
    if (layer->initWith(tabCount, tab, data, touchPriority)) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

CGameNewTaskLayer::~CGameNewTaskLayer() {
    CC_SAFE_RELEASE(m_data);
}

bool CGameNewTaskLayer::initWith(int tabCount, int tab, CCDictionary* data, int touchPriority) {
    if (!CCLayer::init()) return false;
    m_tabCount = tabCount;
    m_tab = tab;
    m_touchPriority = touchPriority;
    m_data = data;
    CC_SAFE_RETAIN(m_data);
    return true;
}

void CGameNewTaskLayer::setCloseCallback(CCObject* target, SEL_CallFunc callback) {
    m_closeTarget = target;
    m_closeCallback = callback;
}

void CGameNewTaskLayer::close(CCObject*) {
    retain();
    if (m_closeTarget && m_closeCallback) (m_closeTarget->*m_closeCallback)();
    removeFromParentAndCleanup(true);
    release();
}
