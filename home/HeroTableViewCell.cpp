/*
 * Builds the visible content of a card cell and turns the touches on it into taps and drags
 * reported to a move delegate. setItem replaces the children and leaves m_card on the current
 * card, which the state, opacity and visibility setters act on. A touch runs through ccTouchBegan,
 * ccTouchMoved and ccTouchEnded, where m_moving tells a drag from a tap. A refused drop goes
 * through flyHome to returnHome, and m_moving stays true until then. Where the cell came from is
 * kept in m_homeParent, m_homeZOrder and the world point m_homePosition, so it can change parent
 * during the drag.
 */
#include "home/HeroTableViewCell.h"

#include "gamedata/text/TranslationDirector.h"
#include "home/CGameItemCard.h"
#include "home/CardLabels.h"
#include "home/MoveDelegate.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const CCSize kCellSize(150, 250);
// A touch further than this from where it began is a drag, not a tap.
constexpr float kDragDistance = 10;
constexpr float kFlyBackSeconds = 0.3f;

CCTouchDispatcher* dispatcher() {
    return CCDirector::sharedDirector()->getTouchDispatcher();
}

CCSet* touchSet(CCTouch* touch) {
    CCSet* set = CCSet::create();
    set->addObject(touch);
    return set;
}

}  // namespace

HeroTableViewCell* HeroTableViewCell::create(HomeCardDelegate* item, int index, const CCSize& size, bool showCount,
                                             bool build) {
    auto* cell = new HeroTableViewCell();
    if (!cell->init()) {
        delete cell;
        return nullptr;
    }
    cell->autorelease();
    // Without build the cell has no item, index or content size of its own until the caller runs
    // setItem.
    if (build) cell->setItem(item, size, index, showCount, 0, false, 0);
    return cell;
}

void HeroTableViewCell::placeCard(HomeCardDelegate* item, float x, bool showCount, int tag) {
    CGameItemCard* card = CGameItemCard::create(item, false, 0, showCount);
    if (!card) return;
    card->setAnchorPoint(CCPointZero);
    card->setPosition(ccp(x, 115));
    addChild(card, 1, tag);
    // Reached only when the card was created; otherwise m_card keeps the null that setItem gave
    // it, which the setters check for.
    m_card = card;
}

void HeroTableViewCell::setItem(HomeCardDelegate* item, const CCSize& size, int index, bool showCount,
                                int placeholderKind, bool locked, int unlockLevel) {
    // Card and slot sprite share kCardTag, so these two removals clear whichever look an earlier
    // call left and a reused cell doesn't stack them.
    removeChildByTag(kCardTag, true);
    removeChildByTag(kPlaceholderCardTag, true);
    m_card = nullptr;
    const float w = size.width;
    if (item) {
        const bool heroZero = item->getCardId() == 0 && item->getStaticId() == 0;
        // A hero-0 item gets a slot look only for kinds 0 and 1; with another kind, such as 2, it
        // is drawn as an ordinary card.
        if (!heroZero || (placeholderKind != 0 && placeholderKind != kSecondRowSlot)) {
            m_placeholderLook = false;
            placeCard(item, w - 75, showCount, kCardTag);
        } else if (placeholderKind == 0) {
            m_placeholderLook = true;
            CCSprite* slot = CCSprite::create("homeUI/h_hero_effect1.png");
            // The sprite is anchored at its middle, so a width of 150 puts it at x = 75, the
            // centre of the cell.
            slot->setPosition(ccp(w - 75, 115));
            addChild(slot, 0, kCardTag);
        } else {
            CCSprite* slot = nullptr;
            if (locked) {
                m_placeholderLook = true;
                slot = CCSprite::create("homeUI/h_hero_effect1.png");
                slot->setPosition(ccp(w - 60, 115));
                const CCSize& s = slot->getContentSize();
                // The stage name is looked up by level: unlockLevel 7 reads the text
                // "MapScene.Levels.Name7".
                const std::string stage = TranslationDirector::getText(
                    CCString::createWithFormat("MapScene.Levels.Name%d", unlockLevel)->getCString());
                CCLabelTTF* name = cardui::plain(std::string("【") + stage + "】", "text.font", 20);
                name->setPosition(ccp(s.width / 2, 120));
                slot->addChild(name);
                // Height 0 leaves the label free to grow downwards in lines, while the width keeps
                // the text 15 short of the sprite's.
                CCLabelTTF* lock = CCLabelTTF::create(TranslationDirector::getText("home.group.lock"),
                                                      cardui::font("text.font"), 20,
                                                      CCSizeMake(s.width - 15, 0), kCCTextAlignmentCenter);
                lock->setPosition(ccp(s.width / 2, 80));
                slot->addChild(lock);
            } else {
                m_placeholderLook = false;
                slot = CCSprite::create("homeUI/h_hero_effect.png");
                slot->setPosition(ccp(w - 75, 115));
                CCSprite* border = CCSprite::create("homeUI/h_hero_border.png");
                border->setPosition(ccp(slot->getContentSize().width / 2, slot->getContentSize().height / 2));
                slot->addChild(border, -1);
            }
            addChild(slot, 0, kCardTag);
            // The slot's own card lies behind its look and takes no touch.
            placeCard(item, w - 75, showCount, kPlaceholderCardTag);
            if (m_card) m_card->setTouchEnabled(false);
        }
    }
    // The size is fixed whatever was passed in; the argument's width only shifts the contents. The
    // hit tests of the touch methods use this size.
    setContentSize(kCellSize);
    // The pointer is stored without a retain, so the item must outlive its use here. It has to go
    // in as a HomeCardDelegate pointer because getItem casts it straight back to that type.
    setUserData(item);
    setIdx(unsigned(index));
}

