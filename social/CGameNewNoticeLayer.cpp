#include "social/CGameNewNoticeLayer.h"

#include "app/text/TranslationDirector.h"

USING_NS_CC;

CGameNewNoticeLayer* CGameNewNoticeLayer::create(CCArray* notices, int touchPriority) {
    CGameNewNoticeLayer* layer = new CGameNewNoticeLayer();
    if (layer->initWithNotices(notices, touchPriority)) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

CGameNewNoticeLayer::~CGameNewNoticeLayer() {
    CC_SAFE_RELEASE(m_notices);
}

bool CGameNewNoticeLayer::initWithNotices(CCArray* notices, int touchPriority) {
    if (!CCLayer::init()) return false;
    m_notices = notices ? notices : CCArray::create();
    m_notices->retain();
    m_touchPriority = touchPriority;
    return true;
}

void CGameNewNoticeLayer::setCloseCallback(CCObject* target, SEL_CallFunc callback, int value) {
    m_closeTarget = target;
    m_closeCallback = callback;
    m_closeValue = value;
}

CCNode* CGameNewNoticeLayer::getPageImage(int page) const {
    auto it = m_images.find(page);
    return it == m_images.end() ? nullptr : it->second;
}

void CGameNewNoticeLayer::showNoticeImage(int page, const char* path) {
    if (CCNode* old = getPageImage(page)) old->removeFromParentAndCleanup(true);
    CCNode* image = path ? CCSprite::create(path) : nullptr;
    if (!image)
        image = CCLabelTTF::create(TranslationDirector::getText("Notice.download.error"),
                                   TranslationDirector::getText("text.font"), 24);
    CCSize win = CCDirector::sharedDirector()->getWinSize();
    image->setPosition(ccp(win.width / 2, win.height / 2));
    addChild(image, 1);
    m_images[page] = image;
}

namespace {
void (*s_closedHook)() = nullptr;
}  // namespace

void CGameNewNoticeLayer::setClosedHook(void (*hook)()) {
    s_closedHook = hook;
}

void CGameNewNoticeLayer::close(CCObject*) {
    if (s_closedHook) s_closedHook();
    retain();
    if (m_closeTarget && m_closeCallback) (m_closeTarget->*m_closeCallback)();
    removeFromParentAndCleanup(true);
    release();
}
