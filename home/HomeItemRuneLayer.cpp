/*
 * Runs the screen where one hero is placed on a slot and its equipment and weapons are changed.
 * Drags from the list are sorted by the item they carry: heroes go to the base class and end in
 * acceptDrop, while other pieces go to the RuneListLayer child. When setHeldItem receives the
 * landed hero, it keeps the list's hero cards in m_savedHeroes and fills the list with pieces that
 * hero can use. Lifting the hero in onCardMoveEnded gives those cards back, and moveReturned
 * reverses that if the hero lands on its slot again. m_heldCard, m_hero and m_savedHeroes
 * therefore have to change together.
 */
#include "home/HomeItemRuneLayer.h"

#include "gamedata/text/TranslationDirector.h"
#include "home/EquipCard.h"
#include "home/EquipPropertyPanel.h"
#include "home/HeroTableViewCell.h"
#include "home/HomeCard.h"
#include "home/HomeData.h"
#include "home/MaterialLayer.h"
#include "home/RuneListLayer.h"
#include "player/FTUEManager.h"
#include "services/Services.h"
#include "ui/CGameStrokeLabel.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

// Item type numbers for getItemList and setItemList. Equipment and weapons come from two separate
// lists but are shown together under kEquipmentType.
constexpr int kHeroType = 15;
constexpr int kEquipmentType = 24;
constexpr int kWeaponType = 26;
constexpr InfoFrame kRuneInfoFrame = InfoFrame::Equip;
constexpr float kReleaseDelay = 0.25f;
const char* const kHeroDragStep = "kFTUE_Intro_Rune_Hero_Drag";
const char* const kItemDragStep = "kFTUE_Intro_Rune_Drag";

// The step allows the drop, and while it runs only the list's first entry may go.
bool dropAllowed(const char* step, CCNode* node) {
    // The cell index only matters while the step is the current one: then index 0 passes, index 2
    // is refused, and so is a node that is not a table cell. Once the step is over, each index
    // passes.
    if (!FTUEManager::isActionAllowed(1, step)) return false;
    auto* cell = dynamic_cast<CCTableViewCell*>(node);
    return !FTUEManager::getInstance()->isCurrentStep(step) || (cell && cell->getIdx() == 0);
}

}  // namespace

