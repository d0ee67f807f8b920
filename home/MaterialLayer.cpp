/*
 * Shows the horizontal list of cards on the home screens and feeds its table view. rebuild
 * replaces the item array and the table together, after which the table calls back here for cells,
 * taps, drags and scrolling. Drags are passed on to the home layer's operate panel, which decides
 * whether a card may leave the list and whether a drop counts, while this layer handles the look
 * of the source cell and the dragged copy. In comparison mode cells also carry equipment icons or
 * stat differences. The gem tutorial is started from the scroll callback and then limits which
 * cell can be dragged.
 */
#include "home/MaterialLayer.h"

#include "gamedata/text/LocalizedFormat.h"
#include "home/CardLabels.h"

#include "gamedata/CGameSceneDataManager.h"
#include "gamedata/text/TranslationDirector.h"
#include "home/CGameItemCard.h"
#include "home/EquipCard.h"
#include "home/EquipPropertyPanel.h"
#include "home/Gem.h"
#include "home/HeroTableViewCell.h"
#include "home/HomeCard.h"
#include "home/HomeData.h"
#include "home/HomeItemLayerDelegate.h"
#include "home/HomeLayer.h"
#include "home/HomeScene.h"
#include "home/ItemCardInfoLayer.h"
#include "home/Recipe.h"
#include "player/CGamePlayerInfoManager.h"
#include "player/FTUEManager.h"
#include "services/Services.h"
#include "ui/CGameNormalButton.h"
#include "ui/CGameStrokeLabel.h"
#include "ui/NewTableView.h"

USING_NS_CC;
USING_NS_CC_EXT;

const CCSize MaterialLayer::kCellSize(190, 250);

namespace {

constexpr int kGemType = 2;
constexpr int kRecipeType = 6;
constexpr int kHeroType = 15;
constexpr int kCommanderType = 16;
constexpr int kEquipmentType = 24;
constexpr int kSkillGem = 5;
constexpr int kAuctionFeature = 303;
constexpr int kPopupPriority = -560;
const CCSize kDragCellSize(150, 250);

CCPoint worldOf(CCNode* node) {
    CCNode* parent = node ? node->getParent() : nullptr;
    // A node's position is given in its parent's space, so the parent does the conversion. A node
    // without a parent yields zero.
    return parent ? parent->convertToWorldSpace(node->getPosition()) : CCPointZero;
}

}  // namespace

