// The sell tab's set-up, its list of what can be sold, the table and the two bags.
#include "economy/AuctionSellView.h"

#include "economy/AuctionDataManager.h"
#include "economy/CategoryTab.h"
#include "economy/PriceSlider.h"
#include "gamedata/text/TranslationDirector.h"
#include "home/CGameItemCard.h"
#include "home/EquipCard.h"
#include "home/HeroTableViewCell.h"
#include "home/HomeData.h"
#include "home/ItemCardInfoLayer.h"
#include "player/CGamePlayerInfoManager.h"
#include "player/FTUEManager.h"
#include "services/Services.h"
#include "ui/CGameNormalButton.h"
#include "ui/CGameStrokeLabel.h"

// Builds the sell tab and feeds its card table from m_list, which reloadList fills from the
// player's collection for the bag named by m_bag. The table reads that list through the data
// source methods, so each change to the list must be followed by a reload, a cell update or a cell
// removal. Switching the bag or choosing a category changes the list first and then replays the
// table through dropAndReplay. A drag starts in createDragNode, which dims the source cell, and
// ends either in dropped or in dragReturned, which restores the cell.
USING_NS_CC;
USING_NS_CC_EXT;

namespace {
// Lower numbers get touches first in cocos2d-x, so the detail popup at -130 comes before the
// category tab (-113), the bag buttons (-112) and the table (-111).
constexpr int kDetailPriority = -130;
const CCSize kCardSize(150, 210);
const ccColor3B kItemBagTint = {31, 255, 0};
const ccColor3B kCardBagTint = {152, 0, 255};
CCSize win() {
    return CCDirector::sharedDirector()->getWinSize();
}
}  // namespace

// Only the members this view retains are released here. The nodes added with addChild belong to
// the scene graph. The macro skips null, so destruction after a failed init works too.
AuctionSellView::~AuctionSellView() {
    CC_SAFE_RELEASE(m_list);
    CC_SAFE_RELEASE(m_listBackground);
    CC_SAFE_RELEASE(m_slotItem);
    CC_SAFE_RELEASE(m_slotLink);
    CC_SAFE_RELEASE(m_pendingDrop);
    CC_SAFE_RELEASE(m_pendingNode);
}

bool AuctionSellView::init() {
    if (!CCLayer::init()) return false;
    const CCSize win = CCDirector::sharedDirector()->getWinSize();
    // Created with new and not autoreleased, so the view owns one reference to each array until
    // the destructor.
    m_list = new CCArray();
    m_listBackground = new CCArray();
    // The list has to be filled before the table's reloadData below, because the table takes its
    // cell count and cells from it. m_slot is still null at this point, which reloadList checks
    // for.
    reloadList();
    buildPanels(win);

    m_table = createCardList(CCSizeMake(win.width, kListTop), kTouchPriority);
    if (!m_table) return false;
    m_table->setDragLayer(this, 50);
    addChild(m_table, 2);
    m_table->reloadData();

    m_slot = CCNode::create();
    m_slot->setPosition(ccp(win.width / 2 - 250, 470));
    addChild(m_slot, 3);
    m_category = CategoryTab::create(1, -113);
    if (m_category) {
        m_category->setPosition(ccp(80, 260));
        m_category->setSelectCallback(this, int_selector(AuctionSellView::onCategoryChosen));
        addChild(m_category, 4);
    }
    buildSellGroup(win);
    buildPrices(win);
    setSellEnabled(false);
    updatePrices();
    updateBagCounts();
    return true;
}

// Lays ten copies side by side: copy i starts at i times the image's own width, so copy 3 starts
// three widths in. The lines sit at z 1 over the strips at z 0. Only the strips go into the array,
// since only they are tinted.
void AuctionSellView::addListBackground(CCNode* page, CCArray* strips) {
    for (int i = 0; i < 10; ++i) {
        if (CCSprite* line = CCSprite::create("AuctionUI/au_line_bg.png")) {
            line->setAnchorPoint(ccp(0, 0.5f));
            line->setPosition(ccp(i * line->getContentSize().width, kListTop));
            page->addChild(line, 1);
        }
        if (CCSprite* strip = CCSprite::create("AuctionUI/au_cardTable_bg.jpg")) {
            strip->setAnchorPoint(CCPointZero);
            strip->setPosition(ccp(i * strip->getContentSize().width, 0));
            page->addChild(strip, 0);
            strips->addObject(strip);
        }
    }
}

