// Selling from the depot: the sell slot filled by dragging (whole items, or part of a stack), batch
// mode with its ticks and pre-selection, the two requests and their shared reply.
#include <algorithm>
#include <string>

#include "gamedata/ServerReply.h"
#include "gamedata/text/TranslationDirector.h"
#include "home/CGameItemCard.h"
#include "home/CardLabels.h"
#include "home/DepotRules.h"
#include "home/DepotScene.h"
#include "home/HeroTableViewCell.h"
#include "home/HomeCard.h"
#include "home/HomeData.h"
#include "home/HomeOperateLayer.h"
#include "home/ServerRecord.h"
#include "net/CGameSceneHttpManager.h"
#include "net/CGameTrackManager.h"
#include "player/CGamePlayerInfoManager.h"
#include "player/FTUEManager.h"
#include "services/Services.h"
#include "ui/CGameMsgboxLayer.h"
#include "ui/CGameNormalButton.h"
#include "ui/CGamePVPUnpackChooseButton.h"
#include "ui/ChooseNumLayer.h"
#include "ui/NewTableView.h"

// An entry for sale moves between the shown list, the sell slot and the batch selection, and the
// price and the sell button are worked out again after each change. A whole item leaves its list
// for the slot. From a stack a separate part is split off, and the slot node remembers the rest as
// its origin so that the part can rejoin it. Drops that need a question first leave the dragged
// node pending until the box answers. The server's reply is what finally takes sold entries out of
// the player's data; until then slot and selection stay filled.
USING_NS_CC;
USING_NS_CC_EXT;

namespace {

// In cocos2d-x a lower number is served first, so the slot's card gets a touch before the scene's
// -110 and after the chooser's -112.
constexpr int kSlotPriority = -111;
// The count chooser sits over the slot and the list.
constexpr int kBoxPriority = -112;
constexpr float kChooserButtonGap = 40;
constexpr int kCoinInflow = 13;
constexpr int kSellSystem = 14;
constexpr int kSelectedBgTag = 4;
constexpr int kCircleTag = 3;
// A stored true keeps the tip away. A missing key reads as false, so the tip appears until the
// player ticks its box.
const char* const kTipDefault = "EnableBatchSellTip";
const CCSize kCardSize(150, 210);

// Keeps a node alive to the end of the frame while it leaves its parent: the card that reports
// the end of its own move is still in its touch handler.
void removeLater(CCNode* node) {
    if (!node) return;
    node->retain();
    node->autorelease();
    node->removeFromParent();
}

}  // namespace

// The stack from which the slot's part was split. Null when the slot is empty, holds a whole item,
// or holds a part that used up its stack.
HomeCardDelegate* DepotScene::getSlotOrigin() const {
    return dynamic_cast<HomeCardDelegate*>(m_sellSlot ? m_sellSlot->getUserObject() : nullptr);
}

void DepotScene::setSlotOrigin(HomeCardDelegate* origin) {
    // The node retains its user object, so the origin stays alive while it is set; replacing it or
    // passing null drops that reference.
    if (m_sellSlot) m_sellSlot->setUserObject(origin);
}

bool DepotScene::isSellEnabled() const {
    return m_sellButton && m_sellButton->isEnabled();
}

// Batch mode takes precedence over the slot, whose content may stay where it is meanwhile. A
// selection worth 0 keeps selling off, while an item in the slot enables it whatever its value.
void DepotScene::updateSellPrice() {
    if (m_batchMode) {
        m_sellTotal = depot::batchTotal(m_selection);
        setSellEnabled(m_sellTotal > 0);
    } else if (m_slotItem) {
        m_sellTotal = depot::saleValue(m_slotItem);
        setSellEnabled(true);
    } else {
        m_sellTotal = 0;
        setSellEnabled(false);
    }
    if (m_priceLabel) m_priceLabel->setString(CCString::createWithFormat("%d", m_sellTotal)->getCString());
}

