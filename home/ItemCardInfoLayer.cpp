#include "home/ItemCardInfoLayer.h"

#include "home/CGameItemCard.h"

using namespace cocos2d;

namespace {
const int kHeroCardType = 15;
}

ItemCardInfoLayer* ItemCardInfoLayer::createForBattleHero(const HeroBattleInfo& record,
                                                          const CCPoint& worldPosition, int touchPriority) {
    auto* layer = new ItemCardInfoLayer();
    if (!layer->initForBattleHero(record, worldPosition, touchPriority)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

ItemCardInfoLayer* ItemCardInfoLayer::create(HomeCardDelegate* item, const CCPoint& worldPosition,
                                             int touchPriority) {
    auto* layer = new ItemCardInfoLayer();
    if (!item || !layer->CCLayer::init()) {
        delete layer;
        return nullptr;
    }
    layer->m_openedFrom = worldPosition;
    layer->m_touchPriority = touchPriority;
    layer->m_card = CGameItemCard::create(item, true, touchPriority - 1, true);
    if (!layer->m_card) {
        delete layer;
        return nullptr;
    }
    CCSize visible = CCDirector::sharedDirector()->getVisibleSize();
    layer->m_card->setPosition(ccp(visible.width / 2, visible.height / 2));
    layer->addChild(layer->m_card);
    layer->autorelease();
    return layer;
}

ItemCardInfoLayer* ItemCardInfoLayer::create(HomeCardDelegate* item, const CCPoint& worldPosition, int touchPriority,
                                             const char*, CCObject*, SEL_MenuHandler, const char*, CCObject*,
                                             SEL_MenuHandler, bool) {
    return create(item, worldPosition, touchPriority);
}

void ItemCardInfoLayer::setCloseCallback(CCObject* target, SEL_CallFunc selector) {
    if (!target || !selector) return;
    m_closeTarget = target;
    m_closeSelector = selector;
}

void ItemCardInfoLayer::close() {
    CCObject* target = m_closeTarget;
    SEL_CallFunc selector = m_closeSelector;
    m_closeTarget = nullptr;
    m_closeSelector = nullptr;
    retain();
    removeFromParentAndCleanup(true);
    if (target && selector) (target->*selector)();
    release();
}

HomeCardDelegate* ItemCardInfoLayer::getItem() const {
    return m_card ? m_card->getItem() : nullptr;
}

bool ItemCardInfoLayer::initForBattleHero(const HeroBattleInfo& record, const CCPoint& worldPosition,
                                          int touchPriority) {
    if (!CCLayer::init()) return false;
    m_openedFrom = worldPosition;
    m_touchPriority = touchPriority;
    m_card =
        CGameItemCard::createByType(kHeroCardType, record.heroId, 1, true, record.level, record.skill.level);
    if (!m_card) return false;
    m_card->setSkillInfo(record.skill);
    CCSize visible = CCDirector::sharedDirector()->getVisibleSize();
    m_card->setPosition(ccp(visible.width / 2, visible.height / 2));
    addChild(m_card);
    return true;
}

void ItemCardInfoLayer::onEnter() {
    CCLayer::onEnter();
    CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, m_touchPriority, true);
}

void ItemCardInfoLayer::onExit() {
    CCDirector::sharedDirector()->getTouchDispatcher()->removeDelegate(this);
    CCLayer::onExit();
}

bool ItemCardInfoLayer::ccTouchBegan(CCTouch*, CCEvent*) {
    return true;  // the popup holds every touch below it while it is open
}

void ItemCardInfoLayer::ccTouchEnded(CCTouch*, CCEvent*) {
    close();
}
