/*
 * Runs the page on which a player gives bag items to the corps' depot grids and takes them back. A
 * list card dropped on a grid passes donateRefusal and, for stacks, a count chooser before
 * requestDonate; the reply leads to moveDonatedToGrid. A grid card let go over the list goes
 * through requestTake and applyTaken. Both directions share m_dragNode, m_dragGrid and
 * m_dragCount, with m_dragItem for donations; they are set before the request because the reply
 * handlers rely on them, and forgetDrag clears them. A failed move asks for the depot's index
 * again, which refills the grids.
 */
#include "economy/CGameCorpsDepotLayer.h"

#include <climits>

#include "economy/AuctionSellView.h"
#include "economy/CategoryTab.h"
#include "economy/EconomyReply.h"
#include "gamedata/ServerReply.h"
#include "gamedata/text/LocalizedFormat.h"
#include "gamedata/text/TranslationDirector.h"
#include "home/CGameItemCard.h"
#include "home/HeroTableViewCell.h"
#include "home/HomeCard.h"
#include "home/HomeData.h"
#include "home/ItemCardInfoLayer.h"
#include "net/CGameSceneHttpManager.h"
#include "player/CGamePlayerInfoManager.h"
#include "services/Services.h"
#include "social/CGameCorpsScene.h"
#include "player/CGamePlayerInfoManager.h"
#include "services/Services.h"
#include "ui/CGameHelpers.h"
#include "ui/CGameNormalButton.h"
#include "ui/CGameStrokeLabel.h"
#include "ui/ChooseNumLayer.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const CCSize kCardSize(150, 210);
const CCSize kGridCell(180, 230);
// Tags of a list cell's children; the card's tag is how later code finds it in the cell to redraw
// or dim it.
constexpr int kListCardTag = 1;
constexpr int kGroupMarkTag = 2;
constexpr int kBindMarkTag = 8;
constexpr int kGemFeeLevel = 30;
// Green marks the item list, violet the hero card list.
const ccColor3B kItemTint = {31, 255, 0};
const ccColor3B kCardTint = {152, 0, 255};

// Items of these types are donated as the object itself; the others as a new item with the chosen
// count.
bool isCard(const HomeCardDelegate* item) {
    return item->getItemType() == 15 || item->getItemType() == 16;
}

}  // namespace

// ---- DepotGrid -----------------------------------------------------------------------------

DepotGrid* DepotGrid::create(int index, int rarity, int unlockLevel) {
    auto* grid = new DepotGrid();
    grid->autorelease();
    grid->init();
    grid->m_index = index;
    grid->m_rarity = rarity;
    grid->m_unlockLevel = unlockLevel;
    char image[48];
    std::snprintf(image, sizeof image, "SocialUI/s_corps_%d_bg.png", rarity);
    CCSprite* background = spriteOrEmpty(image);
    background->setScale(1.15f);
    // Scaling the sprite does not change the grid's own size, so the factor is applied again: art
    // 100 wide gives a grid 115 wide. The drop test in onListCardDropped depends on this size.
    const CCSize size = CCSizeMake(background->getContentSize().width * 1.15f,
                                   background->getContentSize().height * 1.15f);
    grid->setContentSize(size);
    background->setPosition(ccp(size.width / 2, size.height / 2));
    grid->addChild(background, -1);
    return grid;
}

// The card is a child node and goes with the grid; the item is held by a reference of the grid's
// own.
DepotGrid::~DepotGrid() {
    CC_SAFE_RELEASE(m_item);
}

HeroTableViewCell* DepotGrid::getCardNode() const {
    return m_card;
}

// The old lock and text are removed first, so repeated calls do not pile them up and unlocking
// needs nothing more.
void DepotGrid::setLocked(bool locked) {
    m_locked = locked;
    removeChildByTag(kLockTag, true);
    removeChildByTag(kLockTextTag, true);
    if (!locked) return;
    const CCSize size = getContentSize();
    if (CCSprite* lock = CCSprite::create("SocialUI/s_corps_lock.png")) {
        lock->setScale(1.15f);
        lock->setPosition(ccp(size.width / 2, size.height / 2));
        addChild(lock, 1, kLockTag);
    }
    char key[48];
    // Level ids are turned into name numbers by taking off 40000: 40012 looks up Name12.
    std::snprintf(key, sizeof key, "MapScene.Levels.Name%d", m_unlockLevel - 40000);
    const std::string line =
        formatLocalized("MapScene.Dungeon.PreDungeonUnlock", TranslationDirector::getText(key));
    if (CGameStrokeLabel* label = CGameStrokeLabel::createWithDimensions(
            line.c_str(), TranslationDirector::getText("title.font"), 25, CCSizeMake(130, 300),
            kCCTextAlignmentCenter, kCCVerticalTextAlignmentCenter, 1, ccWHITE, ccBLACK)) {
        label->setPosition(ccp(size.width / 2, size.height * 2 / 3));
        addChild(label, 2, kLockTextTag);
    }
}

