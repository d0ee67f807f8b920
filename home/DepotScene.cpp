// The depot's screen: its lists, the two bags and their sorting, the list cells, the statistics
// and the tutorial hints. Selling lives in DepotSelling.cpp.
#include "gamedata/text/TranslationDirector.h"
#include "home/DepotScene.h"

#include <string>

#include "home/CGameItemCard.h"
#include "home/CardLabels.h"
#include "home/DepotRules.h"
#include "home/HeroTableViewCell.h"
#include "home/HomeCard.h"
#include "home/HomeData.h"
#include "home/HomeOperateLayer.h"
#include "home/ItemCardInfoLayer.h"
#include "player/CGamePlayerInfoManager.h"
#include "player/FTUEManager.h"
#include "services/Services.h"
#include "ui/CGameMsgboxLayer.h"
#include "ui/CGameNormalButton.h"
#include "ui/CGameStrokeLabel.h"
#include "ui/NewTableView.h"
#include "ui/SpriteGroup.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

constexpr int kHeroType = 15;
// A lower value is offered a touch earlier, so the popup at -130 comes before the picker at -113,
// the tabs at -112 and the buttons and list at -111.
constexpr int kControlPriority = -111;
constexpr int kTabPriority = -112;
constexpr int kPickerPriority = -113;
constexpr int kPopupPriority = -130;
constexpr InfoFrame kHelpNotice = InfoFrame::Depot;
// Tags 3 to 5 belong to children of the sell group and 50 to the counter inside a tab button. A
// tag has to be unique only among the children of one parent.
constexpr int kSelectedBgTag = 4;
constexpr int kCircleTag = 3;
constexpr int kSellButtonTag = 5;
constexpr int kCounterTag = 50;
constexpr float kTabMove = 10;
constexpr float kListDrop = 200;
constexpr float kSwitchTime = 0.1f;
const CCSize kCardSize(150, 210);
const ccColor3B kItemTint = {31, 255, 0};
const ccColor3B kCardTint = {152, 0, 255};
const ccColor3B kWhite = {255, 255, 255};
const ccColor3B kBlack = {0, 0, 0};
const ccColor3B kStroke = {0, 0, 0};

// One line of the statistics panel: the text key of its name, and the colour that the name and its
// number share.
struct StatisticsRow {
    const char* key;
    ccColor3B colour;
};
// Rows 0 to 5 count the hero cards of rarity 6 down to 1.
const StatisticsRow kRows[6] = {
    {"trade.Depot.statistics.gold", {246, 231, 0}},   {"trade.Depot.statistics.orange", {223, 171, 0}},
    {"trade.Depot.statistics.purple", {228, 0, 255}}, {"trade.Depot.statistics.blue", {73, 106, 255}},
    {"trade.Depot.statistics.green", {128, 230, 0}},  {"trade.Depot.statistics.black", {0, 0, 0}},
};

using cardui::font;

CCLabelTTF* label(const char* content, const char* fontKey, float size) {
    return CCLabelTTF::create(content, font(fontKey), size);
}

// Gives a text such as "12/50". The string is autoreleased, so it is meant to be read at once and
// not kept.
CCString* fraction(int used, int size) {
    return CCString::createWithFormat("%d/%d", used, size);
}

}  // namespace

