/*
 * Moves cards between the list panel and the places of an operate panel. On the way up, dropped
 * asks the subclass for a place through acceptDrop, or for a card to give way through
 * takeMachineItem, then flies the card there, and onDropFinished hangs it on the target and
 * reports it with setHeldItem. On the way back, onCardMoveEnded either inserts the card into the
 * list or trades it for a listed one. From the start of a drop's flight to its end m_busy is set
 * and touches are blocked. The list is reached through getListLayer, which may give null.
 */
#include "home/HomeOperateLayer.h"

#include "home/Gem.h"
#include "home/HeroTableViewCell.h"
#include "home/HomeLayer.h"
#include "home/HomeScene.h"
#include "home/ItemCardInfoLayer.h"
#include "home/MaterialLayer.h"
#include "player/FTUEManager.h"
#include "services/Services.h"
#include "ui/NewTableView.h"

USING_NS_CC;
USING_NS_CC_EXT;

// Shared by all operate panels: false while a card's detail popup is open, so that a second tap
// cannot open another. Each path that ends or fails to open a popup has to set it back to true.
bool homePopupFree = true;

namespace {

// Cells laid over the list for a drop or a swap carry the card's own size.
const CCSize kCardCellSize(150, 250);
constexpr int kPopupPriority = -166;

// A node's position is in its parent's space, so the parent does the conversion; a node without a
// parent gives its position unchanged.
CCPoint worldPosition(CCNode* node) {
    CCNode* parent = node->getParent();
    return parent ? parent->convertToWorldSpace(node->getPosition()) : node->getPosition();
}

HeroTableViewCell* newCardCell(HomeCardDelegate* item, int index) {
    return HeroTableViewCell::create(item, index, kCardCellSize, true, true);
}

}  // namespace

HomeOperateLayer::HomeOperateLayer() = default;

// A null node or one of another class gives null, as dynamic_cast passes null through.
HomeCardDelegate* HomeOperateLayer::itemOfNode(CCNode* node) {
    auto* cell = dynamic_cast<HeroTableViewCell*>(node);
    return cell ? cell->getItem() : nullptr;
}

NewTableView* HomeOperateLayer::listTable() {
    MaterialLayer* list = getListLayer();
    return list ? list->getTable() : nullptr;
}

CCArray* HomeOperateLayer::listItems() {
    MaterialLayer* list = getListLayer();
    return list ? list->getItems() : nullptr;
}

// Looks upwards from this panel, so it gives null until the panel has been added to a home area
// that lies on the screen.
MaterialLayer* HomeOperateLayer::homeListPanel() {
    CCNode* area = getParent();
    auto* screen = dynamic_cast<HomeScene*>(area ? area->getParent() : nullptr);
    return screen ? screen->getListPanel() : nullptr;
}

// Goes by the list panel's parent and not by this panel's own, so the answer depends on
// getListLayer alone.
CCNode* HomeOperateLayer::homeScreen() {
    MaterialLayer* list = getListLayer();
    return list ? list->getParent() : nullptr;
}

// There is room for one change: a second call before commitListChange replaces the first. The node
// is not retained and must live until the commit.
void HomeOperateLayer::setPendingChange(int kind, CCNode* node, int index) {
    m_pendingFlag = true;
    m_pendingKind = kind;
    m_pendingNode = node;
    m_pendingIndex = index;
}

void HomeOperateLayer::clearPendingChange() {
    m_pendingKind = kNoChange;
    m_pendingFlag = false;
    m_pendingNode = nullptr;
    m_pendingIndex = -1;
}

void HomeOperateLayer::commitListChange() {
    if (!m_pendingFlag) return;
    NewTableView* table = listTable();
    int kind = m_pendingKind;
    // A change whose node left (a card given back by the panel) only refreshes its cell.
    if ((kind == kInsertNode || kind == kMoveNodeToCell) && !m_pendingNode) kind = kUpdateCell;
    // Without a table the change is dropped, yet the record is still cleared below, so it cannot
    // be applied later to another table.
    if (table) {
        switch (kind) {
            case kInsertNode:
                table->insertNodeAtIndex(m_pendingNode, m_pendingIndex, nullptr, nullptr);
                break;
            case kMoveNodeToCell:
                table->moveNodeToCell(m_pendingNode, m_pendingIndex, nullptr, nullptr);
                break;
            case kRemoveCell:
                table->removeCellAtIndex(m_pendingIndex, nullptr, nullptr);
                break;
            case kUpdateCell:
                if (m_pendingIndex >= 0) table->updateCellAtIndex(m_pendingIndex);
                break;
            default:
                break;
        }
    }
    clearPendingChange();
}