// The button's enabled state is also what sell() checks, so this decides whether a request can go
// out, beyond the look of the slot.
void DepotScene::setSellEnabled(bool enable) {
    if (!m_sellGroup) return;
    for (int tag : {kCircleTag, kSelectedBgTag})
        if (CCNode* node = m_sellGroup->getChildByTag(tag)) node->setVisible(enable);
    if (!m_sellButton) return;
    m_sellButton->setEnabled(enable);
    m_sellButton->setLabelString(enable ? TranslationDirector::getText("trade.Depot.sell") : "", ccp(-1, -1));
}

// --- Dragging into the sell slot ---

bool DepotScene::shouldStartDrag(NewTableView*, CCTableViewCell*, const CCPoint&) {
    // Batch mode works on ticks, so dragging is off and the slot's content can't change from the
    // list.
    return !m_batchMode;
}

// The dragged card is a second cell with the same entry and index. The index is how the cell left
// behind is found again, to lift the dimming set here (128 of 255).
CCNode* DepotScene::createDragNode(CCTableViewCell* tableCell) {
    auto* cell = dynamic_cast<HeroTableViewCell*>(tableCell);
    if (!cell) return nullptr;
    HeroTableViewCell* node = HeroTableViewCell::create(cell->getItem(), int(cell->getIdx()), kCardSize, true, true);
    if (node->getCard()) node->getCard()->setCountVisible(false);
    cell->setCardOpacity(128);
    return node;
}

// False refuses the drop. True takes the node over, even if a box still has to be answered; list
// and counts are untouched until then. A drop at y 236 still belongs to the list, one at 237
// reaches the slot.
bool DepotScene::dropped(NewTableView*, CCNode* node, const CCPoint& point) {
    auto* cell = dynamic_cast<HeroTableViewCell*>(node);
    HomeCardDelegate* entry = cell ? cell->getItem() : nullptr;
    if (!entry || point.y <= kListTop) return false;
    if (refusedInGroup(entry)) return false;
    // Set before a box opens, because the answer arrives in a later callback that has no other way
    // to the dragged node.
    m_pendingDrag = node;
    if (depot::wearsEquipment(entry, true)) {
        m_pendingCell = node;
        askEquipped(menu_selector(DepotScene::onDropEquipCancel), menu_selector(DepotScene::onDropEquipConfirm));
    } else if (entry->getCount() <= 1) {
        placeInSlot(node, 1);
        updateSellPrice();
        m_pendingDrag = nullptr;
    } else {
        ChooseNumLayer* chooser =
            ChooseNumLayer::create(TranslationDirector::getText("trade.auction.sellview.sellNum"),
                                   entry->getCount(), this, int_selector(DepotScene::onCountChosen));
        if (chooser) {
            chooser->setTouchPriority(kBoxPriority);
            addChild(chooser, 300, kBoxTag);
            addCountCancel(chooser);
        }
    }
    return true;
}

// The source cell is looked up by index again, since it may have scrolled out of view; cellAtIndex
// then gives null and there is nothing to restore.
void DepotScene::dragReturned(NewTableView*, CCNode* node, const CCPoint&) {
    auto* dragged = dynamic_cast<HeroTableViewCell*>(node);
    if (dragged && m_table) {
        if (auto* source = dynamic_cast<HeroTableViewCell*>(m_table->cellAtIndex(dragged->getIdx())))
            source->setCardOpacity(255);
    }
    m_pendingDrag = nullptr;
}

void DepotScene::onCountChosen(int count) {
    if (!m_pendingDrag) return;
    placeInSlot(m_pendingDrag, count);
    updateSellPrice();
    m_pendingDrag = nullptr;
}