// A scene whose init fails is deleted directly, as it has not been handed to the autorelease pool
// yet. Its destructor then releases the arrays that the constructor made.
DepotScene* DepotScene::create() {
    auto* scene = new DepotScene();
    if (!scene->init()) {
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

// The arrays come from new, so this object owns them until the destructor. They are filled before
// init runs, because init builds the table and its first reload already asks for the number of
// entries.
DepotScene::DepotScene() {
    m_items = new CCArray();
    m_items->init();
    m_cards = new CCArray();
    m_cards->init();
    m_selection = new CCArray();
    m_selection->init();
    loadLists();
}

DepotScene::~DepotScene() {
    CC_SAFE_RELEASE(m_selection);
    CC_SAFE_RELEASE(m_items);
    CC_SAFE_RELEASE(m_cards);
    // The slot may still hold an item when the scene goes. The macro skips a null pointer, so an
    // empty one needs no test.
    CC_SAFE_RELEASE(m_slotItem);
}

// Rebuilds both bags from the collection. They are emptied first because splitIntoPacks only
// appends. Stack entries are made anew on each call, so a pointer to an earlier stack entry will
// not be found in the reloaded lists.
void DepotScene::loadLists() {
    m_items->removeAllObjects();
    m_cards->removeAllObjects();
    HomeData* home = HomeData::getInstance();
    const int pack = HomeData::getItemPack();
    // The hero type is left out of this loop, since splitIntoPacks would take each hero card
    // without the tests made below.
    for (int type : {24, 2, 3, 4, 26}) depot::splitIntoPacks(home->getItemList(type), pack, m_items, m_cards);
    HomeCard* journey = Services::journey().journeyHero();
    CCObject* o = nullptr;
    CCARRAY_FOREACH(home->getItemList(kHeroType), o) {
        auto* card = dynamic_cast<HomeCard*>(o);
        // A hero card is offered for sale only with status 0, outside the groups and not being the
        // journey hero. The collection's own object is added, not a copy, so a change to it is
        // seen on both sides.
        if (card && card->getStatus() == 0 && card->getGroupId() == 0 && card != journey) m_cards->addObject(card);
    }
}

// The order matters: buildScreen makes the m_statistics node that buildStatisticsPanel fills, and
// updateStatistics writes into labels that both of them have added.
bool DepotScene::init() {
    if (!CCScene::init()) return false;
    buildScreen();
    buildStatisticsPanel();
    updateStatistics();
    updateSellPrice();
    setSellEnabled(false);
    return true;
}

// Lays out the screen from the window size. A picture or button that cannot be made is skipped
// together with what hangs on it, so members such as m_head, m_closeButton, m_itemTab and
// m_batchToggle can stay null and are tested before use.
void DepotScene::buildScreen() {
    const CCSize size = CCDirector::sharedDirector()->getWinSize();
    const float w = size.width, h = size.height;

    if (CCSprite* bg = CCSprite::create("AuctionUI/t_main_bg.jpg")) {
        bg->setPosition(ccp(w / 2, h / 2));
        addChild(bg, -1);
    }
    m_head = CCSprite::create("PublicUI/s_head_bg.png");
    if (m_head) {
        m_head->setAnchorPoint(ccp(0.5f, 1));
        m_head->setPosition(ccp(w / 2, h));
        addChild(m_head, 2);
        CGameStrokeLabel* title =
            CGameStrokeLabel::create(TranslationDirector::getText("MapScene.MenuItem.Store4"),
                                     font("title.font"), 50, 2, kWhite, kStroke);
        if (title) {
            title->setPosition(ccp(m_head->getContentSize().width / 2, m_head->getContentSize().height / 2));
            m_head->addChild(title);
        }
    }
    m_closeButton = CGameNormalButton::create("homeUI/h_button_cancel.png", nullptr,
                                              menu_selector(DepotScene::onClose), this, kControlPriority, true);
    if (m_closeButton) {
        m_closeButton->setPosition(ccp(48, h - 40));
        m_closeButton->setScale(0.9f);
        addChild(m_closeButton, 3);
    }

    const CCPoint slotAt = ccp(w / 2 - 337, h / 2 + 100);
    m_sellBackground = CCSprite::create("PublicUI/t_sell_bg.png");
    // Without its picture the slot still gets an area, the 150 x 210 of a card.
    const CCSize slotSize = m_sellBackground ? m_sellBackground->getContentSize() : CCSize(150, 210);
    if (m_sellBackground) {
        m_sellBackground->setPosition(slotAt);
        addChild(m_sellBackground);
        CCLabelTTF* tip =
            CCLabelTTF::create(TranslationDirector::getText("trade.Depot.sellTip"), font("text.font"), 31,
                               CCSize(99, 180), kCCTextAlignmentCenter, kCCVerticalTextAlignmentCenter);
        tip->setPosition(ccp(slotSize.width / 2, slotSize.height / 2));
        m_sellBackground->addChild(tip);
    }
    // The slot is a node of its own at z 1, over the background at 0, so whatever is added to it
    // draws above the tip text.
    m_sellSlot = CCNode::create();
    m_sellSlot->setContentSize(slotSize);
    m_sellSlot->setAnchorPoint(ccp(0.5f, 0.5f));
    m_sellSlot->setPosition(slotAt);
    addChild(m_sellSlot, 1);

    SpriteGroup* line = SpriteGroup::create(SpriteGroup::kRow);
    for (int i = 0; i < 10; ++i)
        if (CCSprite* piece = CCSprite::create("AuctionUI/au_line_bg.png")) line->addItem(piece, 0);
    line->setAnchorPoint(ccp(0, 0.5f));
    // The line lies on the upper edge of the list, whose view is kListTop high.
    line->setPosition(ccp(0, kListTop));
    addChild(line, 1);

    // What differs between the two tabs. The button field holds the address of the member to fill,
    // so one loop can set both m_itemTab and m_cardTab.
    struct Tab {
        CGameNormalButton** button;
        const char* image;
        const char* icon;
        CCPoint at, iconAt;
        const char* caption;
        SEL_MenuHandler action;
    };
    // The lower tab marks the shown bag: the item tab starts at 258 and the card tab at 268, in
    // step with the item tint given to the list's background further down. switchBag moves both by
    // kTabMove, so a change to one of these heights must keep the difference of 10.
    const Tab tabs[2] = {
        {&m_itemTab, "PublicUI/Item_bag_bg.png", "PublicUI/Item_bag_icon.png", ccp(w - 280, 258), ccp(42, 15),
         "itemBag_text", menu_selector(DepotScene::onItemTab)},
        {&m_cardTab, "PublicUI/Card_bag_bg.png", "PublicUI/Card_bag_icon.png", ccp(w - 96, 268), ccp(42, 20),
         "heroBag_text", menu_selector(DepotScene::onCardTab)},
    };
    for (const Tab& tab : tabs) {
        CGameNormalButton* button = CGameNormalButton::create(tab.image, nullptr, tab.action, this, kTabPriority, true);
        if (!button) continue;
        button->setPosition(tab.at);
        button->setIcon(tab.icon, tab.iconAt, 1);
        CCLabelTTF* counter = label("0/0", "number.font", 26);
        // Left of the icon, within the button's picture.
        counter->setPosition(ccp(-22, -9));
        // updateStatistics finds the counter by this tag; "0/0" stands only until it runs at the
        // end of init.
        button->addChild(counter, 2, kCounterTag);
        if (CGameStrokeLabel* caption = CGameStrokeLabel::create(TranslationDirector::getText(tab.caption),
                                                                 font("text.font"), 26, 1, kWhite, kStroke)) {
            caption->setPosition(ccp(0, 20));
            button->addChild(caption, 2);
        }
        addChild(button, 2);
        *tab.button = button;
    }

    m_picker = Services::categoryPicker().createCategoryTab(CategoryOptions::ItemBags, kPickerPriority, this,
                                                            int_selector(DepotScene::onCategorySelected));
    if (m_picker) {
        m_picker->setPosition(ccp(80, 260));
        addChild(m_picker, 4);
    }

    m_tableBackground = SpriteGroup::create(SpriteGroup::kRow);
    for (int i = 0; i < 10; ++i)
        if (CCSprite* piece = CCSprite::create("AuctionUI/au_cardTable_bg.jpg")) m_tableBackground->addItem(piece, 0);
    m_tableBackground->setAnchorPoint(CCPointZero);
    m_tableBackground->setPosition(CCPointZero);
    m_tableBackground->setColor(kItemTint);
    // Same z as the table but added earlier, so it draws behind the cells.
    addChild(m_tableBackground, 0);

    m_table = createCardList(CCSize(w, kListTop), kControlPriority);
    addChild(m_table, 0);
    m_table->setDragLayer(this, getZOrder() + 1);
    m_table->reloadData();

    CCLabelTTF* priceCaption = label(TranslationDirector::getText("trade.Depot.sellPrice"), "text.font", 30);
    priceCaption->setPosition(ccp(0.45f * w - 46, h / 2 + 220));
    addChild(priceCaption, 1);
    // The fixed box, aligned and anchored at its left, keeps the first digit in place when the
    // price grows longer.
    m_priceLabel = CCLabelTTF::create("0", font("number.font"), 30, CCSize(200, 40), kCCTextAlignmentLeft,
                                      kCCVerticalTextAlignmentCenter);
    m_priceLabel->setAnchorPoint(ccp(0, 0.5f));
    m_priceLabel->setPosition(ccp(0.45f * w + 50, h / 2 + 220));
    addChild(m_priceLabel, 1);
    if (CCSprite* coin = CCSprite::create("Map/m_icon_coin_small.png")) {
        // The offsets add up to 5 plus half the picture's width, so the coin's left edge stands at
        // 0.45w + 5 whatever its size, ahead of the price at 0.45w + 50.
        coin->setPosition(ccp(0.45f * w + 50 - 30 + coin->getContentSize().width / 2 - 15, h / 2 + 220));
        addChild(coin, 1);
    }

    m_sellGroup = CCNode::create();
    m_sellGroup->setPosition(ccp(0.45f * w, h / 2 + 80));
    addChild(m_sellGroup, 1);
    // Children of equal z draw in the order they were added, so the normal picture covers this
    // one. The button at 1 and the circle at 2 lie above both.
    if (CCSprite* selected = CCSprite::create("homeUI/h_button_decompose_selected_bg.png"))
        m_sellGroup->addChild(selected, 0, kSelectedBgTag);
    if (CCSprite* normal = CCSprite::create("homeUI/h_button_decompose_normal2.png")) m_sellGroup->addChild(normal, 0);
    m_sellButton = CGameNormalButton::create("homeUI/h_button_decompose_normal.png", nullptr,
                                             menu_selector(DepotScene::sell), this, kControlPriority, true);
    if (m_sellButton) {
        m_sellButton->setLabel(TranslationDirector::getText("trade.Depot.sell"), font("text.font"), 40,
                               CCSizeZero, ccp(-1, -1));
        m_sellGroup->addChild(m_sellButton, 1, kSellButtonTag);
    }
    if (CCSprite* circle = CCSprite::create("homeUI/h_button_decompose_circle.png"))
        m_sellGroup->addChild(circle, 2, kCircleTag);

    m_batchToggle = CGameNormalButton::create("Map/m_recipe_btn.png", nullptr,
                                              menu_selector(DepotScene::onBatchToggle), this, kControlPriority, true);
    if (m_batchToggle) {
        m_batchToggle->setPosition(ccp(0.45f * w + 50, h / 2 - 60));
        // The box is small: it answers in an area twice its size.
        m_batchToggle->setContentSize(m_batchToggle->getContentSize() * 2);
        addChild(m_batchToggle, 1);
    }
    CCLabelTTF* batchLabel = label(TranslationDirector::getText("depot.tip.batchsell"), "text.font", 30);
    batchLabel->setPosition(ccp(0.45f * w - 46, h / 2 - 60));
    addChild(batchLabel, 1);

    m_statistics = CCNode::create();
    m_statistics->setPosition(ccp(w / 2 + 300, 500));
    addChild(m_statistics, 1);
}

void DepotScene::buildStatisticsPanel() {
    if (CCSprite* bg = CCSprite::create("PublicUI/t_sell_Statistics_bg.png")) m_statistics->addChild(bg);
    CCLabelTTF* caption =
        label(TranslationDirector::getText("trade.Depot.statisticsCaption"), "title.font", 28);
    caption->setPosition(ccp(0, 120));
    m_statistics->addChild(caption);
    for (int i = 0; i < 6; ++i) {
        // Two columns of three rows: row 0 is at (-95, 60), row 2 at (-95, -42), row 3 at (65, 60)
        // and row 5 at (65, -42). The number follows 65 points to the right of its name.
        const CCPoint at = ccp(160.0f * float(i / 3) - 95, 60.0f - 51.0f * float(i % 3));
        CCLabelTTF* name = label(TranslationDirector::getText(kRows[i].key), "text.font", 24);
        name->setColor(kRows[i].colour);
        name->setPosition(at);
        m_statistics->addChild(name);
        CCLabelTTF* value = label("0", "number.font", 24);
        value->setColor(kRows[i].colour);
        value->setPosition(ccp(at.x + 65, at.y));
        // The tag is the row number, by which updateStatistics finds the label; the item total
        // below takes 6. The names and captions keep the default tag of -1 and so cannot be
        // mistaken for a value.
        m_statistics->addChild(value, 0, i);
    }
    CCLabelTTF* items = label(TranslationDirector::getText("trade.Depot.statistics.items"), "text.font", 28);
    items->setPosition(ccp(-20, -105));
    m_statistics->addChild(items);
    CCLabelTTF* value = label("0", "number.font", 28);
    value->setPosition(ccp(50, -105));
    m_statistics->addChild(value, 0, 6);
}

// Counts afresh from the collection and not from the bags. Hero cards that loadLists leaves out
// are included, so the card tab can read 12 while the list has 10 cells.
void DepotScene::updateStatistics() {
    for (int& n : m_rarity) n = 0;
    m_heroCount = 0;
    HomeData* home = HomeData::getInstance();
    CCObject* o = nullptr;
    CCARRAY_FOREACH(home->getItemList(kHeroType), o) {
        auto* card = dynamic_cast<HomeCard*>(o);
        if (!card) continue;
        ++m_heroCount;
        const int rarity = card->getRarity();
        // Rarity 6 goes to index 0 and rarity 1 to index 5, the order of kRows. A card outside
        // that range counts in the total but in no row, and the test keeps the index inside the
        // array.
        if (rarity >= 1 && rarity <= 6) ++m_rarity[6 - rarity];
    }
    const int bagUsed = home->getItemBagUsed();
    auto setCounter = [](CGameNormalButton* tab, CCString* value) {
        // A tab that was not built, or one without a counter, is passed over.
        if (auto* counter = tab ? dynamic_cast<CCLabelTTF*>(tab->getChildByTag(kCounterTag)) : nullptr)
            counter->setString(value->getCString());
    };
    setCounter(m_itemTab, fraction(bagUsed, CGamePlayerInfoManager::getInstance()->getItemBagSize()));
    setCounter(m_cardTab, fraction(m_heroCount, CGamePlayerInfoManager::getInstance()->getCardBagSize()));
    for (int i = 0; i < 7; ++i) {
        auto* value = dynamic_cast<CCLabelTTF*>(m_statistics->getChildByTag(i));
        // Indexes 0 to 5 read the rarities; 6 is the number of places used in the item bag.
        if (value) value->setString(CCString::createWithFormat("%d", i < 6 ? m_rarity[i] : bagUsed)->getCString());
    }
}

void DepotScene::onEnter() {
    CCScene::onEnter();
    // The last argument makes the scene swallow the touches it claims, so delegates asked later do
    // not get them.
    CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, true);
    FTUEManager::getInstance()->startStep("kFTUE_Tip_Store_1", this,
                                          callfuncO_selector(DepotScene::onTipStoreFinished), CCPointZero);
    Services::statusBar().showInfoFrame(kHelpNotice, CCPointZero);
}

void DepotScene::onExit() {
    // Pairs with the registration in onEnter. The dispatcher retains its delegates, so a scene
    // left registered would not be freed and would go on receiving touches.
    CCDirector::sharedDirector()->getTouchDispatcher()->removeDelegate(this);
    CCScene::onExit();
}

// Serves as the end of both the first and the second step. Each call asks for step 2 with itself
// as the callback and then for step 3 with none, so the chain stops there.
void DepotScene::onTipStoreFinished(CCObject*) {
    FTUEManager* ftue = FTUEManager::getInstance();
    ftue->startStep("kFTUE_Tip_Store_2", this, callfuncO_selector(DepotScene::onTipStoreFinished),
                    CCPointZero);
    ftue->startStep("kFTUE_Tip_Store_3", nullptr, nullptr, CCPointZero);
}

void DepotScene::onClose(CCObject*) {
    Services::scenes().popScene(0.25f);
    // The frame shown in onEnter is taken down here and not in onExit, so a scene pushed on top
    // does not by itself remove it.
    Services::statusBar().removeInfoFrame();
}

// --- Bags and sorting ---

void DepotScene::onItemTab(CCObject*) {
    // A tap is dropped while the tutorial forbids it or while an earlier switch still runs, so the
    // relative moves of two switches do not overlap.
    if (!FTUEManager::isActionAllowed(1, "kFTUEMAX") || m_switching) return;
    // Set before the test below, so a tap on the tab of the bag already shown still brings the
    // picker back to that bag's categories.
    Services::categoryPicker().setCategoryTabType(m_picker, CategoryOptions::ItemBags);
    if (m_showingItems) return;
    switchBag(true);
}

void DepotScene::onCardTab(CCObject*) {
    if (!FTUEManager::isActionAllowed(1, "kFTUEMAX") || m_switching) return;
    Services::categoryPicker().setCategoryTabType(m_picker, CategoryOptions::HeroCards);
    if (!m_showingItems) return;
    switchBag(false);
}

// Changes the shown bag. The slot is cleared while m_showingItems still names the old bag; after
// the flag changes, shownList() gives the new one, which is sorted by rarity before the table
// reads it again.
void DepotScene::switchBag(bool items) {
    clearSlot();
    m_showingItems = items;
    Services::categoryPicker().sortByCategory(shownList(), SortCategory::Rarity);
    // Going to the cards lifts the item tab from 258 to 268 and lowers the card tab from 268 to
    // 258; going back does the reverse.
    const float down = items ? -kTabMove : kTabMove;
    if (m_itemTab) m_itemTab->runAction(CCMoveBy::create(kSwitchTime, ccp(0, down)));
    if (m_cardTab) m_cardTab->runAction(CCMoveBy::create(kSwitchTime, ccp(0, -down)));
    m_tableBackground->setColor(items ? kItemTint : kCardTint);
    // This has to come before moveListOut, because stopAllActions would also stop the move started
    // there.
    if (items)
        m_table->disableForClose();
    else
        m_table->stopAllActions();
    // Blocks both tabs until onListAppeared clears it, after the new cells have come in.
    m_switching = true;
    moveListOut();
}

// Sorts the shown bag in place. The cells on screen keep their old entries until onListMovedOut
// reloads the table, so the new order appears only after the list has dropped.
void DepotScene::onCategorySelected(int category) {
    Services::categoryPicker().sortByCategory(shownList(), SortCategory(category));
    moveListOut();
}

// Lowers the table by 200 points in 0.1 seconds and only then calls onListMovedOut, so the
// contents change while the list is down.
void DepotScene::moveListOut() {
    m_table->runAction(CCSequence::create(CCMoveBy::create(kSwitchTime, ccp(0, -kListDrop)),
                                          CCCallFunc::create(this, callfunc_selector(DepotScene::onListMovedOut)),
                                          nullptr));
}

// Takes back the drop in one step: the table went from y 0 to -200 and stands at 0 again. No move
// upwards is needed, since the reloaded cells come in from the side through cellAppear.
void DepotScene::onListMovedOut() {
    m_table->setPositionY(m_table->getPositionY() + kListDrop);
    m_table->reloadData();
    m_table->playCellsAppear(this, callfuncN_selector(DepotScene::onListAppeared));
}

// Reached after a change of sorting too, as that also goes through moveListOut.
void DepotScene::onListAppeared(CCNode*) {
    m_switching = false;
}

// Brings a cell in from a whole view width to the right, where slideCellIn uses one cell. In a
// view 960 wide the cell at 380 starts at 1340. The place is read before the cell is moved,
// because it is where the action must end.
void DepotScene::cellAppear(NewTableView* table, CCTableViewCell* cell, int, float) {
    const CCPoint place = cell->getPosition();
    cell->setPosition(ccp(place.x + table->getViewSize().width, place.y));
    cell->setScale(1.05f);
    cell->runAction(CCSequence::create(CCMoveTo::create(0.2f, place), CCScaleTo::create(0.1f, 1.0f), nullptr));
}

// --- The list ---

unsigned int DepotScene::numberOfCellsInTableView(CCTableView*) {
    return shownList()->count();
}

CCTableViewCell* DepotScene::tableCellAtIndex(CCTableView* table, unsigned int index) {
    CCArray* list = shownList();
    // An index past the end, or an object of another type, gives a null entry, which the code
    // below tests before reading from it.
    auto* entry = index < list->count() ? dynamic_cast<HomeCardDelegate*>(list->objectAtIndex(index)) : nullptr;
    auto* cell = dynamic_cast<HeroTableViewCell*>(table->dequeueCell());
    if (cell)
        cell->setItem(entry, kCardSize, int(index), true, 0, false, 0);
    else
        cell = HeroTableViewCell::create(entry, int(index), kCardSize, true, true);
    // A reused cell can still carry the marks of its former entry, which would then show on the
    // wrong card. The inner loop removes several children of one tag, since getChildByTag returns
    // just the first.
    for (int tag : {2, kCheckMarkTag, kCheckBoxTag, kBindMarkTag})
        while (CCNode* old = cell->getChildByTag(tag)) old->removeFromParent();
    // The bind mark is for entries of trade type 1; hero cards go without it whatever their trade
    // type.
    if (entry && entry->getItemType() != kHeroType && entry->getTradeType() == 1) {
        if (CCSprite* bind = CCSprite::create("AuctionUI/s_bind.png")) {
            bind->setPosition(ccp(74, 87));
            CCLabelTTF* bound = label(TranslationDirector::getText("can_text2"), "text.font", 28);
            bound->setColor(kBlack);
            bound->setPosition(ccp(bind->getContentSize().width / 2, bind->getContentSize().height / 2));
            bind->addChild(bound);
            cell->addChild(bind, 0, kBindMarkTag);
        }
    }
    if (m_batchMode) {
        // Half of 255, so the card stands back behind its box.
        cell->setCardOpacity(128);
        if (CCSprite* box = CCSprite::create("Map/m_recipe_btn.png")) {
            box->setPosition(ccp(100, 50));
            cell->addChild(box, 1, kCheckBoxTag);
        }
        // The ticks live in m_selection and not in the cells, so they come back when a cell is
        // scrolled out and built again. The mark has the same z and place as the box and covers it
        // because it is added later.
        if (entry && m_selection->containsObject(entry)) {
            if (CCSprite* mark = CCSprite::create("Map/m_recipe_btn_ok.png")) {
                mark->setPosition(ccp(100, 50));
                cell->addChild(mark, 1, kCheckMarkTag);
            }
        }
    } else {
        // A reused cell may have been dimmed in batch mode, so full opacity has to be set again.
        cell->setCardOpacity(255);
    }
    cell->setAnchorPoint(ccp(0.5f, 0));
    return cell;
}

// In batch mode a touch ticks or unticks the entry; otherwise it opens the entry's details. A card
// in a group is refused in both modes before anything changes.
void DepotScene::tableCellTouched(CCTableView*, CCTableViewCell* tableCell) {
    auto* cell = dynamic_cast<HeroTableViewCell*>(tableCell);
    HomeCardDelegate* entry = cell ? cell->getItem() : nullptr;
    if (!entry || refusedInGroup(entry)) return;
    if (m_batchMode) {
        if (m_selection->containsObject(entry)) {
            while (CCNode* mark = cell->getChildByTag(kCheckMarkTag)) mark->removeFromParent();
            // The mark and the selection must change together, and the price is worked out after
            // the removal so that it no longer counts this entry.
            m_selection->removeObject(entry);
            updateSellPrice();
        } else if (depot::wearsEquipment(entry, false)) {
            // A hero wearing equipment is not ticked yet: the cell is kept here while the question
            // is open, and the two callbacks carry on from it. A weapon alone does not raise the
            // question, because wearsEquipment is called with false.
            m_pendingCell = cell;
            askEquipped(menu_selector(DepotScene::onBatchEquipCancel), menu_selector(DepotScene::onBatchEquipConfirm));
        } else {
            tick(cell);
        }
        return;
    }
    // Opening the details counts as having seen the entry. The flag is cleared on the entry for
    // cells built later, and the icon is hidden on the card now on screen.
    entry->setNew(false);
    if (CGameItemCard* card = cell->getCard()) {
        card->setNewIconVisible(false);
        // The card sits deep inside the scrolled table while the popup is added to the scene, so
        // its lower left corner is handed over in world coordinates.
        const CCPoint corner = card->convertToWorldSpace(CCPointZero);
        if (ItemCardInfoLayer* popup = ItemCardInfoLayer::create(entry, corner, kPopupPriority)) addChild(popup, 100);
    }
}

// True means the entry was refused and the player told so; entries that are no hero card pass.
// loadLists already leaves grouped cards out, so this catches one that joined a group after the
// lists were made.
bool DepotScene::refusedInGroup(HomeCardDelegate* entry) {
    auto* card = dynamic_cast<HomeCard*>(entry);
    if (!card || card->getGroupId() == 0) return false;
    Services::overlays().showFloatNotice(TranslationDirector::getText("trade.Depot.cannotsell"),
                                         FloatNotice::CannotSell);
    return true;
}

// Null when the entry is not in the shown bag and also when the table has no cell for its index,
// so the result must be tested before use.
HeroTableViewCell* DepotScene::cellOf(HomeCardDelegate* entry) {
    const unsigned index = shownList()->indexOfObject(entry);
    if (index == CC_INVALID_INDEX || !m_table) return nullptr;
    return dynamic_cast<HeroTableViewCell*>(m_table->cellAtIndex(index));
}

void DepotScene::rebuildCell(HomeCardDelegate* entry) {
    const unsigned index = shownList()->indexOfObject(entry);
    // An entry without a cell needs no rebuilding, as tableCellAtIndex reads its current state
    // when the cell is next made.
    if (index != CC_INVALID_INDEX && m_table->cellAtIndex(index)) m_table->updateCellAtIndex(index);
}

// Takes an entry out of the shown bag and the table together. The index is found once and used for
// both, and the list shrinks first so that its count is already right if the table asks for it
// during the removal.
void DepotScene::removeEntry(HomeCardDelegate* entry) {
    const unsigned index = shownList()->indexOfObject(entry);
    if (index == CC_INVALID_INDEX) return;
    // The list may hold the last reference, as it can for a stack entry made by splitIntoPacks.
    // This keeps the entry alive to the end of the method; a caller that needs it afterwards must
    // hold a reference of its own.
    entry->retain();
    shownList()->removeObjectAtIndex(index);
    m_table->removeCellAtIndex(int(index), nullptr, nullptr);
    entry->release();
}