void HomeOperateLayer::refreshBagCounters(bool cardsFirst) {
    if (auto* screen = dynamic_cast<HomeScene*>(homeScreen())) screen->updateBagCounters(cardsFirst);
}

bool HomeOperateLayer::shouldStartDrag(NewTableView*, CCTableViewCell*, const CCPoint&) {
    return true;
}

void HomeOperateLayer::dragMoved(NewTableView*, CCNode*, const CCPoint&) {}

// Returns false when the card finds no place, before anything is blocked or started; useItem
// relies on this to remove its card.
bool HomeOperateLayer::dropped(NewTableView*, CCNode* node, const CCPoint& point) {
    if (!node || point.y < kListTop) return false;
    HomeCardDelegate* item = itemOfNode(node);
    auto* cell = dynamic_cast<CCTableViewCell*>(node);
    const int index = cell ? int(cell->getIdx()) : -1;
    CCPoint position = CCPointZero;
    CCNode* target = acceptDrop(node, item, index, point, &position);
    // A 0 in either coordinate counts as no position given, because the point starts as
    // CCPointZero. Such an answer is handled like a refused drop and goes on to the exchange.
    if (target && position.x != 0 && position.y != 0) {
        m_dropTarget = target;
        m_dropPosition = position;
    } else {
        // The dragged card lands where the card that leaves had landed.
        m_returningNode = takeMachineItem(node, item, index, point);
        if (!m_returningNode) return false;
        if (auto* returning = dynamic_cast<HeroTableViewCell*>(m_returningNode)) returning->setTouchEnabled(false);
        if (CCNode* card = m_returningNode->getChildByTag(kCardTag)) {
            // Without cascading, the fade would change the card node alone and leave its children
            // fully visible.
            if (auto* rgba = dynamic_cast<CCRGBAProtocol*>(card)) rgba->setCascadeOpacityEnabled(true);
            card->runAction(CCSequence::create(CCFadeOut::create(kFlyTime), CCRemoveSelf::create(), nullptr));
        }
        // With no node left, commitListChange turns an insert or a move into a refresh of the
        // cell.
        m_pendingNode = nullptr;
    }
    // Both locks are undone in onDropFinished, so an override of it has to call this class's
    // version or undo them itself.
    m_busy = true;
    Services::overlays().blockTouches();
    CCNode* parent = node->getParent();
    // m_dropPosition is in world coordinates, so acceptDrop has to fill in a world position. The
    // flight itself runs in the space of the node's present parent.
    const CCPoint to = parent ? parent->convertToNodeSpace(m_dropPosition) : m_dropPosition;
    node->runAction(CCSequence::create(CCMoveTo::create(kFlyTime, to),
                                       CCCallFuncN::create(this, callfuncN_selector(HomeOperateLayer::onDropMoveDone)),
                                       nullptr));
    // The list changes at once, while the card is still flying.
    commitListChange();
    return true;
}

void HomeOperateLayer::onDropMoveDone(CCNode* node) {
    onDropFinished(node);
}

void HomeOperateLayer::onDropFinished(CCNode* node) {
    m_busy = false;
    Services::overlays().unblockTouches();
    // Keeps the node alive between leaving its old parent and joining the target; the release
    // below pairs with it.
    node->retain();
    // No cleanup, because this call comes from an action sequence running on the node itself, and
    // cleanup would stop the node's actions.
    node->removeFromParentAndCleanup(false);
    if (m_dropTarget) {
        m_dropTarget->addChild(node);
        node->setPosition(m_dropTarget->convertToNodeSpace(m_dropPosition));
    }
    m_returningNode = nullptr;
    if (auto* cell = dynamic_cast<HeroTableViewCell*>(node)) {
        // From here on the lying card reports its moves and taps to this panel.
        cell->moveDelegate = this;
        cell->setTouchEnabled(true);
    }
    setHeldItem(node);
    node->release();
    // The slot is filled now, so its frame is hidden and the trail stops; onCardMoveEnded brings
    // both back.
    if (m_emptySlotEffect) {
        if (CCNode* holder = m_emptySlotEffect->getParent()) holder->setVisible(false);
        m_emptySlotEffect->stopSystem();
    }
}