// The chooser offers only OK: a cancel beside it lets the player keep the whole stack.
void DepotScene::addCountCancel(ChooseNumLayer* chooser) {
    // Both buttons move away from the spot where OK stood. With buttons 160 wide, half is 80 + 20
    // = 100, so their centres lie 200 apart with a gap of 40.
    CGameNormalButton* ok = chooser->getOkButton();
    // One priority step ahead of the chooser, so the chooser's own priority must be set before
    // this call: -112 gives -113 here.
    CGameNormalButton* cancel =
        CGameNormalButton::create("PublicUI/BtnTopGreenSmall.png", nullptr, menu_selector(DepotScene::onCountCancelled),
                                  this, chooser->getTouchPriority() - 1, true);
    if (!ok || !cancel) return;
    const CCPoint at = ok->getPosition();
    const float half = ok->getContentSize().width / 2 + kChooserButtonGap / 2;
    ok->setPosition(ccp(at.x + half, at.y));
    cancel->setPosition(ccp(at.x - half, at.y));
    cancel->setStrokeLabel(TranslationDirector::getText("home.msg.cancel"), TranslationDirector::getText("title.font"),
                           35, CCSizeZero, CCPointZero, 2);
    chooser->addChild(cancel);
}

// The equipment question's cancel fits here too: it works from m_pendingDrag, and both boxes carry
// kBoxTag.
void DepotScene::onCountCancelled(CCObject*) {
    onDropEquipCancel(nullptr);
}

// The answer comes later through the two selectors, so the caller stores the node in m_pendingCell
// first. Each handler has to remove the box itself.
void DepotScene::askEquipped(SEL_MenuHandler cancel, SEL_MenuHandler confirm) {
    CGameMsgboxLayer* box = CGameMsgboxLayer::create(
        TranslationDirector::getText("depot.sell.hero.equip"),
        TranslationDirector::getText("error.prompt.title"), TranslationDirector::getText("home.msg.cancel"),
        cancel, this, TranslationDirector::getText("error.ok"), confirm, this);
    if (box) addChild(box, 300, kBoxTag);
}

// Called from the box's own button handlers, so the box must outlive the call.
void DepotScene::removeBox() {
    if (CCNode* box = getChildByTag(kBoxTag)) removeLater(box);
}

// Nothing has been taken from the list at this point, so undoing means lighting up the source cell
// and dropping the dragged card. The pending pointers are weak and must be cleared once that card
// is gone.
void DepotScene::onDropEquipCancel(CCObject*) {
    if (auto* dragged = dynamic_cast<HeroTableViewCell*>(m_pendingDrag)) {
        if (auto* source = dynamic_cast<HeroTableViewCell*>(m_table->cellAtIndex(dragged->getIdx())))
            source->setCardOpacity(255);
        dragged->removeFromParent();
    }
    m_pendingDrag = nullptr;
    m_pendingCell = nullptr;
    removeBox();
}

void DepotScene::onDropEquipConfirm(CCObject*) {
    if (m_pendingCell) placeInSlot(m_pendingCell, 1);
    updateSellPrice();
    m_pendingDrag = nullptr;
    m_pendingCell = nullptr;
    removeBox();
}