MaterialLayer* MaterialLayer::create() {
    auto* layer = new MaterialLayer();
    // A layer whose init fails was never autoreleased, so it is deleted directly.
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

MaterialLayer::MaterialLayer() {
    homePopupFree = true;
}

MaterialLayer::~MaterialLayer() {
    CC_SAFE_RELEASE(m_items);
    CC_SAFE_RELEASE(m_tutorialCell);
    // Works on the shared cache, so it drops every cached texture that nothing else holds, not
    // just those of this list.
    CCTextureCache::sharedTextureCache()->removeUnusedTextures();
}

bool MaterialLayer::init() {
    if (!CCLayer::init()) return false;
    // The view is 10 narrower than the window; with the table placed at x 5 that leaves a margin
    // of 5 on both sides. The height equals that of a cell.
    m_viewSize = CCSize(CCDirector::sharedDirector()->getWinSize().width - 10, 250);
    m_items = CCArray::create();
    m_items->retain();
    return true;
}

void MaterialLayer::setItemList(CCArray* items, int itemType, CCObject* target, SEL_CallFunc selector,
                                bool comparisonOption) {
    // The target is kept as a plain pointer, so it must stay alive until the cells have appeared.
    m_completionTarget = target;
    m_completion = selector;
    m_comparisonOption = comparisonOption;
    // The comparison option has to be set before this, because the cells read it when their badges
    // are built.
    rebuild(items, itemType, false);
    if (m_table) m_table->playCellsAppear(this, callfuncN_selector(MaterialLayer::onCellsAppeared));
}

void MaterialLayer::onCellsAppeared(CCNode*) {
    CCObject* target = m_completionTarget;
    SEL_CallFunc selector = m_completion;
    // Both members are cleared before the call, so the callback may start a new list with its own
    // completion without having it wiped afterwards. It also makes the completion run once only.
    m_completionTarget = nullptr;
    m_completion = nullptr;
    if (target && selector) (target->*selector)();
}

void MaterialLayer::rebuild(CCArray* items, int itemType, bool keepOffset) {
    m_itemType = itemType;
    CCArray* list = items ? items : CCArray::create();
    // The new list is retained before the old one is released, because a caller may pass in the
    // very array already held here.
    list->retain();
    CC_SAFE_RELEASE(m_items);
    m_items = list;
    CCPoint offset = CCPointZero;
    if (m_table) {
        // Read before the old table goes; it is the only record of how far the list was scrolled.
        offset = m_table->getContentOffset();
        m_table->removeFromParentAndCleanup(true);
        // The parent held the table, so the pointer is no longer valid once it has been removed.
        m_table = nullptr;
    }
    m_table = NewTableView::create(this, m_viewSize, nullptr);
    m_table->setDirection(kCCScrollViewDirectionHorizontal);
    m_table->setPosition(ccp(5, 0));
    m_table->setVerticalFillOrder(kCCTableViewFillBottomUp);
    m_table->dragEnabled = true;
    m_table->scrollEnabled = true;
    m_table->setDelegate(this);
    m_table->m_dragDelegate = this;
    m_table->m_scrollBarDelegate = this;
    addChild(m_table, 9);
    m_table->reloadData();
    // Set after the reload, when the new table has its content. Without keepOffset the table stays
    // where the reload put it.
    if (keepOffset) m_table->setContentOffset(offset);
    if (m_dragLayer) m_table->setDragLayer(m_dragLayer, 1000);
    // Only a home scene as the direct parent has counters to update; the flag tells it whether
    // heroes or commanders are listed.
    if (auto* screen = dynamic_cast<HomeScene*>(getParent()))
        screen->updateBagCounters(itemType == kHeroType || itemType == kCommanderType);
}

void MaterialLayer::setDragLayer(CCNode* layer) {
    // Remembered because rebuild makes a new table each time, which has to be given the layer
    // again.
    m_dragLayer = layer;
    if (m_table) m_table->setDragLayer(layer, 10001);
}

// Sets the hero whose worn equipment the comparison panels measure against. Panels read the card
// and the rates while they are built, so cells made earlier keep their old figures.
void MaterialLayer::setCompareCard(HomeCard* card) {
    m_compareCard = card;
    // A rate of 1 is the neutral value that stays in force when there is no card, no row for its
    // level or a row with fewer than four columns.
    for (float& rate : m_rates) rate = 1;
    if (!card) return;
    CCArray* rows = CCArray::create();
    CGameSceneDataManager::getInstance()->queryRows(
        CCString::createWithFormat("select res, spd, cri, hit from PropertyExchange where level = %d",
                                   card->getLevel())
            ->getCString(),
        rows);
    auto* row = rows->count() ? dynamic_cast<CCArray*>(rows->objectAtIndex(0)) : nullptr;
    if (!row || row->count() < 4) return;
    // The order follows the query: index 0 is res, 1 spd, 2 cri and 3 hit, as rateOf in
    // comparisonPanel expects.
    for (unsigned i = 0; i < 4; ++i) m_rates[i] = static_cast<CCString*>(row->objectAtIndex(i))->floatValue();
}

// --- Data source ---

unsigned int MaterialLayer::numberOfCellsInTableView(CCTableView*) {
    return m_items ? m_items->count() : 0;
}

CCSize MaterialLayer::cellSizeForTable(CCTableView*) {
    return kCellSize;
}

CCTableViewCell* MaterialLayer::tableCellAtIndex(CCTableView* table, unsigned int index) {
    auto* item = dynamic_cast<HomeCardDelegate*>(m_items->objectAtIndex(index));
    auto* cell = dynamic_cast<HeroTableViewCell*>(table->dequeueCell());
    if (!cell) cell = HeroTableViewCell::create(item, int(index), kCellSize, true, false);
    // The badges are direct children of the cell, so a reused cell would otherwise still show
    // those of its previous item.
    cell->removeAllChildrenWithCleanup(true);
    // Runs for new and reused cells alike, so both take the same path from here on.
    cell->setItem(item, kCellSize, int(index), true, 0, false, 0);
    if (CCNode* card = cell->getCard()) card->setPositionX(card->getPositionX() - 40);
    addBadges(cell, item);
    return cell;
}

void MaterialLayer::addBadges(HeroTableViewCell* cell, CCObject* object) {
    CCNode* card = cell->getCard();
    auto* item = dynamic_cast<HomeCardDelegate*>(object);
    if (!card || !item) return;
    auto* hero = dynamic_cast<HomeCard*>(item);
    if (CCSprite* badge = cardui::groupBadge(hero, hero ? hero->getGroupId() : 0)) {
        // The extra 20 in comparison mode matches the shift of a hero card to the right further
        // down.
        badge->setPosition(ccp(m_comparisonOption ? 94 : 74, 90));
        cell->addChild(badge, 5);
    }
    if (m_comparisonOption && hero) {
        CCNode* strip = CCNode::create();
        if (CCSprite* back = CCSprite::create("ItemUI/EquipIcon/item_eq_info_bk.png")) {
            back->setAnchorPoint(ccp(0, 0.5f));
            strip->addChild(back);
        }
        // Places 1 to 6 are the equipment parts and 7 is the weapon, which comes from a getter of
        // its own.
        for (int i = 1; i <= 7; ++i) {
            HomeCardDelegate* piece = i < 7 ? static_cast<HomeCardDelegate*>(hero->getEquipByPart(i))
                                            : static_cast<HomeCardDelegate*>(hero->getWeaponCard());
            CCSprite* icon = nullptr;
            if (piece && piece->getRarity() != 0) {
                icon = CCSprite::create(
                    CCString::createWithFormat("ItemUI/EquipIcon/item_eq_rarity_%d.png", piece->getRarity())->getCString());
                if (icon) {
                    if (CCSprite* part = CCSprite::create(
                            CCString::createWithFormat("ItemUI/EquipIcon/item_eq_icon_%d.png", i)->getCString())) {
                        part->setPosition(ccp(icon->getContentSize().width / 2, icon->getContentSize().height / 2));
                        icon->addChild(part);
                    }
                }
            } else {
                // An empty place, or a piece of rarity 0, gets the plain frame without a part
                // icon, so that the row always has the same seven positions.
                icon = CCSprite::create("ItemUI/EquipIcon/item_eq_rarity_1.png");
            }
            if (icon) {
                // The icons are 25 apart: the first sits at x 20, the seventh at 170.
                icon->setPosition(ccp(25 * i - 5, 0));
                strip->addChild(icon);
            }
        }
        strip->setPosition(ccp(20, 20));
        cell->addChild(strip, 5);
        // Moves the card up and to the right to make room for the strip along the bottom.
        card->setPosition(ccpAdd(card->getPosition(), ccp(20, 10)));
    }
    if (m_comparisonOption && dynamic_cast<EquipCard*>(item)) {
        if (CCNode* panel = comparisonPanel(item)) {
            // Anchored at its top edge, so the panel hangs down from y 230 however many lines it
            // has.
            panel->setAnchorPoint(ccp(0.5f, 1));
            panel->setPosition(ccp(90, 230));
            cell->addChild(panel, 5);
        }
        card->setPositionX(card->getPositionX() + 15);
    }
    // A locked card shows only the lock; the badge for missing materials is not considered for it.
    if (item->isLocked()) {
        if (CCSprite* lock = CCSprite::create("Map/m_button_lock.png")) {
            lock->setScale(1.2f);
            lock->setPosition(ccp(kCellSize.width / 2 - 40, kCellSize.height / 2));
            cell->addChild(lock, 6);
        }
    } else if (auto* recipe = dynamic_cast<Recipe*>(item); recipe && HomeData::hasInstance() &&
                                                          !HomeData::getInstance()->hasRecipeMaterials(recipe)) {
        // Reached for a recipe whose materials are not all there. The home data is asked only if
        // it already exists.
        if (CCSprite* badge = CCSprite::create("homeUI/h_group_kzz.png")) {
            CCLabelTTF* label = CCLabelTTF::create(TranslationDirector::getText("can_text"),
                                                   TranslationDirector::getText("text.font"), 28);
            label->setPosition(ccp(badge->getContentSize().width / 2, badge->getContentSize().height / 2));
            badge->addChild(label);
            // Across the middle of the card, over its picture: the recipe's name along the card's
            // foot stays readable.
            badge->setPosition(card->getPosition());
            cell->addChild(badge, 6);
        }
    }
}

// Builds the list of stat differences between a piece of equipment and the one worn in the same
// part. Anything that is not equipment gives null.
CCNode* MaterialLayer::comparisonPanel(CCObject* object) {
    auto* equip = dynamic_cast<EquipCard*>(object);
    if (!equip) return nullptr;
    // With no hero set or nothing worn in that part, the worn values count as 0 and the piece's
    // full stats appear as the difference.
    EquipCard* worn = m_compareCard ? m_compareCard->getEquipByPart(equip->getPart()) : nullptr;
    CCNode* lines = CCNode::create();
    int count = 0;
    // res, spd, cri, hit rates for the percentage properties 7, 3, 4 and 5.
    auto rateOf = [this](int number) {
        switch (number) {
            case 3: return m_rates[1];
            case 4: return m_rates[2];
            case 5: return m_rates[3];
            default: return m_rates[0];
        }
    };
    // Lines are stacked upwards from the bottom, so counting down leaves the lowest property
    // number on top.
    for (int number = 7; number >= 1; --number) {
        const float difference =
            EquipPropertyPanel::propertyOf(equip->getStats(), number) -
            (worn ? EquipPropertyPanel::propertyOf(worn->getStats(), number) : 0);
        // An equal property takes no line, and since count does not move, no gap is left either.
        if (difference == 0) continue;
        const bool flat = number == 1 || number == 2 || number == 6;
        const bool up = difference > 0;
        std::string value;
        // The arrow and the colour say which way; the value keeps its own sign.
        if (flat) {
            value = CCString::createWithFormat(up ? "↑%d" : "↓%d", int(difference))->m_sString;
        } else {
            // The two factors of 100 cancel out, leaving the difference divided by the rate: 30 at
            // a rate of 20 gives 30 / 2000 * 100 = 1.5 percent.
            const float percent = difference / (rateOf(number) * 100) * 100;
            value = CCString::createWithFormat(up ? "↑%.2f%%" : "↓%.2f%%", percent)->m_sString;
        }
        const float y = 15 + 30.0f * count;
        CCLabelTTF* name =
            CCLabelTTF::create(TranslationDirector::getText(
                                   CCString::createWithFormat("equip_property_%d", number)->getCString()),
                               TranslationDirector::getText("text.font"), 20);
        name->setAnchorPoint(ccp(1, 0.5f));
        name->setPosition(ccp(88, y));
        lines->addChild(name);
        CCLabelTTF* amount = CCLabelTTF::create(value.c_str(), TranslationDirector::getText("text.font"), 21);
        amount->setAnchorPoint(ccp(0, 0.5f));
        amount->setPosition(ccp(82, y));
        amount->setColor(up ? ccGREEN : ccRED);
        lines->addChild(amount);
        ++count;
    }
    CCTexture2D* mask = CCTextureCache::sharedTextureCache()->addImage("homeUI/h_equip_info_mask.png");
    // Each line after the first adds 30: three lines need 135, one needs 75. The cut below is
    // limited to the mask's own height, as the rectangle must not reach past the texture.
    const float height = 30.0f * (count - 1) + 75;
    CCSprite* background = mask ? CCSprite::createWithTexture(
                                      mask, CCRect(0, 0, mask->getContentSize().width,
                                                   std::min(height, mask->getContentSize().height)))
                                : CCSprite::create();
    background->setScale(0.8f);
    // The lines are children of the background and shrink with it to 0.8.
    background->addChild(lines);
    return background;
}

// --- Taps ---

void MaterialLayer::tableCellTouched(CCTableView*, CCTableViewCell* cell) {
    auto* listCell = dynamic_cast<HeroTableViewCell*>(cell);
    // The flag is down while a popup is open, so a second tap cannot open another one; the
    // tutorial can block taps as well.
    if (!homePopupFree || !FTUEManager::isActionAllowed(1, "kFTUEMAX") || !listCell) return;
    HomeCardDelegate* item = listCell->getItem();
    if (!item) return;
    homePopupFree = false;
    if (m_table) m_table->setTouchEnabled(false);
    m_popup = ItemCardInfoLayer::create(item, ccpAdd(worldOf(cell), ccp(75, 125)), kPopupPriority, "", nullptr,
                                        nullptr, "", nullptr, nullptr, false);
    if (!m_popup) {
        // No popup will report its closing, so the flag and the table's touch are restored here.
        onPopupClosed();
        return;
    }
    m_popup->setCloseCallback(this, callfunc_selector(MaterialLayer::onPopupClosed));
    if (CCNode* parent = getParent())
        parent->addChild(m_popup, 100);
    else
        addChild(m_popup, 100);
    // Cleared before the cell is updated, so that the redrawn cell no longer counts the item as
    // new.
    item->setNew(false);
    if (m_table) m_table->updateCellAtIndex(cell->getIdx());
}

void MaterialLayer::onPopupClosed() {
    // The pointer is only borrowed from the popup's parent, so it is dropped as soon as the popup
    // closes.
    m_popup = nullptr;
    homePopupFree = true;
    if (m_table) m_table->setTouchEnabled(true);
}

// --- Dragging out of the list ---

NewTableViewDragDelegate* MaterialLayer::operatePanel() {
    // Looked up afresh on each call, so the panel in use is the one the home layer has at that
    // moment. Null without a home layer or when its panel takes no drags.
    return m_homeLayer ? dynamic_cast<NewTableViewDragDelegate*>(m_homeLayer->getOperateLayer()) : nullptr;
}

bool MaterialLayer::shouldStartDrag(NewTableView* table, CCTableViewCell* cell, const CCPoint& point) {
    const bool stepRunning = FTUEManager::getInstance()->isRunning();
    if (stepRunning) {
        // Once the gem tutorial has picked its cell, no other cell may be dragged while a step is
        // running.
        if (m_tutorialCell && cell->getIdx() != m_tutorialCell->getIdx()) return false;
        if (FTUEManager::getInstance()->isCurrentStep("kFTUE_HELP_INFO_2")) return false;
    }
    if (m_homeLayer && m_homeLayer->isTurning()) return false;
    auto* listCell = dynamic_cast<HeroTableViewCell*>(cell);
    HomeCardDelegate* item = listCell ? listCell->getItem() : nullptr;
    if (item && item->isLocked()) return false;
    // Dims the card that stays in the list while its copy is dragged; dragReturned brings it back
    // to 255.
    if (listCell) listCell->setCardOpacity(70);
    NewTableViewDragDelegate* panel = operatePanel();
    // The checks above can only refuse; the final word is the panel's, and without one nothing can
    // be dragged.
    return panel && panel->shouldStartDrag(table, cell, point);
}

void MaterialLayer::dragMoved(NewTableView* table, CCNode* node, const CCPoint& point) {
    if (NewTableViewDragDelegate* panel = operatePanel()) panel->dragMoved(table, node, point);
}

bool MaterialLayer::dropped(NewTableView* table, CCNode* node, const CCPoint& point) {
    NewTableViewDragDelegate* panel = operatePanel();
    // The panel's answer is passed back to the table; only an accepted node is put into state 1.
    if (!panel || !panel->dropped(table, node, point)) return false;
    if (auto* cell = dynamic_cast<HeroTableViewCell*>(node)) cell->setCardState(1);
    return true;
}

void MaterialLayer::dragReturned(NewTableView* table, CCNode* node, const CCPoint&) {
    auto* dragged = dynamic_cast<CCTableViewCell*>(node);
    if (!dragged || !table) return;
    // The dragged node is a copy, so the source is found through the index they share. If the
    // table has no cell for that index, there is nothing to restore.
    if (auto* source = dynamic_cast<HeroTableViewCell*>(table->cellAtIndex(dragged->getIdx())))
        source->setCardOpacity(255);
}

// Builds a separate cell for the same item to follow the finger, with the source's index so that
// dragReturned can find its way back. A cell without an item gives null.
CCNode* MaterialLayer::createDragNode(CCTableViewCell* cell) {
    auto* source = dynamic_cast<HeroTableViewCell*>(cell);
    HomeCardDelegate* item = source ? source->getItem() : nullptr;
    if (!item) return nullptr;
    HeroTableViewCell* node = HeroTableViewCell::create(item, int(cell->getIdx()), kDragCellSize, true, true);
    // The node carries one piece of the stack.
    if (node->getCard()) node->getCard()->setCountText(1);
    node->setCardState(2);
    const int type = item->getItemType();
    // Recipes, heroes, commanders and equipment are dragged as whole cards; for other types the
    // card's content is hidden.
    if (type != kRecipeType && type != kHeroType && type != kCommanderType && type != kEquipmentType)
        node->setCardContentVisible(false);
    return node;
}

void MaterialLayer::highlightCell(CCTableViewCell* cell) {
    if (auto* c = dynamic_cast<HeroTableViewCell*>(cell)) c->setCardState(2);
}

void MaterialLayer::unhighlightCell(CCTableViewCell* cell) {
    if (auto* c = dynamic_cast<HeroTableViewCell*>(cell)) c->setCardState(1);
}

void MaterialLayer::cellAppear(NewTableView* table, CCTableViewCell* cell, int, float) {
    // The place is read before the cell is moved to the insert position, as it is the goal of the
    // movement.
    const CCPoint place = cell->getPosition();
    cell->setPosition(table->getInsertStartPosition());
    cell->runAction(CCEaseExponentialIn::create(CCMoveTo::create(0.25f, place)));
}

void MaterialLayer::cellDisappear(NewTableView* table, CCTableViewCell* cell, int, float) {
    // The reverse of cellAppear: the cell moves from where it is to the insert position in the
    // same quarter of a second.
    cell->runAction(CCEaseExponentialIn::create(CCMoveTo::create(0.25f, table->getInsertStartPosition())));
}

// --- Gem tutorial ---

void MaterialLayer::scrollViewDidScroll(CCScrollView*) {
    // Scrolling calls this again and again, so the cheap tests come first. m_tutorialCell also
    // serves as the mark that the tutorial has been started.
    if (m_itemType != kGemType || !m_table || m_tutorialCell) return;
    FTUEManager* ftue = FTUEManager::getInstance();
    // The upgrade tutorial has to wait until the training gem step can no longer run.
    if (!ftue->canRunAnyStep(1, "kFTUE_Upgrade_Skill_1_Msg") ||
        ftue->canRunAnyStep(1, "kFTUE_Intro_Training_Gem"))
        return;
    for (unsigned i = 0; i < m_items->count(); ++i) {
        auto* gem = dynamic_cast<Gem*>(m_items->objectAtIndex(i));
        if (!gem || gem->gemType != kSkillGem) continue;
        auto* cell = dynamic_cast<HeroTableViewCell*>(m_table->cellAtIndex(i));
        // A matching gem may have no cell at the moment; the search then goes on, and a later
        // scroll tries again.
        if (!cell) continue;
        // The table may let go of the cell while the tutorial still refers to it, so a reference
        // is held until the destructor. The member is set before the step starts, because the
        // step's callback reads it.
        cell->retain();
        m_tutorialCell = cell;
        FTUEManager::getInstance()->startStep("kFTUE_Upgrade_Skill_1_Msg", this,
                                              callfuncO_selector(MaterialLayer::onGemTutorialShown),
                                              CCPointZero);
        return;
    }
}

void MaterialLayer::onGemTutorialShown(CCObject*) {
    if (!m_tutorialCell) return;
    // The step is given a fixed world point beside the cell, so scrolling is turned off afterwards
    // to keep the cell from moving away from it.
    FTUEManager::getInstance()->startStep("kFTUE_Upgrade_Skill_2_Drag", nullptr, nullptr,
                                          ccpAdd(worldOf(m_tutorialCell), ccp(100, 100)));
    if (m_table) m_table->scrollEnabled = false;
}

// --- The empty list ---

CCNode* MaterialLayer::createEmptyNode() {
    // The type's name comes from a key built from its number, so a recipe list, type 6, looks up
    // CATY_6.
    const std::string typeName =
        TranslationDirector::getText(CCString::createWithFormat("CATY_%d", m_itemType)->getCString());
    CGameStrokeLabel* label = CGameStrokeLabel::create(
        formatLocalized("home.table.nodata", typeName).c_str(),
        TranslationDirector::getText("title.font"), 30, 1, ccWHITE, ccBLACK);
    label->setTag(kEmptyLabelTag);
    label->setPosition(ccp(m_viewSize.width / 2, m_viewSize.height / 2));
    if (CGamePlayerInfoManager::getInstance()->getLevel() >=
        HomeData::getMachineUnlockLevel(kAuctionFeature)) {
        // Moves the text left to make room for the button, which is offered only from the unlock
        // level of the auction feature on.
        label->setPositionX(label->getPositionX() - 120);
        CGameNormalButton* auction = CGameNormalButton::create(
            "PublicUI/BtnTopRedSmall.png", nullptr, menu_selector(MaterialLayer::onAuctionPressed), this, -1, true);
        if (auction) {
            auction->setStrokeLabel(TranslationDirector::getText("CardUI.Hero.Auction2"),
                                    TranslationDirector::getText("text.font"), 26, CCSizeZero, ccp(-1, -1),
                                    2);
            // The button is a child of the label and placed in its space, 20 after the text: with
            // a label 200 wide and a button 100 wide, its centre is at x 270.
            auction->setPosition(ccp(label->getContentSize().width + 20 + auction->getContentSize().width / 2,
                                     label->getContentSize().height / 2));
            label->addChild(auction);
        }
    }
    return label;
}

void MaterialLayer::onAuctionPressed(CCObject*) {
    // Passes on the type of the list now shown, so the auction opens for the kind of item that is
    // missing here.
    Services::hub().openAuctionForItem(m_itemType);
}
