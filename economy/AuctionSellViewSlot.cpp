// The sell tab's slot: what a drop may place, the stack split into the slot, the server's price
// range, the fee and the listing itself.
#include <algorithm>
#include <utility>

#include "gamedata/ServerReply.h"
#include "gamedata/StaticConstants.h"
#include "gamedata/text/LocalizedFormat.h"
#include "gamedata/text/TranslationDirector.h"
#include "economy/AuctionDataManager.h"
#include "economy/AuctionReply.h"
#include "economy/AuctionSellView.h"
#include "economy/PriceSlider.h"
#include "economy/VIPNavigate.h"
#include "home/HeroTableViewCell.h"
#include "home/HomeCard.h"
#include "home/HomeData.h"
#include "net/CGameSceneHttpManager.h"
#include "net/CGameTrackManager.h"
#include "player/CGamePlayerInfoManager.h"
#include "player/FTUEManager.h"
#include "services/Services.h"
#include "ui/ChooseNumLayer.h"
#include "ui/CGameNormalButton.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {
// Codes for the outflow tracking in onSellResponse: the coin or gem code goes first, the auction
// tax code second, then the fee.
constexpr int kCoinsOut = 14;
constexpr int kGemsOut = 18;
constexpr int kAuctionTax = 6;
// Passed as the title size of the confirm box.
constexpr int kConfirmStyle = 45;
constexpr int kChooserTag = 998;
// Countdown given to a listing that onSellResponse builds itself from the server's reply.
constexpr int kWaitingSeconds = 300;
// Heroes above this level stay out of the auction house.
constexpr int kMostHeroLevel = 20;
// Player level from which items of trade type 3, whose fee is in gems, may be listed: level 29 is
// refused, level 30 passes.
constexpr int kGemFeeLevel = 30;
const char* const kCoinIcon = "Map/m_icon_coin_small.png";
const char* const kGemIcon = "Map/m_icon_gem_small.png";
// The two-button box over a drop: confirm calls the view back, cancel only closes it.
void confirmDrop(AuctionSellView* view, const char* text, const char* title, const char* ok,
                 SEL_MenuHandler onConfirm) {
    // The box carries only the view and a selector, not the item, so onCardDropped must set
    // m_pendingDrop before it calls this.
    MessageBox box;
    box.text = text;
    box.title = title;
    box.button1 = ok;
    box.callback1 = onConfirm;
    box.button2 = TranslationDirector::getText("home.msg.cancel");
    box.target = view;
    box.titleSize = kConfirmStyle;
    Services::overlays().showMessageBox(box);
}
// Items of these two types go into the slot as the list's own object and are listed by card id.
// Other types are split off as a counted copy without an id.
bool isUnique(HomeCardDelegate* item) {
    return item->getItemType() == 15 || item->getItemType() == 24;
}
// A weapon in the list is split off its card and has no card id of its own: the collection
// gives up one held weapon of that kind and trade type instead.
void removeFromCollection(HomeCardDelegate* item) {
    HomeData* home = HomeData::getInstance();
    int cardId = item->getCardId();
    // If no held weapon matches, cardId stays negative and goes on to removeItemById as it is.
    if (item->getItemType() == 26 && cardId < 0) {
        CCObject* o = nullptr;
        CCARRAY_FOREACH(home->getItemList(26), o) {
            auto* weapon = dynamic_cast<HomeCardDelegate*>(o);
            if (weapon && weapon->getStaticId() == item->getStaticId() &&
                weapon->getTradeType() == item->getTradeType()) {
                cardId = weapon->getCardId();
                break;
            }
        }
    }
    home->removeItemById(cardId, item->getItemType(), item->getStaticId(), item->getCount(), true);
}
// Retains the new object before it releases the old one. When both are the same object and the
// field holds the last reference, the other order would destroy it. Null is accepted and empties
// the field.
template <class T>
void retainInto(T*& slot, T* item) {
    CC_SAFE_RETAIN(item);
    CC_SAFE_RELEASE(slot);
    slot = item;
}
const CCSize kCardSize(150, 210);
// Cards on their way (dragged out of the slot, flying back into the list) pass over the panels.
constexpr int kDragZ = 50;
// Keeps a node alive to the end of the frame while it leaves its parent: the card that reports
// the end of its own move is still in its touch handler.
void removeLater(CCNode* node) {
    // The extra reference goes to the autorelease pool, so the node outlives removeFromParent
    // until the pool is drained.
    if (!node) return;
    node->retain();
    node->autorelease();
    node->removeFromParent();
}
}  // namespace