void AuctionSellView::buildPanels(const CCSize& win) {
    if (CCSprite* panel = CCSprite::create("PublicUI/t_sell_bg.png")) {
        panel->setPosition(ccp(win.width / 2 - 250, 470));
        addChild(panel);
        CCLabelTTF* tip = CCLabelTTF::create(TranslationDirector::getText("trade.Depot.sellTip"),
                                             TranslationDirector::getText("text.font"), 31,
                                             CCSizeMake(99, 180), kCCTextAlignmentCenter);
        tip->setPosition(ccp(win.width / 2 - 250, 470));
        addChild(tip, 1);
    }
    addListBackground(this, m_listBackground);
    tintListBackground();
    m_itemBagButton = makeBagButton("PublicUI/Item_bag_bg.png", "PublicUI/Item_bag_icon.png", "itemBag_text",
                                    menu_selector(AuctionSellView::onItemBag), 430, &m_itemCount);
    m_cardBagButton = makeBagButton("PublicUI/Card_bag_bg.png", "PublicUI/Card_bag_icon.png", "heroBag_text",
                                    menu_selector(AuctionSellView::onCardBag), 300, &m_cardCount);
    // The bag shown sits 10 points lower than its place.
    if (m_itemBagButton) m_itemBagButton->setPositionY(m_itemBagButton->getPositionY() - 10);
}

// Returns null and leaves *count untouched when the button cannot be made, which is why
// updateBagCounts tests both labels. The count label is a child of the button's container, so it
// moves along when switchBag shifts the button.
CGameNormalButton* AuctionSellView::makeBagButton(const char* image, const char* icon, const char* key,
                                                  SEL_MenuHandler selector, float y, CCLabelTTF** count) {
    CGameNormalButton* button = CGameNormalButton::create(image, nullptr, selector, this, kTouchPriority - 1, true);
    if (!button) return nullptr;
    button->setIcon(icon, ccp(0, 10), 1);
    button->setStrokeLabel(TranslationDirector::getText(key), TranslationDirector::getText("title.font"), 22,
                           CCSizeZero, ccp(0, -30), 2);
    button->setPosition(ccp(win().width - 80, y));
    *count = CCLabelTTF::create("", TranslationDirector::getText("number.font"), 26);
    (*count)->setPosition(ccp(0, 40));
    button->getContainer()->addChild(*count, 3);
    addChild(button, 3);
    return button;
}

// Must run again whenever m_bag changes, as the colour is worked out from it: green for the item
// bag, violet for the card bag.
void AuctionSellView::tintListBackground() {
    CCObject* o = nullptr;
    CCARRAY_FOREACH(m_listBackground, o) {
        static_cast<CCSprite*>(o)->setColor(m_bag == kItemBag ? kItemBagTint : kCardBagTint);
    }
}

// Rebuilds the list in place, so the table keeps reading the same array. In the item bag, type 24
// entries are the collection's own objects, while types 2, 3, 4 and 26 are cut into new stack
// objects on each call. Pointers to earlier stack entries are therefore not found in the rebuilt
// list.
void AuctionSellView::reloadList() {
    m_list->removeAllObjects();
    HomeData* home = HomeData::getInstance();
    if (m_bag == kItemBag) {
        if (CCArray* equipment = home->getItemList(24)) m_list->addObjectsFromArray(equipment);
        for (int type : {2, 3, 4, 26}) {
            // A null list needs no test here, because CCARRAY_FOREACH skips it.
            CCArray* held = home->getItemList(type);
            CCObject* o = nullptr;
            CCARRAY_FOREACH(held, o) {
                if (auto* item = dynamic_cast<HomeCardDelegate*>(o)) addItemStacks(item, m_list);
            }
        }
    } else {
        HomeCard* onJourney = Services::journey().journeyHero();
        CCObject* o = nullptr;
        CCARRAY_FOREACH(home->getItemList(15), o) {
            auto* card = dynamic_cast<HomeCard*>(o);
            // A hero is offered only with status 0, group 0 and no journey under way.
            if (card && card->getStatus() == 0 && card->getGroupId() == 0 && card != onJourney) m_list->addObject(card);
        }
    }
    if (m_slotItem && m_slot) m_list->removeObject(m_slotItem);
    // The rebuild brings back the collection's order, so the chosen category is applied again. 0
    // means that none has been chosen and leaves the order alone.
    if (m_categoryInForce) sortCardsByCategory(m_list, m_categoryInForce);
}

