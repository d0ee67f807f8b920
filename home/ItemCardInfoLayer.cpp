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
    removeFromParentAndCleanup(true);
}