// Returns the text key of the first rule that refuses the item, or null when it may be offered.
// The order decides what the player reads: a bound hero of level 25 is told about the level, not
// the binding. kind is written only on a refusal, so the caller sets a default first.
const char* AuctionSellView::refusalOf(HomeCardDelegate* item, int playerLevel, FloatNotice* kind) {
    // For types other than heroes card stays null, which switches off the first two rules.
    auto* card = item->getItemType() == 15 ? dynamic_cast<HomeCard*>(item) : nullptr;
    struct Check {
        bool refused;
        const char* key;
        FloatNotice kind;
    } const checks[] = {
        {card && card->getGroupId() != 0, "trade.auction.sell.error.ingroup", FloatNotice::SellRefused},
        {card && card->getLevel() > kMostHeroLevel, "trade.auction.sell.error.herolev", FloatNotice::SellHeroLevel},
        {item->getTradeType() <= 1, "trade.auction.sell.error", FloatNotice::SellBound},
        {item->getTradeType() == 3 && playerLevel < kGemFeeLevel, "trade.auction.sell.error.playerlev",
         FloatNotice::SellPlayerLevel},
    };
    for (const Check& check : checks) {
        if (!check.refused) continue;
        if (kind) *kind = check.kind;
        return check.key;
    }
    return nullptr;
}

// Keeps the dropped entry alive while a box, the chooser or a request is open; their callbacks
// find it here.
void AuctionSellView::setPendingDrop(HomeCardDelegate* item) {
    retainInto(m_pendingDrop, item);
}

// The link is the list entry the slot's stack was split from. It is null when the slot holds a
// whole item or when the entry was used up.
void AuctionSellView::setSlotLink(HomeCardDelegate* entry) {
    retainInto(m_slotLink, entry);
}

void AuctionSellView::setPendingNode(CCNode* node) {
    retainInto(m_pendingNode, node);
}

// Decides what a drop leads to: refusal, count chooser, confirm box or direct placement. True
// means the dragged node has been dealt with here or is kept for later; false leaves it to the
// caller.
bool AuctionSellView::onCardDropped(CCNode* dragNode, const CCPoint& touch) {
    auto* dragged = dynamic_cast<HeroTableViewCell*>(dragNode);
    HomeCardDelegate* entry = dragged ? dragged->getItem() : nullptr;
    if (!entry || indexInList(entry) < 0) return false;
    const int listingLimit =
        CGamePlayerInfoManager::getInstance()->getVipData().getLevelRow().getAuctionLimit();
    // Reaching the limit already refuses: with a limit of 5, the fifth listing passes and the
    // sixth does not.
    if (AuctionDataManager::getInstance()->getMyAuctionCount() >= listingLimit) {
        VIPNavigate::getInstance()->showTip(VipTip::AuctionLimit, 0);
        return false;
    }
    // A drop counts for the slot only above the list's top edge; exactly on the edge it still
    // belongs to the list.
    if (touch.y <= kListTop) return false;
    FloatNotice kind = FloatNotice::Plain;
    if (const char* refusal = refusalOf(entry, CGamePlayerInfoManager::getInstance()->getLevel(), &kind)) {
        // The list card is made fully opaque again, since the item stays in the list.
        setCardOpacity(entry, 255);
        Services::overlays().showFloatNotice(TranslationDirector::getText(refusal), kind);
        return false;
    }
    // Must come before the branches below, because the chooser and both boxes call back without
    // naming the item.
    setPendingDrop(entry);
    if (entry->getCount() >= 2) {
        // The dragged card waits where it was let go for the count.
        setPendingNode(dragNode);
        if (ChooseNumLayer* chooser = ChooseNumLayer::create(
                TranslationDirector::getText("trade.auction.sellview.sellNum"), entry->getCount(), this,
                int_selector(AuctionSellView::onCountChosen))) {
            // Lower numbers get touches first, so the chooser is served before this view.
            chooser->setTouchPriority(kTouchPriority - 1);
            // The chooser hangs on the topmost node of the tree, so its z order of 300 counts
            // against the whole scene rather than this view's children.
            CCNode* top = this;
            while (top->getParent()) top = top->getParent();
            top->addChild(chooser, 300, kChooserTag);
        }
        return true;
    }
    auto* card = entry->getItemType() == 15 ? dynamic_cast<HomeCard*>(entry) : nullptr;
    if (card && ((card->getEquipment() && card->getEquipment()->count()) || card->getWeaponId() > 0)) {
        // The card stays in the list until the box is confirmed.
        setCardOpacity(entry, 255);
        confirmDrop(this, TranslationDirector::getText("depot.sell.hero.equip"),
                    TranslationDirector::getText("error.prompt.title"),
                    TranslationDirector::getText("error.ok"),
                    menu_selector(AuctionSellView::onEquipConfirmed));
        // The dragged node is given up here. onEquipConfirmed therefore places the item without a
        // node, and setSlotCard draws a new card.
        dragNode->removeFromParent();
        return true;
    }
    if (card && card->isJourneyStarted()) {
        confirmDrop(this, TranslationDirector::getText("trade.auction.journey.warning"),
                    TranslationDirector::getText("trade.auction.title"),
                    TranslationDirector::getText("home.msg.ok"),
                    menu_selector(AuctionSellView::onJourneyConfirmed));
        return false;
    }
    placeInSlot(entry, 1, dragNode);
    return true;
}

