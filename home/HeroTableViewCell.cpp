#include "home/HeroTableViewCell.h"

#include "home/CGameItemCard.h"
#include "home/HomeCardDelegate.h"
#include "home/MoveDelegate.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {
constexpr float kMoveThreshold = 10;
constexpr float kFlyBackTime = 0.3f;
const CCSize kContentSize(150, 250);
}  // namespace

HeroTableViewCell* HeroTableViewCell::create(HomeCardDelegate* item, int index, const CCSize& size, bool showCount,
                                             bool build) {
    auto* cell = new HeroTableViewCell();
    cell->autorelease();
    cell->setIdx(unsigned(index));
    if (build) cell->setItem(item, size, index, showCount, 0, false, 0);
    return cell;
}

void HeroTableViewCell::setItem(HomeCardDelegate* item, const CCSize& size, int index, bool showCount,
                                int placeholderKind, bool, int) {
    removeChildByTag(kCardTag, true);
    removeChildByTag(kPlaceholderCardTag, true);
    m_card = nullptr;
    const float w = size.width;
    if (item && (item->getCardId() || item->getStaticId() || (placeholderKind != 0 && placeholderKind != 1))) {
        m_placeholderLook = false;
        m_card = CGameItemCard::create(item, false, 0, showCount);
        if (m_card) {
            m_card->setAnchorPoint(CCPointZero);
            m_card->setPosition(ccp(w - 75, 115));
            addChild(m_card, 0, kCardTag);
        }
    } else if (item) {
        m_placeholderLook = true;
        if (CCSprite* slot = CCSprite::create("homeUI/h_hero_effect1.png")) {
            slot->setPosition(ccp(w - 75, 115));
            addChild(slot, 0, kCardTag);
        }
    }
    setContentSize(kContentSize);
    setUserData(item);
    setIdx(unsigned(index));
}

void HeroTableViewCell::setCardOpacity(int opacity) {
    if (!m_card) return;
    m_card->setCascadeOpacityEnabled(true);
    m_card->setOpacity(GLubyte(opacity));
}

void HeroTableViewCell::setCardContentVisible(bool visible) {
    if (m_card) m_card->setVisible(visible);
}

void HeroTableViewCell::registerWithDispatcher() {
    if (m_registered) return;
    CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, m_touchPriority, true);
    m_registered = true;
}

void HeroTableViewCell::setTouchEnabled(bool enabled) {
    if (m_touchEnabled == enabled) return;
    m_touchEnabled = enabled;
    if (!isRunning()) return;
    if (enabled) {
        registerWithDispatcher();
    } else if (m_registered) {
        CCDirector::sharedDirector()->getTouchDispatcher()->removeDelegate(this);
        m_registered = false;
    }
}

void HeroTableViewCell::setTouchPriority(int priority) {
    m_touchPriority = priority;
    if (m_touchEnabled && m_registered) {
        CCDirector::sharedDirector()->getTouchDispatcher()->removeDelegate(this);
        m_registered = false;
        registerWithDispatcher();
    }
}

void HeroTableViewCell::onEnter() {
    CCTableViewCell::onEnter();
    if (m_touchEnabled) registerWithDispatcher();
}

void HeroTableViewCell::onExit() {
    if (m_registered) CCDirector::sharedDirector()->getTouchDispatcher()->removeDelegate(this);
    m_registered = false;
    CCTableViewCell::onExit();
}

bool HeroTableViewCell::ccTouchBegan(CCTouch* touch, CCEvent*) {
    if (!moveDelegate || m_moving) return false;
    const CCPoint local = convertTouchToNodeSpace(touch);
    const CCSize size = getContentSize();
    if (!CCRect(0, 0, size.width, size.height).containsPoint(local)) return false;
    m_moving = false;
    CCNode* parent = getParent();
    m_homePosition = parent ? parent->convertToWorldSpace(getPosition()) : getPosition();
    m_touchStart = local;
    return true;
}

void HeroTableViewCell::ccTouchMoved(CCTouch* touch, CCEvent*) {
    if (tapOnly || !moveDelegate) return;
    const CCPoint location = touch->getLocation();
    if (!m_moving) {
        if (ccpDistance(convertTouchToNodeSpace(touch), m_touchStart) <= kMoveThreshold) return;
        if (!moveDelegate->shouldStartMove(this, location)) return;
        m_moving = true;
        moveDelegate->onCardMoveEnded(this, location, true);
        int z = 0;
        if (CCNode* layer = moveDelegate->getDragLayer(&z)) {
            m_homeParent = getParent();
            m_homeZ = getZOrder();
            const CCPoint world = m_homeParent ? m_homeParent->convertToWorldSpace(getPosition()) : getPosition();
            retain();
            removeFromParentAndCleanup(false);
            layer->addChild(this, z);
            setPosition(layer->convertToNodeSpace(world));
            release();
            setTouchEnabled(true);
        }
        return;
    }
    setPosition(ccpAdd(getPosition(), touch->getDelta()));
    moveDelegate->moved(this, location);
}

void HeroTableViewCell::ccTouchEnded(CCTouch* touch, CCEvent*) {
    if (!moveDelegate) return;
    const CCPoint location = touch->getLocation();
    if (tapOnly) {
        const CCSize size = getContentSize();
        if (CCRect(0, 0, size.width, size.height).containsPoint(convertTouchToNodeSpace(touch)))
            moveDelegate->onCardTapped(this);
        return;
    }
    if (!m_moving) {
        moveDelegate->onCardTapped(this);
        return;
    }
    if (moveDelegate->onCardMoveEnded(this, location, false)) {
        m_moving = false;
        return;
    }
    CCNode* parent = getParent();
    const CCPoint home = parent ? parent->convertToNodeSpace(m_homePosition) : m_homePosition;
    runAction(CCSequence::create(CCMoveTo::create(kFlyBackTime, home),
                                 CCCallFuncN::create(this, callfuncN_selector(HeroTableViewCell::flownBack)), nullptr));
}

void HeroTableViewCell::flownBack(CCNode*) {
    m_moving = false;
    int z = 0;
    if (moveDelegate && moveDelegate->getDragLayer(&z) && m_homeParent) {
        retain();
        removeFromParentAndCleanup(false);
        m_homeParent->addChild(this, m_homeZ);
        setPosition(m_homeParent->convertToNodeSpace(m_homePosition));
        release();
        setTouchEnabled(true);
    }
    if (moveDelegate) moveDelegate->moveReturned();
}

void HeroTableViewCell::ccTouchCancelled(CCTouch*, CCEvent*) {
    CCNode* parent = getParent();
    setPosition(parent ? parent->convertToNodeSpace(m_homePosition) : m_homePosition);
    m_moving = false;
}