// Example with a stack of 10: dragging 3 leaves 7 in the list and 3 in the slot; 2 more from the
// same stack make it 5 and 5; the last 5 remove the list entry and leave 10 in the slot without an
// origin. The count isn't checked against the stack here, so the caller must not ask for more than
// it holds.
void DepotScene::placeInSlot(CCNode* node, int count) {
    auto* dragged = dynamic_cast<HeroTableViewCell*>(node);
    HomeCardDelegate* entry = dragged ? dragged->getItem() : nullptr;
    if (!entry || count < 1) return;
    // Keeps the entry alive to the end of the method, since removeEntry and the slot changes can
    // drop other references to it.
    entry->retain();
    // Read up front, because giving the slot's content back clears the origin.
    HomeCardDelegate* origin = getSlotOrigin();
    const bool hadOrigin = origin != nullptr;
    CCNode* earlierCard = nullptr;

    if (m_slotItem) {
        if (!depot::isUnique(m_slotItem) && origin && origin == entry) {
            // More pieces of the same stack join the slot.
            m_slotItem->setCount(m_slotItem->getCount() + count);
            if (auto* slotCard = dynamic_cast<HeroTableViewCell*>(m_sellSlot->getChildByTag(kSlotCardTag)))
                slotCard->setItem(m_slotItem, kCardSize, int(slotCard->getIdx()), true, 0, false, 0);
            origin->setCount(origin->getCount() - count);
            if (origin->getCount() <= 0) {
                // The slot node's reference goes here; origin is the same object as entry, so the
                // retain above keeps it valid for removeEntry.
                setSlotOrigin(nullptr);
                removeEntry(origin);
            } else {
                rebuildCell(origin);
            }
            node->removeFromParent();
            entry->release();
            return;
        }
        // The slot's content goes back first; a whole item's card flies back below.
        int earlierIndex = -1;
        // Without an origin the slot's content becomes a list entry of its own again. Its card is
        // retained and taken out first, as returnSlotItemAt removes the slot's children, and its
        // index tells where the entry came from.
        if (!hadOrigin) {
            earlierCard = m_sellSlot->getChildByTag(kSlotCardTag);
            if (earlierCard) {
                earlierIndex = int(static_cast<HeroTableViewCell*>(earlierCard)->getIdx());
                earlierCard->retain();
                earlierCard->removeFromParent();
            }
        }
        // Returning the part clears the slot's origin and with it a reference, so the stack is
        // held until its cell shows the larger count.
        HomeCardDelegate* returnedTo = origin;
        if (returnedTo) returnedTo->retain();
        if (earlierCard)
            returnSlotItemAt(earlierIndex);
        else
            returnSlotItem();
        if (returnedTo) {
            rebuildCell(returnedTo);
            returnedTo->release();
        }
    }

    // Looked up after the earlier content went back and before the entry leaves the list. If the
    // entry was at 4 and an earlier item returns to 2, the entry is at 5 now, and that is the
    // place its card must remember.
    const unsigned index = shownList()->indexOfObject(entry);
    if (depot::isUnique(entry)) {
        CC_SAFE_RETAIN(entry);
        CC_SAFE_RELEASE(m_slotItem);
        m_slotItem = entry;
        setSlotOrigin(nullptr);
        removeEntry(entry);
    } else {
        // The part is an object of its own with the chosen count, so slot and list entry can
        // change separately; their counts still add up to the former stack.
        HomeCardDelegate* part =
            HomeData::createItem(-1, entry->getItemType(), entry->getStaticId(), count, 1, 1, false);
        CC_SAFE_RETAIN(part);
        CC_SAFE_RELEASE(m_slotItem);
        m_slotItem = part;
        entry->setCount(entry->getCount() - count);
    }

    // The dragged card lies in the slot now, movable back into the list.
    node->retain();
    // The retain above carries the card from one parent to the next; it is released once the slot
    // holds it.
    node->removeFromParent();
    const CCSize slot = m_sellSlot->getContentSize();
    dragged->setItem(m_slotItem, kCardSize, int(index == CC_INVALID_INDEX ? dragged->getIdx() : index), true, 0,
                     false, 0);
    const CCSize card = dragged->getContentSize();
    // Centred by its lower left corner and raised by 20: a 150 by 210 card in a 200 by 250 slot
    // lies at (25, 40).
    dragged->setPosition(ccp(slot.width / 2 - card.width / 2, slot.height / 2 - card.height / 2 + 20));
    // The other slot methods find the card by this tag.
    m_sellSlot->addChild(dragged, 0, kSlotCardTag);
    dragged->moveDelegate = this;
    dragged->setTouchPriority(kSlotPriority);
    dragged->setTouchEnabled(true);
    node->release();

    if (!depot::isUnique(entry)) {
        // A stack used up entirely leaves the list, and the part then stands alone. Otherwise the
        // rest becomes the origin, so a returned part adds its count there.
        if (entry->getCount() <= 0) {
            setSlotOrigin(nullptr);
            removeEntry(entry);
        } else {
            setSlotOrigin(entry);
            rebuildCell(entry);
            if (earlierCard && m_table) {
                // The count is tested before subtracting because it is unsigned and an empty list
                // would wrap around. The remembered index is capped at the last entry: index 9 in
                // a list of 8 becomes 7.
                const unsigned back = shownList()->count() > 0 ? shownList()->count() - 1 : 0;
                const unsigned at = std::min(back, static_cast<unsigned>(static_cast<HeroTableViewCell*>(earlierCard)->getIdx()));
                // The entry itself is back in the list already; this hands over its card, starting
                // from the slot's position.
                addChild(earlierCard, getZOrder() + 1);
                earlierCard->setPosition(m_sellSlot->getPosition());
                m_table->insertNodeAtIndex(earlierCard, int(at), nullptr, nullptr);
            }
        }
    }
    if (earlierCard) earlierCard->release();
    entry->release();
}