// The node gets a local reference first, since clearing m_pendingNode may drop the last one. A
// count below 1 just removes the node and leaves the stack whole.
void AuctionSellView::onCountChosen(int count) {
    HomeCardDelegate* entry = m_pendingDrop;
    CCNode* node = m_pendingNode;
    if (node) node->retain();
    setPendingNode(nullptr);
    if (entry && count >= 1) {
        entry->retain();
        // The entry may have shrunk since the chooser opened, so the count is capped: 10 chosen
        // with 7 left places 7.
        placeInSlot(entry, std::min(count, entry->getCount()), node);
        entry->release();
    } else if (node) {
        node->removeFromParent();
    }
    CC_SAFE_RELEASE(node);
}

void AuctionSellView::onEquipConfirmed(CCObject*) {
    // Passing the field itself works because placeInSlot retains the entry before it clears
    // m_pendingDrop.
    if (m_pendingDrop) placeInSlot(m_pendingDrop, 1);
}

// The item is not placed yet: the server has to accept the end of the journey first, and
// m_pendingDrop stays set for onJourneyResponse.
void AuctionSellView::onJourneyConfirmed(CCObject*) {
    if (!m_pendingDrop) return;
    Services::overlays().showLoading();
    CGameSceneHttpManager::getInstance()->requestCardSetFinishComponents(
        this, callfuncO_selector(AuctionSellView::onJourneyResponse), m_pendingDrop->getCardId(), nullptr);
}

void AuctionSellView::onJourneyResponse(CCObject* reply) {
    Services::overlays().hideLoading();
    auto* card = dynamic_cast<HomeCard*>(m_pendingDrop);
    if (!ServerReply::succeeded(reply) || !card) return;
    // The local card is brought in line with what the server accepted before it enters the slot.
    if (card->getComponents()) card->getComponents()->removeAllObjects();
    card->setJourneyStarted(false);
    placeInSlot(card, 1);
}

// The card is looked up by tag among the slot's children, so one that has been taken out of the
// slot is no longer found.
HeroTableViewCell* AuctionSellView::getSlotCard() const {
    return m_slot ? dynamic_cast<HeroTableViewCell*>(m_slot->getChildByTag(kCardTag)) : nullptr;
}