// Full packs come first, then the remainder. With a pack of 10, a count of 25 gives entries of 10,
// 10 and 5, a count of 20 gives two of 10, and a count of 0 adds nothing. The held item itself is
// not changed.
void AuctionSellView::addItemStacks(HomeCardDelegate* held, CCArray* out) {
    // A pack of 0 would divide by zero: the collection's own reading never goes below 1.
    const int pack = HomeData::getItemPack();
    const int count = held->getCount();
    const int type = held->getItemType(), id = held->getStaticId();
    auto add = [&](int n) {
        HomeCardDelegate* stack = HomeData::createItem(-1, type, id, n, 1, 1, false);
        if (!stack) return;
        // A bound weapon stays bound when it is split off its card.
        if (held->getTradeType() == 1) stack->setTradeType(1);
        out->addObject(stack);
    };
    for (int i = 0; i < count / pack; ++i) add(pack);
    if (count % pack > 0) add(count % pack);
}

// The list comes before the table, which asks for its count and cells during reloadData.
void AuctionSellView::refresh() {
    reloadList();
    updateBagCounts();
    m_table->reloadData();
}

void AuctionSellView::updateBagCounts() {
    HomeData* home = HomeData::getInstance();
    CGamePlayerInfoManager* player = CGamePlayerInfoManager::getInstance();
    if (m_itemCount)
        m_itemCount->setString(
            CCString::createWithFormat("%d/%d", home->getItemBagUsed(), player->getItemBagSize())
                ->getCString());
    if (m_cardCount)
        m_cardCount->setString(
            CCString::createWithFormat("%d/%d", home->getCardCount(), player->getCardBagSize())
                ->getCString());
}

// Looks the entry up by pointer, so an equal stack that is a different object is not a match.
// CCArray reports a miss as CC_INVALID_INDEX, turned into -1 here for the callers' sign tests.
int AuctionSellView::indexInList(HomeCardDelegate* item) const {
    const unsigned i = m_list->indexOfObject(item);
    return i == CC_INVALID_INDEX ? -1 : int(i);
}

unsigned int AuctionSellView::numberOfCellsInTableView(CCTableView*) {
    return m_list->count();
}

// Reuses a scrolled-off cell when the table has one and otherwise makes a new one. A reused cell
// still carries the looks of its former item, so the bind mark and the opacity are reset before
// the new item's state is applied.
CCTableViewCell* AuctionSellView::tableCellAtIndex(CCTableView* table, unsigned int idx) {
    auto* item = idx < m_list->count() ? dynamic_cast<HomeCardDelegate*>(m_list->objectAtIndex(idx)) : nullptr;
    auto* cell = dynamic_cast<HeroTableViewCell*>(table->dequeueCell());
    if (cell)
        cell->setItem(item, kCardSize, int(idx), true, 0, false, 0);
    else
        cell = HeroTableViewCell::create(item, int(idx), kCardSize, true, true);
    if (!cell) return new CCTableViewCell();
    while (CCNode* mark = cell->getChildByTag(kBindMarkTag)) mark->removeFromParent();
    // A reused cell may still be at the 128 that createDragNode gave it.
    cell->setCardOpacity(255);
    if (item && item->getTradeType() == 1) {
        CCNode* mark = CCNode::create();
        if (CCSprite* bind = CCSprite::create("AuctionUI/s_bind.png")) mark->addChild(bind);
        mark->addChild(CCLabelTTF::create(TranslationDirector::getText("can_text2"),
                                          TranslationDirector::getText("text.font"), 28));
        mark->setPosition(ccp(kCardSize.width / 2, 40));
        cell->addChild(mark, 2, kBindMarkTag);
    }
    return cell;
}

void AuctionSellView::tableCellTouched(CCTableView*, CCTableViewCell* tableCell) {
    auto* cell = dynamic_cast<HeroTableViewCell*>(tableCell);
    HomeCardDelegate* item = cell ? cell->getItem() : nullptr;
    if (!item) return;
    // The flag is cleared on the item and the icon hidden on the visible card, so the change shows
    // without a table reload.
    item->setNew(false);
    if (CGameItemCard* card = cell->getCard()) card->setNewIconVisible(false);
    if (ItemCardInfoLayer* detail =
            ItemCardInfoLayer::create(item, cell->convertToWorldSpace(CCPointZero), kDetailPriority)) {
        // Climbs to the topmost ancestor, so that the popup is drawn over the whole scene and not
        // just within this tab's own layer.
        CCNode* scene = this;
        while (scene->getParent()) scene = scene->getParent();
        scene->addChild(detail, 100);
    }
}

