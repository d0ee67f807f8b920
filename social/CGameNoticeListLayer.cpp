#include "social/CGameNoticeListLayer.h"

USING_NS_CC;

CGameNoticeListLayer* CGameNoticeListLayer::create(CCDictionary* notices, int touchPriority,
                                                   CCObject* closeTarget, SEL_CallFunc closeSelector) {
    auto* layer = new CGameNoticeListLayer();
    if (!layer->initWithNotices(notices, touchPriority, closeTarget, closeSelector)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

CGameNoticeListLayer::~CGameNoticeListLayer() {
    CC_SAFE_RELEASE(m_notices);
}

bool CGameNoticeListLayer::initWithNotices(CCDictionary* notices, int touchPriority, CCObject* closeTarget,
                                           SEL_CallFunc closeSelector) {
    if (!CCLayer::init() || !notices) return false;
    notices->retain();
    m_notices = notices;
    m_priority = touchPriority;
    m_closeTarget = closeTarget;
    m_closeSelector = closeSelector;
    return true;
}

CCArray* CGameNoticeListLayer::getNoticeInfo() const {
    return dynamic_cast<CCArray*>(m_notices->objectForKey("noticeInfo"));
}

void CGameNoticeListLayer::onEnter() {
    CCLayer::onEnter();
    CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, m_priority, true);
}

void CGameNoticeListLayer::onExit() {
    CCDirector::sharedDirector()->getTouchDispatcher()->removeDelegate(this);
    CCLayer::onExit();
}

bool CGameNoticeListLayer::ccTouchBegan(CCTouch*, CCEvent*) {
    return true;
}

void CGameNoticeListLayer::close() {
    CCObject* target = m_closeTarget;
    SEL_CallFunc selector = m_closeSelector;
    m_closeTarget = nullptr;
    m_closeSelector = nullptr;
    retain();  // the owner may let go of us in its callback
    removeFromParentAndCleanup(true);
    if (target && selector) (target->*selector)();
    release();
}