void DepotScene::returnSlotItem() {
    auto* card = dynamic_cast<HeroTableViewCell*>(m_sellSlot->getChildByTag(kSlotCardTag));
    returnSlotItemAt(card ? int(card->getIdx()) : -1);
}

// A part with a living origin adds its count there; anything else goes into the shown list, so
// that must be the bag it belongs to. Index 2 of 6 inserts before the third entry, while -1 or an
// index past the end appends. The table isn't refreshed here; that is left to the callers.
void DepotScene::returnSlotItemAt(int index) {
    if (!m_slotItem) return;
    HomeCardDelegate* origin = getSlotOrigin();
    if (!depot::isUnique(m_slotItem) && origin) {
        origin->setCount(origin->getCount() + m_slotItem->getCount());
    } else {
        CCArray* list = shownList();
        const unsigned at = index >= 0 ? unsigned(index) : list->count();
        if (at < list->count())
            list->insertObject(m_slotItem, at);
        else
            list->addObject(m_slotItem);
    }
    m_sellSlot->removeAllChildrenWithCleanup(true);
    setSlotOrigin(nullptr);
    // Released last: by now the list holds its own reference, or the count has gone back to the
    // origin.
    CC_SAFE_RELEASE_NULL(m_slotItem);
}

// Chooses the bag by item type, 15 for the cards, and not by what is shown, so it doesn't depend
// on the current tab.
void DepotScene::clearSlot() {
    if (m_slotItem) (m_slotItem->getItemType() == 15 ? m_cards : m_items)->addObject(m_slotItem);
    m_sellSlot->removeAllChildrenWithCleanup(true);
    setSlotOrigin(nullptr);
    CC_SAFE_RELEASE_NULL(m_slotItem);
    m_sellTotal = 0;
    updateSellPrice();
}

bool DepotScene::shouldStartMove(CCNode*, const CCPoint&) {
    return !m_batchMode;
}

CCNode* DepotScene::getDragLayer(int* zOrder) {
    if (zOrder) *zOrder = getZOrder() + 1;
    return this;
}

// The index has to be read before the card goes. A false return leaves slot, list and price as
// they were.
bool DepotScene::onCardMoveEnded(CCNode* node, const CCPoint&, bool isStart) {
    if (isStart) return true;
    if (!FTUEManager::isActionAllowed(1, "kFTUEMAX")) return false;
    // Wherever the card was let go, the slot's content goes back into the list.
    auto* card = dynamic_cast<HeroTableViewCell*>(node);
    const int index = card ? int(card->getIdx()) : -1;
    // The card lives on to the end of the frame and must not take another touch meanwhile.
    if (card) card->setTouchEnabled(false);
    removeLater(node);
    returnSlotItemAt(index);
    // Either an entry was inserted or a stack's count grew, and cells already built don't show
    // that.
    m_table->reloadData();
    updateSellPrice();
    return true;
}

// --- Batch mode ---