// Reaches only a cell the table currently has on show. An entry scrolled out of view needs
// nothing, since tableCellAtIndex sets full opacity when its cell is filled again.
void AuctionSellView::setCardOpacity(HomeCardDelegate* item, GLubyte opacity) {
    const int index = indexInList(item);
    if (auto* cell = index >= 0 ? dynamic_cast<HeroTableViewCell*>(m_table->cellAtIndex(unsigned(index))) : nullptr)
        cell->setCardOpacity(opacity);
}

// The entry leaves the list and its cell closes up; the rest of the row moves over.
void AuctionSellView::removeEntry(HomeCardDelegate* entry) {
    const int index = indexInList(entry);
    if (index < 0) return;
    // The list may hold the last reference to a split stack, so the entry is kept alive until the
    // table has finished.
    entry->retain();
    // The list shrinks before the table does, so that a cell count asked for during the removal is
    // already the new one.
    m_list->removeObjectAtIndex(unsigned(index));
    m_table->removeCellAtIndex(index, nullptr, nullptr);
    entry->release();
}

// An entry without a visible cell is skipped, because its cell is filled from the entry when it
// scrolls into view.
void AuctionSellView::redrawEntry(HomeCardDelegate* entry) {
    const int index = indexInList(entry);
    if (index >= 0 && m_table->cellAtIndex(unsigned(index))) m_table->updateCellAtIndex(unsigned(index));
}

// The dragged node is a second cell for the same item. The original stays in the row at about half
// opacity (128 of 255) to mark where the card came from. A cell without an item cannot be dragged.
CCNode* AuctionSellView::createDragNode(CCTableViewCell* tableCell) {
    auto* cell = dynamic_cast<HeroTableViewCell*>(tableCell);
    HomeCardDelegate* item = cell ? cell->getItem() : nullptr;
    if (!item) return nullptr;
    HeroTableViewCell* node = HeroTableViewCell::create(item, int(cell->getIdx()), kCardSize, false, true);
    cell->setCardOpacity(128);
    return node;
}

bool AuctionSellView::dropped(NewTableView*, CCNode* dragNode, const CCPoint& touchPoint) {
    return onCardDropped(dragNode, touchPoint);
}

// The item is taken from the dragged node and its cell looked up afresh, as the table may have
// reused the original cell during the drag.
void AuctionSellView::dragReturned(NewTableView*, CCNode* dragNode, const CCPoint&) {
    if (auto* cell = dynamic_cast<HeroTableViewCell*>(dragNode)) setCardOpacity(cell->getItem(), 255);
}

void AuctionSellView::cellAppear(NewTableView*, CCTableViewCell* cell, int, float) {
    slideCellIn(cell);
}

void AuctionSellView::onItemBag(CCObject*) {
    switchBag(kItemBag);
}

void AuctionSellView::onCardBag(CCObject*) {
    switchBag(kCardBag);
}

// Ignored while an earlier switch is still replaying. The category tab is set even when the bag
// stays the same, but everything after that runs only for a real change.
void AuctionSellView::switchBag(int bag) {
    if (m_busy) return;
    if (m_category) m_category->setCategoryType(bag == kItemBag ? 1 : 2);
    if (bag == m_bag) return;
    // The slot is emptied while m_bag and the list still belong to the old bag.
    clearSlot();
    m_bag = bag;
    reloadList();
    tintListBackground();
    CGameNormalButton* shown = bag == kItemBag ? m_itemBagButton : m_cardBagButton;
    CGameNormalButton* other = bag == kItemBag ? m_cardBagButton : m_itemBagButton;
    // These moves are relative, so each button must move exactly once per switch. Going to the
    // card bag lifts the item button from 420 to 430 and lowers the card button from 300 to 290.
    if (shown) shown->runAction(CCMoveBy::create(0.1f, ccp(0, -10)));
    if (other) other->runAction(CCMoveBy::create(0.1f, ccp(0, 10)));
    dropAndReplay(true);
}

// Sorts the existing list in place without rebuilding it. Choosing the category already in force
// does nothing, so it neither replays the table nor raises m_sorts.
void AuctionSellView::onCategoryChosen(int category) {
    if (category == m_categoryInForce) return;
    m_categoryInForce = category;
    sortCardsByCategory(m_list, category);
    ++m_sorts;
    dropAndReplay(false);
}

// Passing true blocks further bag switches until onReplayed clears m_busy. Passing false leaves
// the flag as it is.
void AuctionSellView::dropAndReplay(bool busy) {
    if (busy) m_busy = true;
    m_table->dropAndReplay(this, callfuncN_selector(AuctionSellView::onReplayed));
}