// Replaces the grid's card and item together; null leaves the grid empty. m_card is a plain
// pointer that holds as long as the card is in use here, while m_item is retained.
void DepotGrid::setItemNode(HeroTableViewCell* card) {
    if (m_card) {
        // Cleared first so that the leaving card no longer reports to the page.
        m_card->moveDelegate = nullptr;
        // A card on its way back from a drag is no longer the grid's child.
        m_card->removeFromParentAndCleanup(true);
        m_card = nullptr;
    }
    // The old item is released before the new one is retained. A caller that passes a card for the
    // same item must hold that item itself, as applyTaken does.
    CC_SAFE_RELEASE_NULL(m_item);
    if (!card) return;
    // Centres the card by its lower left corner: in a grid 170 wide, a card of 150 starts at 10.
    card->setPosition(ccp((getContentSize().width - kCardSize.width) / 2, (getContentSize().height - kCardSize.height) / 2));
    // The card's item is its user data; the page finds the grid of a card through the grids.
    addChild(card, 0, kCardTag);
    m_card = card;
    m_item = card->getItem();
    CC_SAFE_RETAIN(m_item);
}

// ---- The page ------------------------------------------------------------------------------

CGameCorpsDepotLayer* CGameCorpsDepotLayer::create() {
    auto* layer = new CGameCorpsDepotLayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

// Releases what this class retained. The table, grids and buttons belong to the node tree.
CGameCorpsDepotLayer::~CGameCorpsDepotLayer() {
    CC_SAFE_RELEASE(m_items);
    CC_SAFE_RELEASE(m_cards);
    CC_SAFE_RELEASE(m_listBackground);
    CC_SAFE_RELEASE(m_dragNode);
    CC_SAFE_RELEASE(m_dragItem);
}

// The order matters: the arrays must exist before buildLists fills them, the table in buildPage
// reads those lists, and the reply to requestIndex writes into the grids that buildPage made.
bool CGameCorpsDepotLayer::init() {
    if (!CCLayer::init()) return false;
    m_items = new CCArray();
    m_cards = new CCArray();
    m_listBackground = new CCArray();
    buildLists();
    buildPage();
    requestIndex();
    return true;
}

// Returns the text key of the first reason against the donation, or null for none. Null also comes
// back for a missing item, so the caller has to check for that itself. A wrong rarity is named
// before the auction's own rules, and a locked grid last.
const char* CGameCorpsDepotLayer::donateRefusal(HomeCardDelegate* item, int gridRarity, bool gridLocked,
                                                int playerLevel, FloatNotice* kind) {
    if (!item) return nullptr;
    if (item->getRarity() != gridRarity) {
        if (kind) *kind = FloatNotice::SellRefused;
        return "Corps.depot.rarity_error";
    }
    if (const char* refusal = AuctionSellView::refusalOf(item, playerLevel, kind)) return refusal;
    if (gridLocked) {
        if (kind) *kind = FloatNotice::SellRefused;
        return "Corps.depot.unlock_error";
    }
    return nullptr;
}

// Rebuilds both lists and the bag counts from HomeData. The table is not told, so callers reload
// it afterwards.
void CGameCorpsDepotLayer::buildLists() {
    m_items->removeAllObjects();
    m_cards->removeAllObjects();
    HomeData* home = HomeData::getInstance();
    // Equipment and weapons one object each; stacks in packs of "ITEM_PACK".
    for (int type : {24, 2, 3, 4, 26}) {
        CCObject* o = nullptr;
        CCARRAY_FOREACH(home->getItemList(type), o) {
            auto* item = dynamic_cast<HomeCardDelegate*>(o);
            if (!item) continue;
            if (type == 24 || type == 26)
                m_items->addObject(item);
            else
                AuctionSellView::addItemStacks(item, m_items);
        }
    }
    // The hero on a journey is left out, and so are cards with a status other than 0 or in a
    // group; such heroes do not show up for donation.
    HomeCard* onJourney = Services::journey().journeyHero();
    CCObject* o = nullptr;
    CCARRAY_FOREACH(home->getItemList(15), o) {
        auto* card = dynamic_cast<HomeCard*>(o);
        if (card && card->getStatus() == 0 && card->getGroupId() == 0 && card != onJourney) m_cards->addObject(card);
    }
    // The counts are kept in members because updateBagLabels prints them without asking HomeData
    // again.
    m_cardCount = home->getCardCount();
    m_itemBagUsed = home->getItemBagUsed();
}

// Builds one of the two bag buttons and hands its count label back through the last parameter, so
// that updateBagLabels can rewrite the text later. Icon, count and caption sit on the button and
// move with it in switchList.
CGameNormalButton* CGameCorpsDepotLayer::makeBagButton(const char* image, const char* icon, const char* caption,
                                                       SEL_MenuHandler selector, const CCPoint& at,
                                                       const CCPoint& iconAt, CCLabelTTF** label) {
    CGameNormalButton* button = CGameNormalButton::create(image, nullptr, selector, this, kButtonPriority, true);
    if (!button) return nullptr;
    button->setIcon(icon, iconAt, 1);
    *label = CCLabelTTF::create("", TranslationDirector::getText("number.font"), 26);
    // Left of the icon, within the button's picture, as on the depot's bag tabs.
    (*label)->setPosition(ccp(-22, -9));
    button->getContainer()->addChild(*label, 3);
    if (CGameStrokeLabel* name =
            CGameStrokeLabel::create(TranslationDirector::getText(caption),
                                     TranslationDirector::getText("text.font"), 26, 2, ccWHITE, ccBLACK)) {
        name->setPosition(ccp(70, 23));
        button->getContainer()->addChild(name, 3);
    }
    button->setPosition(at);
    addChild(button, 100);
    return button;
}

void CGameCorpsDepotLayer::buildPage() {
    const CCSize win = CCDirector::sharedDirector()->getWinSize();
    if (CCSprite* background = CCSprite::create("AuctionUI/t_main_bg.jpg")) {
        background->setAnchorPoint(ccp(0.5f, 0));
        background->setPosition(ccp(win.width / 2, 0));
        addChild(background, -2);
    }
    // The background pieces are collected in m_listBackground, which tintListBackground then walks
    // to colour them.
    AuctionSellView::addListBackground(this, m_listBackground);
    tintListBackground();
    m_itemBagButton = makeBagButton("PublicUI/Item_bag_bg.png", "PublicUI/Item_bag_icon.png", "itemBag_text",
                                    menu_selector(CGameCorpsDepotLayer::onItemBag), ccp(win.width - 280, 258),
                                    ccp(42, 15), &m_itemBagLabel);
    m_cardBagButton = makeBagButton("PublicUI/Card_bag_bg.png", "PublicUI/Card_bag_icon.png", "heroBag_text",
                                    menu_selector(CGameCorpsDepotLayer::onCardBag), ccp(win.width - 96, 268),
                                    ccp(42, 20), &m_cardBagLabel);
    updateBagLabels();
    m_category = CategoryTab::create(1, kCategoryPriority);
    if (m_category) {
        m_category->setPosition(ccp(80, 260));
        m_category->setSelectCallback(this, int_selector(CGameCorpsDepotLayer::onCategoryChanged));
        addChild(m_category, 101);
    }
    m_table = createCardList(CCSizeMake(win.width, kListTop), kListPriority);
    // Cards dragged out of the list are shown on this layer at z order 3, above the table and the
    // grid view at 2.
    m_table->setDragLayer(this, 3);
    addChild(m_table, 2);
    m_table->reloadData();

    m_gridView = CGameGridView::create(CCSizeMake(win.width, 250), kGridCell, 1, 0);
    m_gridView->setPosition(ccp(0, 340));
    m_gridView->setTouchPriority(kListPriority);
    m_gridView->setTouchDelegate(this);
    m_gridView->setEmptyText(TranslationDirector::getText("trade.auction.search.empty"));
    addChild(m_gridView, 2);
    const int progress = CGamePlayerInfoManager::getInstance()->getCorpsLevelId();
    for (int i = 0; i < kGridCount; ++i) {
        // Two neighbouring grids share one unlock row: grids 0 and 1 use row 1, grids 2 and 3 use
        // row 2.
        const GuildUnlockEntry* unlock = CGameCorpsScene::findDepotUnlock(i / 2 + 1);
        // A pair without its row stays locked.
        const int level = unlock ? unlock->LevelID : INT_MAX;
        DepotGrid* grid = DepotGrid::create(i, DepotGrid::rarityOf(i), level);
        CCNode* cell = CCNode::create();
        cell->setContentSize(kGridCell);
        // Makes the position refer to the anchor point, so the centre anchor set next puts the
        // grid in the middle of its cell.
        grid->ignoreAnchorPointForPosition(false);
        grid->setAnchorPoint(ccp(0.5f, 0.5f));
        grid->setPosition(ccp(kGridCell.width / 2, kGridCell.height / 2));
        cell->addChild(grid);
        // The level itself must be passed, not just reached: with an unlock level of 40005,
        // progress 40005 is still locked and 40006 opens the grid.
        grid->setLocked(progress <= level);
        // A plain pointer: the grid lives as a child of its cell, and its index here is the one
        // sent to the server.
        m_grids[i] = grid;
        m_gridView->addItem(cell);
    }
    m_gridView->layoutItems(false);
    for (float y : {win.height / 2 + 195, win.height / 2 - 50}) {
        if (CCSprite* line = CCSprite::create("LoginUI/l_line_yellow.png")) {
            line->setPosition(ccp(win.width / 2, y));
            addChild(line, 1);
        }
    }
}

void CGameCorpsDepotLayer::onEnter() {
    CCLayer::onEnter();
    // The last argument makes the page swallow the touches it claims. The dispatcher holds a
    // reference to the page, so onExit must take it off again or the page would not be freed.
    CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, kPagePriority, true);
    const CCSize win = CCDirector::sharedDirector()->getWinSize();
    Services::statusBar().showInfoFrame(kInfoFrameKind, ccp(20, win.height - 120));
}