// The slot's card: the dragged node when there is one, drawn for the slot's item; it takes
// touches above the list and reports its moves here.
void AuctionSellView::setSlotCard(HomeCardDelegate* item, CCNode* dragged) {
    auto* card = dynamic_cast<HeroTableViewCell*>(dragged);
    if (card) {
        // The parent may hold the last reference, so the card is retained before it is removed. A
        // newly created card is retained too, which lets one release at the end balance both
        // paths.
        card->retain();
        card->stopAllActions();
        card->removeFromParent();
    } else {
        card = HeroTableViewCell::create(item, m_slotIndex, kCardSize, true, true);
        if (!card) return;
        card->retain();
    }
    card->setItem(item, kCardSize, m_slotIndex, true, 0, false, 0);
    card->setCardOpacity(255);
    card->setAnchorPoint(CCPointZero);
    // Centres the card on the slot's origin: with a content size of 150 by 210 its lower left
    // corner goes to (-75, -105).
    card->setPosition(ccp(-card->getContentSize().width / 2, -card->getContentSize().height / 2));
    card->moveDelegate = this;
    card->setTouchPriority(kTouchPriority);
    card->setTouchEnabled(true);
    m_slot->addChild(card, 0, kCardTag);
    card->release();
}

// Puts n of the entry into the slot, either added to the stack already split from it or in place
// of the earlier item, which goes back to the list first. Unique items move whole, whatever n is.
void AuctionSellView::placeInSlot(HomeCardDelegate* entry, int n, CCNode* dragged) {
    entry->retain();  // the list may hold the last reference
    if (dragged) dragged->retain();
    setPendingDrop(nullptr);
    Services::overlays().showLoading();
    // onPriceResponse works on whatever m_slotItem holds when it runs, so the request needs no
    // item of its own.
    CGameSceneHttpManager::getInstance()->requestAuctionGetPrice(
        entry->getItemType(), entry->getStaticId(), this, callfuncO_selector(AuctionSellView::onPriceResponse));
    const bool unique = isUnique(entry);
    // What the slot held before: its card stays alive to the end, to fly back into the list.
    HeroTableViewCell* earlierCard = getSlotCard();
    // These values are read now because returnSlotItem below ends in clearSlot, which resets the
    // index and drops the link and the item.
    const int earlierIndex = m_slotIndex;
    const bool earlierLinked = m_slotItem && m_slotLink;
    const bool hadItem = m_slotItem != nullptr;
    if (earlierCard) earlierCard->retain();
    // Balances the retains above; each way out of this method has to call it once.
    auto finish = [&] {
        if (earlierCard) earlierCard->release();
        if (dragged) dragged->release();
        entry->release();
    };
    // Example: a stack of 10 has 3 in the slot and 7 in the list. Dropping 2 more makes it 5 and
    // 5.
    if (earlierLinked && m_slotLink == entry && !unique) {
        // More of the stack already in the slot.
        m_slotItem->setCount(m_slotItem->getCount() + n);
        if (earlierCard) earlierCard->setItem(m_slotItem, kCardSize, m_slotIndex, true, 0, false, 0);
        entry->setCount(entry->getCount() - n);
        if (entry->getCount() <= 0) {
            // With the entry used up, the slot's stack stands alone, and returnSlotItem will
            // insert it as an entry of its own.
            setSlotLink(nullptr);
            removeEntry(entry);
        } else {
            redrawEntry(entry);
            setCardOpacity(entry, 255);
        }
        if (dragged && dragged != earlierCard) dragged->removeFromParent();
        finish();
        return;
    }
    if (earlierCard) {
        // The earlier card leaves the slot; a whole item's card flies back into the list below.
        earlierCard->setTouchEnabled(false);
        earlierCard->moveDelegate = nullptr;
        earlierCard->removeFromParent();
    }
    if (hadItem) {
        HomeCardDelegate* link = m_slotLink;
        // clearSlot drops the link, but the entry is still needed to redraw its restored count.
        if (link) link->retain();
        returnSlotItem();
        if (link) {
            redrawEntry(link);
            link->release();
        }
    }
    // An earlier whole item went back into the list: its card flies to its place when the slot
    // keeps a link to what is left of the new stack; otherwise the list is redrawn with it first.
    const bool flyBack = hadItem && !earlierLinked && earlierCard && !unique && entry->getCount() > n;
    if (hadItem && !earlierLinked && !flyBack) m_table->reloadData();
    // Read after the earlier item went back and before the entry may be removed, so it is the
    // place the new item came from in the current list.
    const int from = indexInList(entry);
    HomeCardDelegate* item = entry;
    if (unique) {
        setSlotLink(nullptr);
    } else {
        item = HomeData::createItem(-1, entry->getItemType(), entry->getStaticId(), n, 1, 1, false);
        // The entry's count has not been touched at this point, so restoring its look and dropping
        // the dragged node is enough.
        if (!item) {
            if (dragged) dragged->removeFromParent();
            setCardOpacity(entry, 255);
            finish();
            return;
        }
        item->setTradeType(entry->getTradeType());
        entry->setCount(entry->getCount() - n);
    }
    retainInto(m_slotItem, item);
    m_slotIndex = from;
    setSlotCard(item, dragged);
    if (unique || entry->getCount() <= 0) {
        setSlotLink(nullptr);
        removeEntry(entry);
    } else {
        setSlotLink(entry);
        if (!flyBack) {
            redrawEntry(entry);
            setCardOpacity(entry, 255);
        } else {
            // The earlier whole item is back in the list at its index: its card flies there.
            const int at = std::clamp(earlierIndex, 0, std::max(0, int(m_list->count()) - 1));
            earlierCard->setItem(static_cast<HomeCardDelegate*>(m_list->objectAtIndex(unsigned(at))), kCardSize, at,
                                 true, 0, false, 0);
            addChild(earlierCard, kDragZ);
            earlierCard->setPosition(m_slot->getPosition());
            m_table->insertNodeAtIndex(earlierCard, at, nullptr, nullptr);
        }
    }
    finish();
}