void HeroTableViewCell::setCardState(int state) {
    if (m_card) m_card->setDragState(state);
}

void HeroTableViewCell::setCardOpacity(int opacity) {
    if (!m_card) return;
    // Cascading makes the card's children fade along with it. The cast keeps only the low byte, so
    // opacity must lie in 0 to 255; 256 would become 0.
    m_card->setCascadeOpacityEnabled(true);
    m_card->setOpacity(GLubyte(opacity));
}

void HeroTableViewCell::setCardContentVisible(bool visible) {
    if (m_card) m_card->setContentVisible(visible);
}

void HeroTableViewCell::setTouchEnabled(bool enabled) {
    if (enabled == m_touchEnabled) return;
    m_touchEnabled = enabled;
    // Off stage only the flag changes; onEnter registers the cell later if the flag is set.
    if (!isRunning()) return;
    if (enabled) registerWithTouchDispatcher();
    else dispatcher()->removeDelegate(this);
}

void HeroTableViewCell::setTouchPriority(int priority) {
    if (priority == m_touchPriority) return;
    m_touchPriority = priority;
    if (m_touchEnabled && isRunning()) {
        // The dispatcher took the old priority at registration, so the cell has to register again
        // for the new one to count.
        dispatcher()->removeDelegate(this);
        registerWithTouchDispatcher();
    }
}

void HeroTableViewCell::registerWithTouchDispatcher() {
    dispatcher()->addTargetedDelegate(this, m_touchPriority, true);
}

void HeroTableViewCell::onEnter() {
    CCTableViewCell::onEnter();
    if (m_touchEnabled && !m_keepHandler) registerWithTouchDispatcher();
}

void HeroTableViewCell::onExit() {
    if (m_touchEnabled && !m_keepHandler) dispatcher()->removeDelegate(this);
    CCTableViewCell::onExit();
}

HeroTableViewCell::~HeroTableViewCell() {
    CC_SAFE_RELEASE(m_homeParent);
}

void HeroTableViewCell::setHomeParent(CCNode* parent) {
    // Retaining before releasing keeps the node alive when the same parent is set again.
    CC_SAFE_RETAIN(parent);
    CC_SAFE_RELEASE(m_homeParent);
    m_homeParent = parent;
}

// The world position is read before the removal, while the old parent can still convert it. The
// extra retain keeps the cell alive between parents, and m_keepHandler stops onExit and onEnter
// from dropping and renewing the touch registration in mid-drag. Removing without cleanup also
// keeps running actions, which matters when returnHome calls this from inside one.
void HeroTableViewCell::reparent(CCNode* parent, int z) {
    const CCPoint world = getParent() ? getParent()->convertToWorldSpace(getPosition()) : getPosition();
    retain();
    m_keepHandler = true;
    removeFromParentAndCleanup(false);
    parent->addChild(this, z);
    m_keepHandler = false;
    setPosition(parent->convertToNodeSpace(world));
    setTouchEnabled(true);
    release();
}

bool HeroTableViewCell::ccTouchBegan(CCTouch* touch, CCEvent*) {
    // Without a delegate the touch is left to others, such as the table. m_moving also refuses a
    // new touch while the cell is still flying home.
    if (!moveDelegate || m_moving) return false;
    const CCPoint local = convertToNodeSpace(touch->getLocation());
    if (CCRect(0, 0, getContentSize().width, getContentSize().height).containsPoint(local)) {
        m_moving = false;
        m_homePosition = getParent() ? getParent()->convertToWorldSpace(getPosition()) : getPosition();
        m_touchStart = local;
        return true;
    }
    // A touch beside the card goes where the card's owner sends it (the home area behind an
    // operate panel), to its end.
    CCStandardTouchDelegate* target = moveDelegate->outsideTouchTarget(this, touch);
    if (!target) return false;
    m_redirectTarget = target;
    target->ccTouchesBegan(touchSet(touch), nullptr);
    // Claiming the touch brings its later moves and its end to this cell, which passes them on to
    // m_redirectTarget.
    return true;
}