void CGameCorpsDepotLayer::onExit() {
    CCDirector::sharedDirector()->getTouchDispatcher()->removeDelegate(this);
    Services::statusBar().removeInfoFrame();
    CCLayer::onExit();
}

// Follows m_itemMode, so it has to run again after each change of the list shown.
void CGameCorpsDepotLayer::tintListBackground() {
    CCObject* o = nullptr;
    CCARRAY_FOREACH(m_listBackground, o) {
        static_cast<CCSprite*>(o)->setColor(m_itemMode ? kItemTint : kCardTint);
    }
}

// Shows used and total places, such as 37/50, from the counts last stored by buildLists or
// moveDonatedToGrid.
void CGameCorpsDepotLayer::updateBagLabels() {
    CGamePlayerInfoManager* player = CGamePlayerInfoManager::getInstance();
    if (m_itemBagLabel)
        m_itemBagLabel->setString(
            CCString::createWithFormat("%d/%d", m_itemBagUsed, player->getItemBagSize())->getCString());
    if (m_cardBagLabel)
        m_cardBagLabel->setString(
            CCString::createWithFormat("%d/%d", m_cardCount, player->getCardBagSize())->getCString());
}

unsigned int CGameCorpsDepotLayer::numberOfCellsInTableView(CCTableView*) {
    return shownList()->count();
}

