#include "economy/CGameEventTaskLayer.h"

USING_NS_CC;

CGameEventTaskLayer* CGameEventTaskLayer::create(int tabCount, int tab, CCDictionary* data, int mode,
                                                 int touchPriority) {
    CGameEventTaskLayer* layer = new CGameEventTaskLayer();
    if (layer->initWith(tabCount, tab, data, mode, touchPriority)) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

namespace {
void (*s_goneHook)(CGameEventTaskLayer* layer) = nullptr;
}  // namespace

void CGameEventTaskLayer::setGoneHook(void (*hook)(CGameEventTaskLayer* layer)) {
    s_goneHook = hook;
}

CGameEventTaskLayer::~CGameEventTaskLayer() {
    CC_SAFE_RELEASE(m_data);
    if (s_goneHook) s_goneHook(this);
}

bool CGameEventTaskLayer::initWith(int tabCount, int tab, CCDictionary* data, int mode, int touchPriority) {
    if (!CCLayer::init()) return false;
    m_tabCount = tabCount;
    m_tab = tab;
    m_mode = mode;
    m_touchPriority = touchPriority;
    m_data = data;
    CC_SAFE_RETAIN(m_data);
    return true;
}

void CGameEventTaskLayer::onImageDownloaded(int, const char* path) {
    CCSprite* image = path ? CCSprite::create(path) : nullptr;
    if (!image) return;
    if (m_image) m_image->removeFromParentAndCleanup(true);
    CCSize win = CCDirector::sharedDirector()->getWinSize();
    image->setPosition(ccp(win.width / 2, win.height / 2));
    addChild(image, 1);
    m_image = image;
}