void DepotScene::onBatchToggle(CCObject*) {
    // Checked before anything changes, so a refused player keeps the current mode and selection.
    if (!CGamePlayerInfoManager::getInstance()->getVipData().isBatchSellEnabled()) {
        Services::overlays().showVipTip(VipTip::BatchSell, 0);
        return;
    }
    // Shown on switching on, not on switching off. The tip doesn't hold the switch back: the mode
    // changes below while it is still open.
    if (!m_batchMode && !CCUserDefault::sharedUserDefault()->getBoolForKey(kTipDefault, false)) {
        m_batchTip = CGameMsgboxLayer::create(TranslationDirector::getText("trade.Depot.batchsell.tip"),
                                              TranslationDirector::getText("home.msg.cue"),
                                              TranslationDirector::getText("home.msg.ok"), nullptr, nullptr,
                                              nullptr, nullptr, nullptr);
        if (m_batchTip) {
            const CCSize size = CCDirector::sharedDirector()->getWinSize();
            CCLabelTTF* never = CCLabelTTF::create(TranslationDirector::getText("home.msg.speed.alert"),
                                                   TranslationDirector::getText("text.font"), 26);
            never->setPosition(ccp(size.width / 2 - 30, 260));
            m_batchTip->addChild(never, 10);
            CGamePVPUnpackChooseButton* box =
                CGamePVPUnpackChooseButton::create("Map/m_recipe_btn.png", "Map/m_recipe_btn_ok.png", -164);
            if (box) {
                box->setScale(0.8f);
                // Placed right of the label's end: in a window 1000 wide, a label of 200 is
                // centred at 470 and the box at 470 + 100 + 30 = 600.
                box->setPosition(ccp(never->getPositionX() + never->getContentSize().width / 2 + 30, 260));
                box->setClickCallback(this, menu_selector(DepotScene::toggleBatchTip));
                m_batchTip->addChild(box, 10);
            }
            addChild(m_batchTip, 100);
        }
    }
    m_batchMode = !m_batchMode;
    if (m_batchToggle) {
        if (m_batchMode)
            m_batchToggle->setIcon("Map/m_recipe_btn_ok.png", ccp(0, 0), 1);
        else
            m_batchToggle->removeIcon();
    }
    // Each switch, on or off, drops the earlier ticks and fills the selection afresh from both
    // bags, so it can hold entries of the bag not on show. Outside batch mode price and sale don't
    // read it.
    m_selection->removeAllObjects();
    const int profession = HomeData::getInstance()->getProfessionType();
    CCObject* o = nullptr;
    CCARRAY_FOREACH(m_cards, o) {
        if (depot::isPreselected(static_cast<HomeCardDelegate*>(o), profession)) m_selection->addObject(o);
    }
    CCARRAY_FOREACH(m_items, o) {
        if (depot::isPreselected(static_cast<HomeCardDelegate*>(o), profession)) m_selection->addObject(o);
    }
    CCArray* list = shownList();
    // cellAtIndex gives null for entries out of view, so just the visible cells are rebuilt for
    // the new mode.
    for (unsigned i = 0; i < list->count(); ++i)
        if (m_table->cellAtIndex(i)) m_table->updateCellAtIndex(i);
    updateSellPrice();
}

// The first press stores true, a second one takes it back. The flush writes the choice at once,
// without waiting for the tip to close.
void DepotScene::toggleBatchTip(CCObject*) {
    CCUserDefault* defaults = CCUserDefault::sharedUserDefault();
    defaults->setBoolForKey(kTipDefault, !defaults->getBoolForKey(kTipDefault, false));
    defaults->flush();
}

// For a cell that isn't ticked yet: the selection is a CCArray, which accepts duplicates, so a
// second call would list the entry twice.
void DepotScene::tick(HeroTableViewCell* cell) {
    HomeCardDelegate* entry = cell ? cell->getItem() : nullptr;
    if (!entry) return;
    if (CCSprite* mark = CCSprite::create("Map/m_recipe_btn_ok.png")) {
        mark->setPosition(ccp(100, 50));
        cell->addChild(mark, 1, kCheckMarkTag);
    }
    m_selection->addObject(entry);
    updateSellPrice();
}