CCTableViewCell* CGameCorpsDepotLayer::tableCellAtIndex(CCTableView* table, unsigned int idx) {
    CCTableViewCell* cell = table->dequeueCell();
    if (!cell) {
        cell = new CCTableViewCell();
        cell->autorelease();
    }
    // A reused cell still carries the card and marks of the row it showed before.
    cell->removeAllChildrenWithCleanup(true);
    auto* item = idx < shownList()->count() ? dynamic_cast<HomeCardDelegate*>(shownList()->objectAtIndex(idx)) : nullptr;
    // The cell remembers its item, and tableCellTouched and createDragNode read it from there.
    // Setting null for an index out of range also clears the old item.
    cell->setUserObject(item);
    if (!item) return cell;
    if (HeroTableViewCell* card = HeroTableViewCell::create(item, int(idx), kCardSize, true, true)) {
        card->setPosition(ccp(20, 0));
        cell->addChild(card, 0, kListCardTag);
    }
    auto* hero = item->getItemType() == 15 ? dynamic_cast<HomeCard*>(item) : nullptr;
    if (hero && hero->getGroupId() != 0) {
        CCNode* mark = CCNode::create();
        if (CCSprite* art = CCSprite::create("homeUI/h_group_in.png")) mark->addChild(art);
        // The group's first row names itself apart from the others.
        mark->addChild(CCLabelTTF::create(
            TranslationDirector::getText(hero->getGroupId() == 1 ? "HomeScene.Group.Name1"
                                                                 : "HomeScene.Group.Name2"),
            TranslationDirector::getText("text.font"), 22));
        mark->setPosition(ccp(54, 22));
        cell->addChild(mark, 1, kGroupMarkTag);
    }
    // Trade type 1 marks a bound item. It can be looked at, but donateRefusal turns it down
    // through the auction's rules.
    if (item->getTradeType() == 1) {
        CCNode* mark = CCNode::create();
        if (CCSprite* bind = CCSprite::create("AuctionUI/s_bind.png")) mark->addChild(bind);
        mark->addChild(CCLabelTTF::create(TranslationDirector::getText("can_text2"),
                                          TranslationDirector::getText("text.font"), 28));
        mark->setPosition(ccp(63, 20));
        cell->addChild(mark, 1, kBindMarkTag);
    }
    return cell;
}