void AuctionSellView::onReplayed(CCNode*) {
    m_busy = false;
}

void AuctionSellView::onEnter() {
    CCLayer::onEnter();
    // Registers at -110, just behind the table, and swallows touches. As ccTouchBegan accepts
    // every touch, whatever the tab's controls leave unclaimed stops here and does not reach
    // delegates with higher numbers.
    CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority + 1, true);
    FTUEManager::getInstance()->startStep("kFTUE_Intro_Sell_Item_Info1", this,
                                          callfuncO_selector(AuctionSellView::onSellInfoDone), CCPointZero);
}

void AuctionSellView::onExit() {
    // The dispatcher retains its delegates, so without this the view would stay alive and keep
    // taking touches after leaving the scene.
    CCDirector::sharedDirector()->getTouchDispatcher()->removeDelegate(this);
    CCLayer::onExit();
}

// Chains the second tutorial step to the end of the first. It passes no callback, so the chain
// ends there.
void AuctionSellView::onSellInfoDone(CCObject*) {
    FTUEManager::getInstance()->startStep("kFTUE_Intro_Sell_Item_Info2", nullptr, nullptr, CCPointZero);
}

// The base and the glow lie at z 0, the button at z 1 and the circle over it at z 2. All are
// placed relative to the group, so moving the group moves the whole button.
void AuctionSellView::buildSellGroup(const CCSize& win) {
    m_sellGroup = CCNode::create();
    m_sellGroup->setPosition(ccp(win.width / 2 + 200, 340));
    addChild(m_sellGroup, 3);
    if (CCSprite* base = CCSprite::create("homeUI/h_button_decompose_normal2.png")) m_sellGroup->addChild(base, 0);
    if (CCSprite* glow = CCSprite::create("homeUI/h_button_decompose_selected_bg.png")) m_sellGroup->addChild(glow, 0, 4);
    m_sellButton = CGameNormalButton::create("homeUI/h_button_decompose_normal.png", nullptr,
                                             menu_selector(AuctionSellView::onSell), this, kTouchPriority, true);
    if (m_sellButton) {
        m_sellButton->setLabel("", TranslationDirector::getText("text.font"), 40, CCSizeZero, ccp(-1, -1));
        m_sellGroup->addChild(m_sellButton, 1, 6);
    }
    if (CCSprite* circle = CCSprite::create("homeUI/h_button_decompose_circle.png")) m_sellGroup->addChild(circle, 2, 5);
}

void AuctionSellView::buildPrices(const CCSize& win) {
    const float x = win.width / 2 + 200;
    if (CCSprite* strip = CCSprite::create("AuctionUI/au_tip_bg.png")) {
        strip->setPosition(ccp(x, 640));
        addChild(strip, 1);
    }
    CCLabelTTF* hint = CCLabelTTF::create(TranslationDirector::getText("trade.Auction.priceTip"),
                                          TranslationDirector::getText("text.font"), 26);
    hint->setPosition(ccp(x, 640));
    addChild(hint, 2);
    m_slider = PriceSlider::create("AuctionUI/au_slider_bg.png", "AuctionUI/au_slider.png", 16, 10, 5, kTouchPriority,
                                   true);
    if (m_slider) {
        m_slider->setPosition(ccp(x, 560));
        // Locked at first, because there is no item in the slot to price yet.
        m_slider->setEnabled(false);
        m_slider->setCallback(this, callfuncO_selector(AuctionSellView::onPriceChanged));
        addChild(m_slider, 3);
    }
    // Pointers to the members let one loop build both rows: the total at height 500 and the fee 50
    // lower at 450.
    CCLabelTTF** labels[] = {&m_totalLabel, &m_feeLabel};
    for (int i = 0; i < 2; ++i) {
        CCLabelTTF* label = CCLabelTTF::create("", TranslationDirector::getText("text.font"), 30);
        // Anchored at the left edge, so a longer number grows to the right from x - 150 towards
        // the coin at x - 20.
        label->setAnchorPoint(ccp(0, 0.5f));
        label->setPosition(ccp(x - 150, 500 - i * 50));
        addChild(label, 2);
        *labels[i] = label;
        if (CCSprite* coin = CCSprite::create("Map/m_icon_coin_small.png")) {
            coin->setPosition(ccp(x - 150 + 130, 500 - i * 50));
            addChild(coin, 2);
            (i == 0 ? m_totalIcon : m_feeIcon) = coin;
        }
    }
}