// Gives the slot's item back to the list: merged into its entry when that is still listed, so 5
// and 5 become 10 again, otherwise inserted at its old index. The table is not redrawn here;
// callers do that.
void AuctionSellView::returnSlotItem() {
    if (!m_slotItem) return;
    if (m_slotLink && indexInList(m_slotLink) >= 0) {
        m_slotLink->setCount(m_slotLink->getCount() + m_slotItem->getCount());
    } else {
        // The upper bound is the count itself, not the last index, so the item can be appended at
        // the end.
        const int at = std::clamp(m_slotIndex, 0, int(m_list->count()));
        m_list->insertObject(m_slotItem, unsigned(at));
    }
    // Comes last because it drops the slot's reference; by now the array or the merged count has
    // taken the item over.
    clearSlot();
}

// Empties the slot without giving the item back. Use returnSlotItem when the player should keep it
// in the list.
void AuctionSellView::clearSlot() {
    if (HeroTableViewCell* card = getSlotCard()) {
        card->setTouchEnabled(false);
        card->moveDelegate = nullptr;
        removeLater(card);
    }
    setSlotLink(nullptr);
    // The cast is needed because the template cannot deduce its type from a bare nullptr.
    retainInto(m_slotItem, static_cast<HomeCardDelegate*>(nullptr));
    m_slotIndex = -1;
    m_unitPrice = 0;
    m_slider->reset();
    setFeeIcon(2);
    // With no item left this zeroes total and fee and switches the sell controls off.
    updatePrices();
}

CCNode* AuctionSellView::getDragLayer(int* zOrder) {
    if (zOrder) *zOrder = kDragZ;
    return this;
}

// The slot's card let go after a drag: wherever it lands, its item goes back to the list.
bool AuctionSellView::onCardMoveEnded(CCNode* node, const CCPoint&, bool isStart) {
    if (isStart) return true;
    auto* card = dynamic_cast<HeroTableViewCell*>(node);
    if (!card || !m_slotItem || card->getItem() != m_slotItem) return false;
    // Checked before the card is removed. onSlotCardMoved checks again, and a refusal only there
    // would leave an item in the slot without its card.
    if (!FTUEManager::isActionAllowed(0)) return false;
    card->setTouchEnabled(false);
    card->moveDelegate = nullptr;
    removeLater(card);
    onSlotCardMoved();
    return true;
}

void AuctionSellView::onSlotCardMoved() {
    if (!FTUEManager::isActionAllowed(0)) return;
    returnSlotItem();
    m_table->reloadData();
    updatePrices();
}

// Trade type 3 shows the gem icon and any other value the coin icon. If the texture does not load,
// the previous one stays.
void AuctionSellView::setFeeIcon(int tradeType) {
    if (!m_feeIcon) return;
    if (CCTexture2D* texture =
            CCTextureCache::sharedTextureCache()->addImage(tradeType == 3 ? kGemIcon : kCoinIcon))
        m_feeIcon->setTexture(texture);
}