// Plays a drop without a drag: a new card cell is laid over the list's cell and handed to dropped
// as if the player had let go of it.
void HomeOperateLayer::useItem(CCTableViewCell* cell, int index) {
    HomeCardDelegate* item = itemOfNode(cell);
    CCNode* screen = homeScreen();
    NewTableView* table = listTable();
    if (!item || !screen) return;
    HeroTableViewCell* card = newCardCell(item, index);
    if (!card) return;
    screen->addChild(card, 100);
    if (table) {
        if (CCTableViewCell* shown = table->cellAtIndex(index))
            card->setPosition(screen->convertToNodeSpace(worldPosition(shown)));
    }
    // The height 500 lies above kListTop (250), so the card is not turned away as a drop on the
    // list.
    if (!dropped(table, card, ccp(0, 500))) card->removeFromParentAndCleanup(true);
}

bool HomeOperateLayer::canTouch() {
    return !m_busy && !m_openMessageBox;
}

bool HomeOperateLayer::isStackItem(HomeCardDelegate*) {
    return true;
}

CCStandardTouchDelegate* HomeOperateLayer::outsideTouchTarget(CCNode* node, CCTouch* touch) {
    // Only a node lying directly on an operate panel qualifies; one inside a deeper container gets
    // null.
    if (!node || !touch || !dynamic_cast<HomeOperateLayer*>(node->getParent())) return nullptr;
    if (!FTUEManager::isActionAllowed(1, "kFTUE_Intro_Produce_Move_Drag")) return nullptr;
    if (touch->getLocation().y < kListTop || ownsTouchBeside(touch, node)) return nullptr;
    MaterialLayer* list = getListLayer();
    return list ? list->getHomeLayer() : nullptr;
}

bool HomeOperateLayer::shouldStartMove(CCNode* node, const CCPoint&) {
    if (!FTUEManager::isActionAllowed(1, "kFTUEMAX")) return false;
    if (dynamic_cast<Gem*>(itemOfNode(node))) {
        if (CCNode* card = node->getChildByTag(kCardTag)) card->setScale(1);
    }
    // Remembered in world coordinates, as a card swapped in from the list flies to this place.
    m_moveStartPosition = worldPosition(node);
    return true;
}

void HomeOperateLayer::moved(CCNode* node, const CCPoint& point) {
    NewTableView* table = listTable();
    if (!table) return;
    m_listIndex = std::max(0, table->highlightCellAtPoint(node, point));
}

// Ends a move of a lying card. Without canSwap the card returns to the list and the panel lets go
// of it; with canSwap it trades places with the listed card under it. Wherever this returns false,
// the list's items are unchanged.
bool HomeOperateLayer::onCardMoveEnded(CCNode* node, const CCPoint&, bool isStart) {
    if (isStart) return true;
    if (m_emptySlotEffect) {
        if (CCNode* holder = m_emptySlotEffect->getParent()) holder->setVisible(true);
        m_emptySlotEffect->resetSystem();
    }
    if (!FTUEManager::isActionAllowed(1, "kFTUEMAX")) return false;
    NewTableView* table = listTable();
    CCArray* items = listItems();
    if (!table || !items) return false;
    m_listIndex = table->indexAtPoint(worldPosition(node));
    // An empty list takes a card back as its first; only a swap needs a card to swap with.
    if (m_listIndex == -1 && (canSwap() || items->count() > 0)) return false;
    m_listIndex = std::max(m_listIndex, 0);
    HomeCardDelegate* item = itemOfNode(node);
    if (!canSwap()) {
        // Back into the list: onto its own cell when the list still holds it.
        if (item && items->containsObject(item)) {
            auto* cell = dynamic_cast<CCTableViewCell*>(node);
            // The item never left the array, so only the node has to travel, to the cell it came
            // from and not to the one under it.
            setPendingChange(kMoveNodeToCell, node, cell ? int(cell->getIdx()) : 0);
        } else {
            // Inserting past the end is not allowed, so the index is cut to the count: index 5
            // with 3 items inserts at 3.
            if (item) items->insertObject(item, std::min<unsigned>(unsigned(m_listIndex), items->count()));
            setPendingChange(kInsertNode, node, m_listIndex);
        }
        commitListChange();
        // The panel lets go of the card kFlyTime (0.25 s) later and not within this call.
        scheduleOnce(schedule_selector(HomeOperateLayer::releaseHeldAfterMove), kFlyTime);
        return true;
    }
    if (items->count() == 0) return false;
    CCTableViewCell* shown = table->cellAtIndex(unsigned(m_listIndex));
    HomeCardDelegate* other = shown ? itemOfNode(shown) : nullptr;
    CCNode* screen = homeScreen();
    if (other && screen) {
        // The listed item gets a new cell of its own, which flies from the list to where the
        // dragged card started.
        HeroTableViewCell* incoming = newCardCell(other, m_listIndex);
        screen->addChild(incoming, 1000);
        incoming->setPosition(screen->convertToNodeSpace(worldPosition(shown)));
        incoming->runAction(CCSequence::create(
            CCMoveTo::create(kFlyTime, screen->convertToNodeSpace(m_moveStartPosition)),
            CCCallFuncN::create(this, callfuncN_selector(HomeOperateLayer::onSwapCardArrived)), nullptr));
    }
    if (item && unsigned(m_listIndex) < items->count()) {
        // Replaces the entry in two steps: with A, B, C, index 1 and item X the array becomes A,
        // X, B, C and then A, X, C. The old entry has moved down by one, hence the + 1.
        items->insertObject(item, unsigned(m_listIndex));
        items->removeObjectAtIndex(unsigned(m_listIndex) + 1);
    }
    table->moveNodeToCell(node, m_listIndex, nullptr, nullptr);
    return true;
}