void CGameCorpsDepotLayer::openDetail(HomeCardDelegate* item, CCNode* from) {
    if (!item) return;
    // Added to the page's parent when there is one, so the detail is not confined to the page's
    // own children.
    CCNode* parent = getParent() ? getParent() : this;
    if (ItemCardInfoLayer* detail =
            ItemCardInfoLayer::create(item, from ? from->convertToWorldSpace(CCPointZero) : CCPointZero, kDetailPriority))
        parent->addChild(detail, 100);
}

void CGameCorpsDepotLayer::tableCellTouched(CCTableView*, CCTableViewCell* cell) {
    auto* item = cell ? dynamic_cast<HomeCardDelegate*>(cell->getUserObject()) : nullptr;
    if (!item) return;
    // Looking at an item ends its new state, and the card is redrawn at once to show that.
    item->setNew(false);
    if (auto* card = dynamic_cast<HeroTableViewCell*>(cell->getChildByTag(kListCardTag)))
        card->setItem(item, kCardSize, int(cell->getIdx()), true, 0, false, 0);
    openDetail(item, cell);
}

// Does nothing for a null item, an item missing from the list shown, or a row that has no cell at
// the moment, so callers need not check.
void CGameCorpsDepotLayer::setListCardOpacity(HomeCardDelegate* item, int opacity) {
    const unsigned index = item ? shownList()->indexOfObject(item) : CC_INVALID_INDEX;
    CCTableViewCell* cell = index != CC_INVALID_INDEX && m_table ? m_table->cellAtIndex(index) : nullptr;
    if (auto* card = cell ? dynamic_cast<HeroTableViewCell*>(cell->getChildByTag(kListCardTag)) : nullptr)
        card->setCardOpacity(opacity);
}

// The drag shows a separate card while the one in the list stays and is dimmed to half.
// dragReturned or a failed drop makes it opaque again.
CCNode* CGameCorpsDepotLayer::createDragNode(CCTableViewCell* cell) {
    auto* item = cell ? dynamic_cast<HomeCardDelegate*>(cell->getUserObject()) : nullptr;
    if (!item) return nullptr;
    setListCardOpacity(item, 128);
    return CGameItemCard::create(item, false, kListPriority, false);
}

void CGameCorpsDepotLayer::dragReturned(NewTableView*, CCNode* dragNode, const CCPoint&) {
    if (auto* card = dynamic_cast<CGameItemCard*>(dragNode)) setListCardOpacity(card->getItem(), 255);
}

// Resets the shared state of a move. A grid of -1 means no move is under way, which
// onCardMoveEnded checks; a count of -1 means nothing has been sent yet.
void CGameCorpsDepotLayer::forgetDrag() {
    CC_SAFE_RELEASE_NULL(m_dragNode);
    CC_SAFE_RELEASE_NULL(m_dragItem);
    m_dragGrid = -1;
    m_dragCount = -1;
}