void HeroTableViewCell::ccTouchMoved(CCTouch* touch, CCEvent*) {
    if (m_redirectTarget) {
        m_redirectTarget->ccTouchesMoved(touchSet(touch), nullptr);
        return;
    }
    if (tapOnly || !moveDelegate) return;
    const CCPoint location = touch->getLocation();
    if (!m_moving) {
        // The cell hasn't moved yet, so its own space is a steady reference. From (40, 60) to (46,
        // 68) is exactly 10 and still a tap; (47, 68) is about 10.6 and may start a drag.
        if (convertToNodeSpace(location).getDistance(m_touchStart) <= kDragDistance) return;
        // After a refusal m_moving stays false, so the delegate is asked again on the next move,
        // and a release counts as a tap.
        if (!moveDelegate->shouldStartMove(this, location)) return;
        m_moving = true;
        // The true marks the start of the drag; ccTouchEnded calls the same method with false for
        // the drop.
        moveDelegate->onCardMoveEnded(this, location, true);
        int z = 0;
        if (CCNode* layer = moveDelegate->getDragLayer(&z)) {
            // Parent and z order must be saved before reparent changes them. Without a drag layer
            // the cell stays under its parent and m_homeParent stays null.
            setHomeParent(getParent());
            m_homeZOrder = getZOrder();
            reparent(layer, z);
        }
        return;
    }
    if (getParent()) {
        // Both points are converted to the parent's space so that a scaled parent still gives the
        // right step. Adding the difference keeps the finger's grip point instead of jumping the
        // cell to the finger.
        const CCPoint delta = getParent()->convertToNodeSpace(location) -
                              getParent()->convertToNodeSpace(touch->getPreviousLocation());
        setPosition(getPosition() + delta);
    }
    moveDelegate->moved(this, location);
}

void HeroTableViewCell::ccTouchEnded(CCTouch* touch, CCEvent*) {
    if (m_redirectTarget) {
        CCStandardTouchDelegate* target = m_redirectTarget;
        // Cleared before the call, so the cell is already out of redirect mode while the target
        // handles the end.
        m_redirectTarget = nullptr;
        target->ccTouchesEnded(touchSet(touch), nullptr);
        return;
    }
    if (!moveDelegate) return;
    if (tapOnly) {
        const CCPoint local = convertToNodeSpace(touch->getLocation());
        if (CCRect(0, 0, getContentSize().width, getContentSize().height).containsPoint(local))
            moveDelegate->onCardTapped(this);
        return;
    }
    if (!m_moving) {
        moveDelegate->onCardTapped(this);
        return;
    }
    // True means the delegate accepted the drop, and the cell stays where the delegate left it.
    // The cell's members are written afterwards, so it must still exist when the call returns.
    if (moveDelegate->onCardMoveEnded(this, touch->getLocation(), false)) {
        m_moving = false;
        setHomeParent(nullptr);
        return;
    }
    flyHome();
}

void HeroTableViewCell::ccTouchCancelled(CCTouch*, CCEvent*) {
    m_redirectTarget = nullptr;
    if (getParent()) setPosition(getParent()->convertToNodeSpace(m_homePosition));
    m_moving = false;
}

void HeroTableViewCell::flyHome() {
    // The saved point is in world space, while the move action works in the space of the current
    // parent, often the drag layer.
    const CCPoint target = getParent() ? getParent()->convertToNodeSpace(m_homePosition) : m_homePosition;
    runAction(CCSequence::create(CCMoveTo::create(kFlyBackSeconds, target),
                                 CCCallFunc::create(this, callfunc_selector(HeroTableViewCell::returnHome)), nullptr));
}

void HeroTableViewCell::returnHome() {
    m_moving = false;
    // The delegate may have gone with its screen while the cell flew.
    MoveDelegate* delegate = moveDelegate;
    if (!delegate) return;
    int z = 0;
    // Only a cell that was lifted to a drag layer has a saved parent to go back to. The position
    // is set again from the world point, since home may have moved during the flight.
    if (delegate->getDragLayer(&z) && m_homeParent) {
        CCNode* home = m_homeParent;
        reparent(home, m_homeZOrder);
        setPosition(home->convertToNodeSpace(m_homePosition));
    }
    setHomeParent(nullptr);
    // Reported last, when the cell is back in place and no longer counts as moving.
    delegate->moveReturned();
}
