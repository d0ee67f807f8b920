#include "economy/CGameShowRewardMsgLayer.h"

USING_NS_CC;

CGameShowRewardMsgLayer* CGameShowRewardMsgLayer::create(CCArray* rewards, const CCPoint& point,
                                                         int touchPriority) {
    auto* layer = new CGameShowRewardMsgLayer();
    if (!layer->initWithRewards(rewards, point, touchPriority)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

CGameShowRewardMsgLayer::~CGameShowRewardMsgLayer() {
    CC_SAFE_RELEASE(m_rewards);
}

bool CGameShowRewardMsgLayer::initWithRewards(CCArray* rewards, const CCPoint& point, int touchPriority) {
    if (!CCLayer::init() || !rewards) return false;
    rewards->retain();
    m_rewards = rewards;
    m_point = point;
    m_priority = touchPriority;
    return true;
}

void CGameShowRewardMsgLayer::onEnter() {
    CCLayer::onEnter();
    CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, m_priority, true);
}

void CGameShowRewardMsgLayer::onExit() {
    CCDirector::sharedDirector()->getTouchDispatcher()->removeDelegate(this);
    CCLayer::onExit();
}

bool CGameShowRewardMsgLayer::ccTouchBegan(CCTouch*, CCEvent*) {
    return true;
}