// Starts a donation when the card lands on a grid that accepts it. True means the page keeps the
// dragged node until the server answers; false gives it back to the caller.
bool CGameCorpsDepotLayer::onListCardDropped(CCNode* dragNode, const CCPoint& point) {
    auto* dragged = dynamic_cast<CGameItemCard*>(dragNode);
    HomeCardDelegate* item = dragged ? dragged->getItem() : nullptr;
    if (!item) return false;
    DepotGrid* target = nullptr;
    for (DepotGrid* grid : m_grids) {
        // The point is converted into each grid's own space, so the test holds wherever the grid
        // view has been scrolled. The edges count as inside.
        const CCPoint local = grid->convertToNodeSpace(point);
        const CCSize size = grid->getContentSize();
        if (local.x >= 0 && local.y >= 0 && local.x <= size.width && local.y <= size.height) target = grid;
    }
    if (!target) {
        setListCardOpacity(item, 255);
        return false;
    }
    FloatNotice kind = FloatNotice::Plain;
    if (const char* refusal = donateRefusal(item, target->getRarity(), target->isLocked(),
                                            CGamePlayerInfoManager::getInstance()->getLevel(), &kind)) {
        setListCardOpacity(item, 255);
        Services::overlays().showFloatNotice(TranslationDirector::getText(refusal), kind);
        return false;
    }
    // A move left unanswered (a chooser closed without a number) gives way to this one.
    if (m_dragNode && m_dragCount < 0) m_dragNode->removeFromParent();
    forgetDrag();
    // Node and item are retained because they have to last until the count is chosen and the reply
    // arrives.
    m_dragNode = dragNode;
    m_dragNode->retain();
    m_dragItem = item;
    m_dragItem->retain();
    m_dragGrid = target->getIndex();
    // A single item needs no count and is sent straight away.
    if (item->getCount() <= 1) {
        requestDonate(1);
        return true;
    }
    if (ChooseNumLayer* chooser = ChooseNumLayer::create(
            TranslationDirector::getText("trade.auction.sellview.sellNum"), item->getCount(), this,
            int_selector(CGameCorpsDepotLayer::onCountChosen))) {
        chooser->setTouchPriority(kButtonPriority);
        addChild(chooser, 300, kChooserTag);
    }
    return true;
}

void CGameCorpsDepotLayer::onCountChosen(int count) {
    // Without a number nothing is sent; the move stays open until the next drop replaces it.
    if (m_dragItem && count >= 1) requestDonate(count);
}

void CGameCorpsDepotLayer::requestDonate(int count) {
    if (!m_dragItem || m_dragGrid < 0) return;
    // Stored because the success path does not read an amount from the reply; moveDonatedToGrid
    // takes it from here.
    m_dragCount = count;
    Services::overlays().showLoading();
    CGameSceneHttpManager::getInstance()->requestCorpsPackagePush(
        m_dragGrid, m_dragItem->getCardId(), m_dragItem->getStaticId(), m_dragItem->getItemType(), count, this,
        callfuncO_selector(CGameCorpsDepotLayer::onDonateResponse));
}

void CGameCorpsDepotLayer::onDonateResponse(CCObject* reply) {
    Services::overlays().hideLoading();
    if (!ServerReply::succeeded(reply)) {
        Services::overlays().showErrorCode(economy::replyErrorCode(reply));
        // The move is undone on screen, and the fresh index shows what the depot really holds.
        setListCardOpacity(m_dragItem, 255);
        if (m_dragNode) m_dragNode->removeFromParent();
        forgetDrag();
        requestIndex();
        return;
    }
    moveDonatedToGrid();
}