void AuctionSellView::onPriceResponse(CCObject* reply) {
    Services::overlays().hideLoading();
    if (!ServerReply::succeeded(reply)) {
        Services::overlays().showErrorCode(auction::errcodeOf(reply));
        // Without a price the item cannot be offered, so it goes back to the list.
        returnSlotItem();
        m_table->reloadData();
        return;
    }
    if (!m_slotItem) return;  // taken back while the price was on its way
    m_slider->setEnabled(true);
    const int base = auction::intOf(auction::dataDictionary(reply), "price");
    m_slider->setBasePrice(base, StaticConstants::realOf("auction_price_range") / 500,
                           TranslationDirector::getText("number.font"), 35, -20);
    // Taken from the slider rather than from base, so the total matches the value the slider
    // really stands at.
    m_unitPrice = m_slider->getValue();
    setFeeIcon(m_slotItem->getTradeType());
    updatePrices();
}

void AuctionSellView::onPriceChanged(CCObject*) {
    m_unitPrice = m_slider->getValue();
    updatePrices();
}

// Derives total, fee and the state of the sell controls from m_unitPrice and the slot's item. Code
// that changes either has to call this afterwards.
void AuctionSellView::updatePrices() {
    if (m_slotItem) {
        // Widened before the multiplication: 3,000,000 times 1,000 would overflow a 32-bit int.
        m_totalPrice = (long long)m_unitPrice * m_slotItem->getCount();
        setSellEnabled(m_unitPrice > 0);
        const int tradeType = m_slotItem->getTradeType();
        if (tradeType == 2 || tradeType == 3) {
            const float rate =
                StaticConstants::realOf(tradeType == 2 ? "auction_fee_coin" : "auction_fee_diamond");
            // The fraction is cut off: a total of 1,990 at a rate of 0.05 gives 99.5 and so a fee
            // of 99.
            m_fee = (long long)(float(m_totalPrice) * rate);
        }
    } else {
        m_totalPrice = 0;
        m_fee = 0;
        setSellEnabled(false);
    }
    const std::string total = std::to_string(m_totalPrice), fee = std::to_string(m_fee);
    if (m_totalLabel)
        m_totalLabel->setString(formatLocalized("trade.auction.sellview.price", total).c_str());
    if (m_feeLabel) m_feeLabel->setString(formatLocalized("trade.auction.sellview.tip", fee).c_str());
    // Each currency icon follows its figure, whatever its length.
    const std::pair<CCLabelTTF*, CCSprite*> rows[] = {{m_totalLabel, m_totalIcon}, {m_feeLabel, m_feeIcon}};
    // The icon keeps at least 130 from the label's position: a text 80 wide gives 130, one 150
    // wide gives 180.
    for (const auto& [label, icon] : rows)
        if (label && icon) icon->setPositionX(label->getPositionX() + std::max(130.0f, label->getContentSize().width + 30));
}

void AuctionSellView::setSellEnabled(bool enabled) {
    if (m_slider) m_slider->setEnabled(enabled);
    for (int tag : {4, 5})
        if (CCNode* part = m_sellGroup ? m_sellGroup->getChildByTag(tag) : nullptr) part->setVisible(enabled);
    if (m_sellButton) {
        m_sellButton->setEnabled(enabled);
        m_sellButton->setLabelString(enabled ? TranslationDirector::getText("trade.Depot.sell") : "",
                                     CCPointZero);
    }
}