void DepotScene::onBatchEquipCancel(CCObject*) {
    m_pendingCell = nullptr;
    removeBox();
}

// A pending cell that is null fails the cast, and tick then does nothing, so just the box goes.
void DepotScene::onBatchEquipConfirm(CCObject*) {
    tick(dynamic_cast<HeroTableViewCell*>(m_pendingCell));
    m_pendingCell = nullptr;
    removeBox();
}

// --- The requests ---

void DepotScene::sell(CCObject*) {
    if (!isSellEnabled()) return;
    Services::overlays().showLoading();
    CGameSceneHttpManager* http = CGameSceneHttpManager::getInstance();
    if (m_batchMode) {
        http->requestIndexSellAll(CCString::create(depot::sellAllJson(m_selection)), this,
                                  callfuncO_selector(DepotScene::onSellReply));
    } else if (m_slotItem) {
        // A unique item is named by its card id and sold as one piece; a stack goes by static id
        // and the slot's count. For 3 pieces split from 10, the request asks for 3.
        const bool unique = depot::isUnique(m_slotItem);
        http->requestIndexSell(m_slotItem->getItemType(), unique ? m_slotItem->getCardId() : m_slotItem->getStaticId(),
                               unique ? 1 : m_slotItem->getCount(), this, callfuncO_selector(DepotScene::onSellReply));
    } else {
        Services::overlays().hideLoading();
    }
}

// The reply doesn't tell which request it answers; the current mode decides, so mode, slot and
// selection must still be as they were when it was sent. On an error they stay filled and can be
// sold again.
void DepotScene::onSellReply(CCObject* object) {
    Services::overlays().hideLoading();
    auto* reply = dynamic_cast<CCDictionary*>(object);
    if (!ServerReply::succeeded(reply)) {
        Services::overlays().showErrorCode(recordInt(reply, "errcode"));
        return;
    }
    const int earned = recordInt(reply, "data");
    CGamePlayerInfoManager* player = CGamePlayerInfoManager::getInstance();
    player->setCoins(ServerReply::clampedSum(player->getCoins(), earned));
    CGameTrackManager::getInstance()->trackInflow(kCoinInflow, kSellSystem, earned);
    HomeData* home = HomeData::getInstance();
    // The count passed is the item's own, so for a split stack just the pieces in the slot are
    // deducted.
    auto removeSold = [home](HomeCardDelegate* item) {
        home->removeItemById(item->getCardId(), item->getItemType(), item->getStaticId(), item->getCount(), true);
    };
    if (m_batchMode) {
        CCObject* o = nullptr;
        // The loop removes from the two bags and not from the selection it walks through, which
        // also keeps each entry alive. Removing an object an array doesn't hold has no effect, so
        // the entry's bag needn't be known.
        CCARRAY_FOREACH(m_selection, o) {
            removeSold(static_cast<HomeCardDelegate*>(o));
            m_items->removeObject(o);
            m_cards->removeObject(o);
        }
        m_selection->removeAllObjects();
        m_table->reloadData();
    } else if (m_slotItem) {
        // Must run before the release below, which may free the item. The list needs no reload in
        // this branch: the entry left it, or its count shrank, when the slot was filled.
        removeSold(m_slotItem);
        CC_SAFE_RELEASE_NULL(m_slotItem);
        m_sellSlot->removeAllChildrenWithCleanup(true);
        setSlotOrigin(nullptr);
    }
    updateStatistics();
    // With the slot or the selection emptied, this also switches the sell button off until
    // something new is chosen.
    updateSellPrice();
    Services::overlays().showFloatNotice(TranslationDirector::getText("trade.depot.sell.success"),
                                         FloatNotice::DepotSold);
}