HomeItemRuneLayer* HomeItemRuneLayer::create() {
    auto* layer = new HomeItemRuneLayer();
    // A failed init deletes the layer directly, because it has not been given to the autorelease
    // pool yet.
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

HomeItemRuneLayer::HomeItemRuneLayer() {
    // The sort is requested once, on construction. showHeroItems walks the equipment list in its
    // stored order and does not sort it again.
    if (HomeData::hasInstance())
        Services::categoryPicker().sortByCategory(HomeData::getInstance()->getItemList(kEquipmentType),
                                                  SortCategory::Rarity);
}

HomeItemRuneLayer::~HomeItemRuneLayer() {
    CC_SAFE_RELEASE(m_savedHeroes);
}

bool HomeItemRuneLayer::init() {
    if (!CCLayer::init()) return false;
    const CCSize win = CCDirector::sharedDirector()->getWinSize();
    // The slot point is where acceptDrop sends the card, and the frame is placed relative to it.
    // On a 1136 x 640 screen it is (191, 390), and the frame is put at (266, 515).
    m_heroSlotPoint = ccp(win.width / 2 - 377, win.height / 2 + 70);
    if (CCSprite* background = CCSprite::create("homeUI/h_rune_bg.jpg")) {
        background->setAnchorPoint(ccp(0.5f, 1));
        background->setPosition(ccp(win.width / 2, win.height));
        addChild(background, 0);
    }
    m_equipmentPanel = RuneListLayer::create();
    // The panel is used without null checks by most methods below, so init has to fail without it.
    // The background and the particles are optional.
    if (!m_equipmentPanel) return false;
    m_equipmentPanel->setOwner(this);
    addChild(m_equipmentPanel, 10);
    if (CCParticleSystemQuad* ambient = CCParticleSystemQuad::create("homeUI/Particle/piaoxue.plist")) {
        ambient->setPosition(ccp(win.width, win.height / 2));
        addChild(ambient, 1001, kAmbientTag);
    }
    buildPropertyPanel();
    addSlotFrame(this, ccpAdd(m_heroSlotPoint, ccp(75, 125)), 20);
    return true;
}

void HomeItemRuneLayer::buildPropertyPanel() {
    // Without the image no panel is added, and getPropertyPanel then returns null.
    CCSprite* panel = CCSprite::create("homeUI/h_equip_property_bg.png");
    if (!panel) return;
    const CCSize win = CCDirector::sharedDirector()->getWinSize();
    const CCSize size = panel->getContentSize();
    // Centred on the left edge at half height: its rows, in its right half, stand between the list's
    // category tab and the hero slot, left of the one-key button. A placed hero card lies over it.
    panel->setPosition(ccp(0, win.height / 2));
    panel->setVisible(false);
    addChild(panel, 0, EquipPropertyPanel::kPanelTag);
    // Each row: the name 6 px right of the panel's middle, its value right-aligned 125 px further,
    // and the change 11 px after the value.
    const float nameX = size.width / 2 + 6;
    // Rows count from 1 because the number is part of the text key (equip_property_1) and of the
    // value and change tags. Row 1 lies 25 px below the panel's top and row 3 lies 83 px below it.
    for (int row = 1; row <= EquipPropertyPanel::kRows; ++row) {
        const float y = size.height - 25 - 29 * (row - 1);
        CGameStrokeLabel* name = CGameStrokeLabel::create(
            TranslationDirector::getText(CCString::createWithFormat("equip_property_%d", row)->getCString()),
            TranslationDirector::getText("text.font"), 18, 1, ccc3(224, 150, 18), ccBLACK);
        name->setAnchorPoint(ccp(0, 0.5f));
        name->setPosition(ccp(nameX, y));
        panel->addChild(name);
        CCLabelTTF* value = CCLabelTTF::create("0", TranslationDirector::getText("number.font"), 20);
        // Anchored at its right end, a longer value grows to the left and never runs into the
        // change column.
        value->setAnchorPoint(ccp(1, 0.5f));
        value->setPosition(ccp(nameX + 125, y));
        panel->addChild(value, 0, EquipPropertyPanel::kValueTagBase + row);
        CCLabelTTF* change = CCLabelTTF::create("", TranslationDirector::getText("number.font"), 20);
        change->setAnchorPoint(ccp(0, 0.5f));
        change->setPosition(ccp(nameX + 125 + 11, y));
        panel->addChild(change, 0, EquipPropertyPanel::kChangeTagBase + row);
    }
}

CCNode* HomeItemRuneLayer::getPropertyPanel() {
    return getChildByTag(EquipPropertyPanel::kPanelTag);
}

void HomeItemRuneLayer::onEnter() {
    CCLayer::onEnter();
    FTUEManager::getInstance()->startStep("kFTUE_Intro_Rune_info", this,
                                          callfuncO_selector(HomeItemRuneLayer::onRuneTutorial), CCPointZero);
    // The help notice gives way to the info frame of the screen.
    Services::statusBar().removeInfoFrame();
    Services::statusBar().showInfoFrame(kRuneInfoFrame, CCPointZero);
}

// Serves as the callback of several steps and ignores its argument: each call tries to start the
// whole sequence again, in order.
void HomeItemRuneLayer::onRuneTutorial(CCObject*) {
    FTUEManager::getInstance()->startStep(kHeroDragStep, nullptr, nullptr, CCPointZero);
    FTUEManager::getInstance()->startStep("kFTUE_Intro_Rune_2", this,
                                          callfuncO_selector(HomeItemRuneLayer::onRuneTutorial), CCPointZero);
    MaterialLayer* list = getListLayer();
    // The item drag step needs something in the list to drag. With a missing or empty list it is
    // not started, and the progress is restored at that step instead, provided it can still run.
    if (list && list->getItems() && list->getItems()->count() > 0)
        FTUEManager::getInstance()->startStep(kItemDragStep, nullptr, nullptr, CCPointZero);
    else if (FTUEManager::getInstance()->canRunAnyStep(1, kItemDragStep))
        FTUEManager::getInstance()->restoreProgress(kItemDragStep, 1);
}

std::string HomeItemRuneLayer::getTitle() {
    return TranslationDirector::getText("home.msg.rune");
}

CCNode* HomeItemRuneLayer::getDragLayer(int* zOrder) {
    // Dragged cards are given the home screen as their layer rather than this panel. A caller that
    // does not need the z-order may pass null.
    if (zOrder) *zOrder = 20;
    return homeScreen();
}

// --- Drags from the list ---

bool HomeItemRuneLayer::shouldStartDrag(NewTableView* table, CCTableViewCell* cell, const CCPoint& point) {
    // The first argument is the number of step names that follow it.
    if (!FTUEManager::isActionAllowed(2, kHeroDragStep, kItemDragStep)) return false;
    if (dynamic_cast<HomeCard*>(itemOfNode(cell))) return HomeOperateLayer::shouldStartDrag(table, cell, point);
    // Whatever is not a hero card ends up here, including a cell whose item is of another type.
    return m_equipmentPanel->shouldStartDrag(table, cell, point);
}

void HomeItemRuneLayer::dragMoved(NewTableView* table, CCNode* node, const CCPoint& point) {
    if (dynamic_cast<HomeCard*>(itemOfNode(node))) return;
    m_equipmentPanel->dragMoved(table, node, point);
}

bool HomeItemRuneLayer::dropped(NewTableView* table, CCNode* node, const CCPoint& point) {
    // The tutorial check comes first, so a refused drop reaches neither the base class nor the
    // equipment panel.
    if (dynamic_cast<HomeCard*>(itemOfNode(node)))
        return dropAllowed(kHeroDragStep, node) && HomeOperateLayer::dropped(table, node, point);
    return dropAllowed(kItemDragStep, node) && m_equipmentPanel->dropped(table, node, point);
}

CCNode* HomeItemRuneLayer::acceptDrop(CCNode* node, HomeCardDelegate* item, int index, const CCPoint&,
                                      CCPoint* outPosition) {
    // One hero at a time: while a card is held, or for an item that is no hero, null refuses the
    // drop.
    if (m_heldCard || !dynamic_cast<HomeCard*>(item)) return nullptr;
    CCArray* items = listItems();
    // The array entry goes now and the table cell follows as a pending change. Removing it here
    // also keeps the placed hero out of the list that setHeldItem saves. An index out of range
    // leaves the array alone.
    if (items && index >= 0 && unsigned(index) < items->count()) items->removeObjectAtIndex(unsigned(index));
    setPendingChange(kRemoveCell, node, index);
    if (outPosition) *outPosition = m_heroSlotPoint;
    FTUEManager::getInstance()->finishStep(kHeroDragStep, true);
    return this;
}

void HomeItemRuneLayer::setHeldItem(CCNode* node) {
    // Null means that the hero has left: the saved list, both hero pointers and the equipment
    // panel's hero are cleared together.
    if (!node) {
        CC_SAFE_RELEASE_NULL(m_savedHeroes);
        m_heldCard = nullptr;
        m_hero = nullptr;
        m_equipmentPanel->setHero(nullptr);
        return;
    }
    m_heldCard = node;
    MaterialLayer* list = getListLayer();
    CCArray* heroes = list ? list->getItems() : nullptr;
    // The new array is retained before the old one is released, since both may be the same object.
    // The reference is needed because showHeroItems hands the list a different array.
    CC_SAFE_RETAIN(heroes);
    CC_SAFE_RELEASE(m_savedHeroes);
    m_savedHeroes = heroes;
    // m_hero must be set before showHeroItems, which returns at once without it.
    m_hero = dynamic_cast<HomeCard*>(itemOfNode(node));
    m_equipmentPanel->setHero(m_hero);
    showHeroItems();
    FTUEManager::getInstance()->startStep("kFTUE_Intro_Rune_1", this,
                                          callfuncO_selector(HomeItemRuneLayer::onRuneTutorial), CCPointZero);
}

void HomeItemRuneLayer::showHeroItems() {
    MaterialLayer* list = getListLayer();
    if (!m_hero || !list) return;
    CCArray* offered = CCArray::create();
    HomeData* home = HomeData::getInstance();
    CCObject* o = nullptr;
    CCARRAY_FOREACH(home->getItemList(kEquipmentType), o) {
        if (m_hero->canWearEquip(dynamic_cast<EquipCard*>(o))) offered->addObject(o);
    }
    CCARRAY_FOREACH(home->getItemList(kWeaponType), o) {
        if (m_hero->canUseWeapon(dynamic_cast<WeaponCard*>(o))) offered->addObject(o);
    }
    m_equipmentPanel->setEditMode(true);
    // The hero to compare with is set before the items are handed over with the comparison option
    // on.
    list->setCompareCard(m_hero);
    list->setItemList(offered, kEquipmentType, nullptr, nullptr, true);
}

void HomeItemRuneLayer::refreshItemList(bool comparison) {
    MaterialLayer* list = getListLayer();
    // The type passed is always kEquipmentType, so this is meant for the time when pieces are
    // listed; hero cards would be handed over as equipment.
    if (list) list->setItemList(list->getItems(), kEquipmentType, nullptr, nullptr, comparison);
}

// --- Moving the placed hero and the equipped cards ---

bool HomeItemRuneLayer::onCardMoveEnded(CCNode* node, const CCPoint& point, bool isStart) {
    HomeCardDelegate* item = itemOfNode(node);
    MaterialLayer* list = getListLayer();
    // At the start of a hero move the list already gets its hero cards back, without the placed
    // one, so the hero can be let go among them.
    if (dynamic_cast<HomeCard*>(item) && isStart) {
        m_equipmentPanel->setEditMode(false);
        if (list) {
            list->setCompareCard(nullptr);
            list->setItemList(m_savedHeroes, kHeroType, nullptr, nullptr, true);
        }
        return true;
    }
    if (!FTUEManager::isActionAllowed(1, "kFTUEMAX") || !item) return false;
    if (dynamic_cast<HomeCard*>(item)) {
        // The card changes its parent before the base class ends the move. If the base class
        // refuses, m_heldCard stays set.
        returnHeroToList(node);
        if (!HomeOperateLayer::onCardMoveEnded(node, point, false)) return false;
        // The list has it now; the hero itself leaves a moment later.
        m_heldCard = nullptr;
        return true;
    }
    // Only the height decides: a piece let go at or above kListTop is not taken off, and false is
    // returned.
    const bool overList = point.y < kListTop;
    if (dynamic_cast<EquipCard*>(item) && overList) {
        m_equipmentPanel->takeOffEquip(node);
        return true;
    }
    if (dynamic_cast<WeaponCard*>(item) && overList) {
        m_equipmentPanel->takeOffWeapon(node);
        return true;
    }
    return false;
}

void HomeItemRuneLayer::returnHeroToList(CCNode* card) {
    MaterialLayer* list = getListLayer();
    CCNode* screen = list ? list->getParent() : nullptr;
    // Nothing is done for a card that already lies in the list's parent, so a repeated call is
    // harmless.
    if (!card || !screen || card->getParent() == screen) return;
    CCNode* parent = card->getParent();
    const CCPoint world = parent ? parent->convertToWorldSpace(card->getPosition()) : card->getPosition();
    // Removing the card drops its parent's reference, which may be the last one, so it is held
    // across the change. Converting through world coordinates keeps the card at the same place on
    // screen.
    card->retain();
    card->removeFromParentAndCleanup(false);
    screen->addChild(card, 100);
    card->setPosition(screen->convertToNodeSpace(world));
    card->release();
}

// Both pointers are tested because onCardMoveEnded clears m_heldCard while m_hero stays until
// setHeldItem(nullptr). A hero already handed to the list must not bring its pieces back.
void HomeItemRuneLayer::moveReturned() {
    // The hero flew back onto its slot: its equipment is offered again.
    if (m_hero && m_heldCard) showHeroItems();
}

// Not a pure query: when the panel is idle, asking also makes the equipment panel forget its
// category tab.
bool HomeItemRuneLayer::canTouch() {
    if (!HomeOperateLayer::canTouch()) return false;
    m_equipmentPanel->forgetCategoryTab();
    return true;
}

bool HomeItemRuneLayer::isTouchOnEquipmentSlot(CCTouch* touch) {
    return m_equipmentPanel->isTouchOnEquipmentSlot(touch);
}