// Carries out on screen what the server has accepted: the item leaves the list, appears in the
// grid and is taken off the player's collection.
void CGameCorpsDepotLayer::moveDonatedToGrid() {
    HomeCardDelegate* listed = m_dragItem;
    DepotGrid* grid = getGrid(m_dragGrid);
    if (!listed || !grid) {
        forgetDrag();
        return;
    }
    const int n = m_dragCount;
    HomeCardDelegate* donated = nullptr;
    if (isCard(listed)) {
        donated = listed;
        const unsigned index = m_cards->indexOfObject(listed);
        if (index != CC_INVALID_INDEX) {
            // The array's reference goes here, but m_dragItem still holds the card.
            m_cards->removeObjectAtIndex(index);
            if (!m_itemMode) m_table->reloadData();
        }
    } else {
        // Example: donating 12 of 30 creates an item of 12 for the grid and leaves 18 in the list.
        donated = HomeData::createItem(listed->getCardId(), listed->getItemType(), listed->getStaticId(), n, 1, 1, false);
        listed->setCount(listed->getCount() - n);
    }
    if (donated) {
        // Keeps the item alive until it has been removed from HomeData below.
        donated->retain();
        grid->setItemNode(makeGridCard(donated));
        if (!isCard(listed)) {
            // A used up stack leaves the list. It is still held by m_dragItem, so reading it stays
            // valid up to forgetDrag.
            if (listed->getCount() <= 0) m_items->removeObject(listed);
            if (m_itemMode) m_table->reloadData();
        }
        HomeData::getInstance()->removeItem(donated, false);
        donated->release();
    }
    if (m_dragNode) m_dragNode->removeFromParent();
    forgetDrag();
    HomeData* home = HomeData::getInstance();
    // Taken after the removal, so the labels show the new number of used places.
    m_cardCount = home->getCardCount();
    m_itemBagUsed = home->getItemBagUsed();
    updateBagLabels();
}

// The card gets -1 as its index because it has no row in the list. With the page as its delegate,
// a drag ends in onCardMoveEnded.
HeroTableViewCell* CGameCorpsDepotLayer::makeGridCard(HomeCardDelegate* item) {
    HeroTableViewCell* card = HeroTableViewCell::create(item, -1, kCardSize, true, true);
    if (!card) return nullptr;
    card->moveDelegate = this;
    card->setTouchPriority(kListPriority);
    card->setTouchEnabled(true);
    return card;
}

// Finds the grid by comparing card pointers, so a card that setItemNode has replaced belongs to
// none and gives null.
DepotGrid* CGameCorpsDepotLayer::gridOf(CCNode* card) const {
    for (DepotGrid* grid : m_grids)
        if (card && grid && grid->getCardNode() == card) return grid;
    return nullptr;
}

// A card in a locked grid stays where it is, and so does one that no longer belongs to a grid.
bool CGameCorpsDepotLayer::canMoveDepotCard(CCNode* card) {
    DepotGrid* grid = gridOf(card);
    return grid && !grid->isLocked();
}

bool CGameCorpsDepotLayer::onCardMoveEnded(CCNode* node, const CCPoint& location, bool isStart) {
    if (isStart) return false;
    auto* card = dynamic_cast<HeroTableViewCell*>(node);
    // A take needs a release at or below the list's top edge and no other move under way, since
    // both would use the same drag state.
    if (!card || location.y > kListTop || m_dragGrid >= 0) return false;
    requestTake(card);
    return true;
}

// Takes the grid's whole stack; there is no chooser in this direction. m_dragItem stays empty, as
// the grid keeps holding the item until the reply.
void CGameCorpsDepotLayer::requestTake(HeroTableViewCell* card) {
    DepotGrid* grid = gridOf(card);
    HomeCardDelegate* item = grid ? grid->getItem() : nullptr;
    if (!item) return;
    forgetDrag();
    m_dragNode = card;
    m_dragNode->retain();
    m_dragGrid = grid->getIndex();
    m_dragCount = item->getCount();
    Services::overlays().showLoading();
    CGameSceneHttpManager::getInstance()->requestCorpsPackagePull(
        m_dragGrid, item->getCardId(), item->getStaticId(), item->getItemType(), m_dragCount, this,
        callfuncO_selector(CGameCorpsDepotLayer::onTakeResponse));
}

void CGameCorpsDepotLayer::onTakeResponse(CCObject* reply) {
    Services::overlays().hideLoading();
    // The item is rebuilt from this part of the reply, so a success without it is handled like a
    // failure, with a code of its own.
    CCDictionary* data = economy::dictOf(ServerReply::dictionary(reply), "data");
    if (!ServerReply::succeeded(reply) || !data) {
        Services::overlays().showErrorCode(ServerReply::succeeded(reply) ? ServerReply::kNotAReply
                                                                         : economy::replyErrorCode(reply));
        if (m_dragNode) m_dragNode->removeFromParent();
        forgetDrag();
        requestIndex();
        return;
    }
    // Id, count and levels come from the server rather than from the grid's item.
    applyTaken(HomeData::createItem(economy::intOf(data, "ID"), economy::intOf(data, "ItemType"),
                                    economy::intOf(data, "ItemID"), economy::intOf(data, "Count"),
                                    economy::intOf(data, "Level"), economy::intOf(data, "SkillLev"), false));
}