// The player needs the fee in the item's own currency before anything is sent; a balance equal to
// the fee is enough. Nothing is deducted here, that waits for onSellResponse.
void AuctionSellView::onSell(CCObject*) {
    const int tradeType = m_slotItem ? m_slotItem->getTradeType() : 0;
    if (tradeType == 2 && CGamePlayerInfoManager::getInstance()->getCoins() < m_fee) {
        VIPNavigate::getInstance()->showTip(VipTip::BuyCoins, 0);
        return;
    }
    if (tradeType == 3 && CGamePlayerInfoManager::getInstance()->getCash() < m_fee) {
        VIPNavigate::getInstance()->showTip(VipTip::Gems, 0);
        return;
    }
    // The unit price is 0 while the slot is empty or a first price has not arrived, so no listing
    // goes out without one.
    if (!m_slotItem || m_slotItem->getCount() <= 0 || m_unitPrice <= 0) return;
    Services::overlays().showLoading();
    // Only hero cards and equipment are known to the server by their card id.
    CGameSceneHttpManager::getInstance()->requestAuctionSell(
        isUnique(m_slotItem) ? m_slotItem->getCardId() : -1, m_slotItem->getStaticId(), m_slotItem->getItemType(), m_slotItem->getCount(),
        m_totalPrice, m_slotItem->getName().c_str(), this, callfuncO_selector(AuctionSellView::onSellResponse));
}

// A refused listing leaves slot, price and item as they were. After success the item is gone for
// good, so the slot is emptied without returnSlotItem.
void AuctionSellView::onSellResponse(CCObject* reply) {
    Services::overlays().hideLoading();
    if (!ServerReply::succeeded(reply)) {
        Services::overlays().showErrorCode(auction::errcodeOf(reply));
        return;
    }
    // Copied before the field is cleared, since the listing's price is built from it below.
    const int unitPrice = m_unitPrice;
    m_unitPrice = 0;
    m_slider->reset();
    if (HomeCardDelegate* item = m_slotItem) {
        // Holds the item until the end of the block, past its removal from the collection and from
        // the slot.
        item->retain();
        if (CCDictionary* data = auction::dataDictionary(reply)) {
            AuctionItemInfo* listing = AuctionItemInfo::create();
            listing->setAuctionID(auction::intOf(data, "auctionID"));
            listing->setResult(0);
            listing->setStatus(AuctionItemInfo::kWaiting);
            listing->setCountdown(kWaitingSeconds);
            listing->setPrice((long long)unitPrice * item->getCount());
            listing->setItemType(item->getItemType());
            listing->setCount(item->getCount());
            listing->setStaticID(item->getStaticId());
            listing->setCardID(isUnique(item) ? item->getCardId() : -1);
            listing->setSellerID(CGameSceneHttpManager::getInstance()->userId);
            // Level and skill level are filled in for hero cards only.
            if (auto* card = dynamic_cast<HomeCard*>(item)) {
                listing->setLevel(card->getLevel());
                listing->setSkillLevel(card->getSkillLevel());
            }
            AuctionDataManager::getInstance()->addMyAuction(listing);
            // The amount charged and tracked is the server's, not the m_fee worked out for
            // display.
            const int fee = auction::intOf(data, "fee");
            if (item->getTradeType() == 2) {
                CGamePlayerInfoManager* player = CGamePlayerInfoManager::getInstance();
                player->setCoins(ServerReply::clampedSum(player->getCoins(), -static_cast<long long>(fee)));
                CGameTrackManager::getInstance()->trackOutflow(kCoinsOut, kAuctionTax, fee);
            } else if (item->getTradeType() == 3) {
                CGamePlayerInfoManager* player = CGamePlayerInfoManager::getInstance();
                player->setCash(ServerReply::clampedSum(player->getCash(), -static_cast<long long>(fee)));
                CGameTrackManager::getInstance()->trackOutflow(kGemsOut, kAuctionTax, fee);
            }
        }
        // The server holds the item now, with or without a listing to show for it: it leaves
        // the collection either way, so that it cannot be offered twice.
        removeFromCollection(item);
        if (HeroTableViewCell* card = getSlotCard()) {
            card->setTouchEnabled(false);
            card->moveDelegate = nullptr;
            // Removed at once rather than through removeLater, as this runs from a reply and not
            // from the card's own touch handler.
            card->removeFromParent();
        }
        setSlotLink(nullptr);
        retainInto(m_slotItem, static_cast<HomeCardDelegate*>(nullptr));
        m_slotIndex = -1;
        item->release();
    }
    // The counts are refreshed after the item has left the collection.
    updateBagCounts();
    updatePrices();
    Services::overlays().showFloatNotice(TranslationDirector::getText("trade.auction.sell.success"),
                                         FloatNotice::AuctionSold);
}