// Unlike onDropFinished this does not change the node's parent: the card is still a child of the
// home screen when setHeldItem receives it.
void HomeOperateLayer::onSwapCardArrived(CCNode* node) {
    if (auto* cell = dynamic_cast<HeroTableViewCell*>(node)) {
        cell->moveDelegate = this;
        cell->setTouchEnabled(true);
    }
    setHeldItem(node);
}

void HomeOperateLayer::releaseHeldAfterMove(float) {
    setHeldItem(nullptr);
}

void HomeOperateLayer::onCardTapped(CCNode* node) {
    if (!homePopupFree || !FTUEManager::isActionAllowed(1, "kFTUEMAX")) return;
    HomeCardDelegate* item = itemOfNode(node);
    CCNode* screen = homeScreen();
    if (!item || !screen) return;
    homePopupFree = false;
    m_tappedCard = node;
    // Opening the details takes away the item's new mark, even if the popup then cannot be
    // created.
    item->setNew(false);
    const CCSize size = node->getContentSize();
    // The position is taken as the lower left corner: a 150 by 250 card at (100, 300) has its
    // centre at (175, 425).
    const CCPoint centre = ccpAdd(worldPosition(node), ccp(size.width / 2, size.height / 2));
    // A panel that does not let its card go passes an empty label and no target for the button.
    const bool takeOff = canTakeOff();
    m_openPopup = ItemCardInfoLayer::create(item, centre, kPopupPriority, takeOff ? "home.msg.cancel" : "",
                                            takeOff ? this : nullptr,
                                            takeOff ? menu_selector(HomeOperateLayer::onTakeOffPressed) : nullptr,
                                            "", nullptr, nullptr, false);
    if (!m_openPopup) {
        homePopupFree = true;
        return;
    }
    m_openPopup->setCloseCallback(this, callfunc_selector(HomeOperateLayer::onPopupClosed));
    screen->addChild(m_openPopup, 1000);
}

// Leaves the same state as onPopupClosed, so it does no harm if close() runs that callback too.
void HomeOperateLayer::closePopup() {
    if (!m_openPopup) return;
    m_openPopup->close();
    m_openPopup = nullptr;
    homePopupFree = true;
}

// Takes the card off by running the end of a move without a drag, so the rules of onCardMoveEnded
// apply here as well.
void HomeOperateLayer::onTakeOffPressed(CCObject*) {
    if (NewTableView* table = listTable(); table && m_tappedCard)
        m_listIndex = std::max(0, table->indexAtPoint(worldPosition(m_tappedCard)));
    if (m_tappedCard) onCardMoveEnded(m_tappedCard, CCPointZero, false);
    closePopup();
}

// Gives null without a parent or a border picture; without the particle file the frame simply has
// no trail. Only one trail is remembered, so a further call makes its own trail the one that is
// switched on and off.
CCSprite* HomeOperateLayer::addSlotFrame(CCNode* parent, const CCPoint& at, int z, int tag) {
    CCSprite* frame = CCSprite::create("homeUI/h_hero_border.png");
    if (!frame || !parent) return nullptr;
    frame->setPosition(at);
    parent->addChild(frame, z, tag);
    if (CCParticleSystemQuad* trail = CCParticleSystemQuad::create("homeUI/tuowei.plist")) {
        trail->setTexture(CCTextureCache::sharedTextureCache()->addImage("homeUI/h_hero_effect.png"));
        trail->setPosition(ccp(frame->getContentSize().width / 2, frame->getContentSize().height / 2));
        // The negative order draws the trail behind the frame. The frame owns it, and
        // m_emptySlotEffect is a plain pointer that is valid only as long as the frame lives.
        frame->addChild(trail, -1);
        m_emptySlotEffect = trail;
    }
    return frame;
}

void HomeOperateLayer::onPopupClosed() {
    m_openPopup = nullptr;
    homePopupFree = true;
}