// Moves what was taken from the grid to the bag. If the grid holds 12 and 12 come back, it is
// emptied; if 5 come back, a card for the remaining 7 is drawn.
void CGameCorpsDepotLayer::applyTaken(HomeCardDelegate* taken) {
    DepotGrid* grid = getGrid(m_dragGrid);
    HomeCardDelegate* held = grid ? grid->getItem() : nullptr;
    if (taken && held) {
        // setItemNode drops the grid's reference before it takes a new one, and the item may be
        // the same.
        held->retain();
        held->setCount(held->getCount() - taken->getCount());
        // The item must be in HomeData before buildLists reads it, and the lists must be ready
        // before the table reloads.
        HomeData::getInstance()->addItem(taken);
        buildLists();
        m_table->reloadData();
        grid->setItemNode(held->getCount() > 0 ? makeGridCard(held) : nullptr);
        held->release();
    }
    // If setItemNode has already removed this card, the call does nothing; the reference in
    // m_dragNode keeps the pointer valid.
    if (m_dragNode) m_dragNode->removeFromParent();
    forgetDrag();
    updateBagLabels();
}

void CGameCorpsDepotLayer::onCardTapped(CCNode* node) {
    DepotGrid* grid = gridOf(node);
    if (grid) openDetail(grid->getItem(), node);
}

void CGameCorpsDepotLayer::requestIndex() {
    Services::overlays().showLoading();
    CGameSceneHttpManager::getInstance()->requestCorpsPackageIndex(
        this, callfuncO_selector(CGameCorpsDepotLayer::onPackageIndexResponse));
}

void CGameCorpsDepotLayer::onPackageIndexResponse(CCObject* reply) {
    Services::overlays().hideLoading();
    if (!ServerReply::succeeded(reply)) return;
    CCArray* entries = economy::arrayOf(economy::dictOf(ServerReply::dictionary(reply), "data"), "Items");
    if (!entries) return;
    // Entries belong to grids by position. A grid past the end of the array, or one whose entry
    // has a count below 1, is emptied, so old cards do not stay behind.
    for (int i = 0; i < kGridCount; ++i) {
        auto* entry = unsigned(i) < entries->count() ? dynamic_cast<CCDictionary*>(entries->objectAtIndex(unsigned(i)))
                                                     : nullptr;
        HomeCardDelegate* item = entry && economy::intOf(entry, "Count") >= 1
                                     ? HomeData::createItem(economy::intOf(entry, "ID"), economy::intOf(entry, "ItemType"),
                                                            economy::intOf(entry, "ItemID"), economy::intOf(entry, "Count"),
                                                            economy::intOf(entry, "Level"),
                                                            economy::intOf(entry, "SkillLev"), false)
                                     : nullptr;
        m_grids[i]->setItemNode(item ? makeGridCard(item) : nullptr);
    }
}

// Tapping the bag that is already open just resets the category tab. The check also keeps
// switchList from moving the buttons twice.
void CGameCorpsDepotLayer::onItemBag(CCObject*) {
    if (m_category) m_category->setCategoryType(1);
    if (!m_itemMode) switchList(true);
}

void CGameCorpsDepotLayer::onCardBag(CCObject*) {
    if (m_category) m_category->setCategoryType(2);
    if (m_itemMode) switchList(false);
}

// Changes between items and hero cards and rebuilds both lists. It expects a real change of mode,
// because the buttons move by a relative step.
void CGameCorpsDepotLayer::switchList(bool items) {
    m_itemMode = items;
    buildLists();
    sortCardsByCategory(shownList(), 2);
    CGameNormalButton* pressed = items ? m_itemBagButton : m_cardBagButton;
    CGameNormalButton* other = items ? m_cardBagButton : m_itemBagButton;
    // The buttons start at heights 258 and 268, the open bag being the lower one. After one switch
    // they stand at 268 and 258, after the next back at the start.
    if (pressed) pressed->runAction(CCMoveBy::create(0.1f, ccp(0, -10)));
    if (other) other->runAction(CCMoveBy::create(0.1f, ccp(0, 10)));
    tintListBackground();
    m_table->dropAndReplay();
}

void CGameCorpsDepotLayer::onCategoryChanged(int category) {
    // Sorts the shown list in place, so the table has to be replayed to match the new order.
    sortCardsByCategory(shownList(), category);
    m_table->dropAndReplay();
}

