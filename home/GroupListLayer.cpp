/*
 * Lets the player rearrange a group by dragging cards within its one or two rows and between the
 * rows and the list panel. The drops work on m_cards, a separate array holding the group's own
 * card objects: they change that array and the cards' row, column and group id at once, and
 * saveGroup hands the result to HomeData. While a card is dragged, the move methods keep the
 * target in m_targetIndex and, for list cards, m_targetTable, where the drop methods find it.
 * m_animating blocks a new drop from the list until onListCardLanded has run.
 */
#include "home/GroupListLayer.h"

#include "gamedata/text/LocalizedFormat.h"
#include "gamedata/text/TranslationDirector.h"
#include "home/CardLabels.h"
#include "home/Group.h"
#include "home/HeroTableViewCell.h"
#include "home/HomeCard.h"
#include "home/HomeData.h"
#include "home/HomeItemLayerDelegate.h"
#include "home/HomeScene.h"
#include "home/ItemCardInfoLayer.h"
#include "home/MaterialLayer.h"
#include "player/CGamePlayerInfoManager.h"
#include "player/FTUEManager.h"
#include "services/Services.h"
#include "ui/CGameStrokeLabel.h"
#include "ui/NewTableView.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

constexpr int kSlots = 10;
constexpr int kPopupPriority = -50;
constexpr int kDragLayerZ = 100;
constexpr float kFlyTime = 0.25f;
constexpr float kAppearTime = 0.8f;
constexpr float kTwoRowScale = 0.85f;
const CCSize kCellSize(155, 150);
const CCSize kFlyingCardSize(150, 250);
const char* const kMembersDrag = "kFTUE_Intro_Group_Members_Drag";

CCPoint worldOf(CCNode* node) {
    CCNode* parent = node ? node->getParent() : nullptr;
    return parent ? parent->convertToWorldSpace(node->getPosition()) : CCPointZero;
}

void startStep(const char* step, CCObject* target, SEL_CallFuncO done) {
    FTUEManager::getInstance()->startStep(step, target, done, CCPointZero);
}

}  // namespace

namespace groupzone {

// Returns 1 or 2 for a row, 0 for the list and -1 for a gap, where dragMoved leaves the last
// target as it is. With two rows and a height of 640, row 1 lies above 480, row 2 above 320, and
// the list takes y up to 213.3. With one row the limits are fixed, and from 550 up the answer is
// -1 too.
int groupCardHover(float y, float h, bool twoRows) {
    if (twoRows) {
        if (y > 3 * h / 4) return 1;
        if (y > h / 2) return 2;
        if (y <= h / 3) return 0;
        return -1;
    }
    if (y > 400 && y < 550) return 1;
    if (y < 300) return 0;
    return -1;
}

// A drop has to be decided, so there is no gap here: at height 640 with two rows, y 250 is -1
// while hovering, but a drop there goes to row 2.
int groupCardDrop(float y, float h, bool twoRows) {
    if (twoRows) return y > h / 3 ? (y > 3 * h / 4 ? 1 : 2) : 0;
    return y > 400 ? 1 : 0;
}

// For a card coming from the list, 0 means no target. Row 2 ends at half the height, so at 640 a
// list card at y 300 has no target, though a row card dropped there would go to row 2.
int listCardHover(float y, float h, bool twoRows) {
    if (twoRows) {
        if (y > 3 * h / 4) return 1;
        if (y > h / 2) return 2;
        return 0;
    }
    return y > 400 ? 1 : 0;
}

}  // namespace groupzone

// The layer comes back autoreleased, so the caller must add it to a parent or retain it; null
// means the group was null or the base layer failed to start.
GroupListLayer* GroupListLayer::create(Group* group, const CCPoint& origin, int kind) {
    auto* layer = new GroupListLayer();
    if (!layer->init(group, origin, kind)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

GroupListLayer::~GroupListLayer() {
    // The popup is a child of the home scene and can outlive this layer, so its callback must not
    // point here any longer.
    if (m_popup) m_popup->setCloseCallback(nullptr, nullptr);
    // Leaving the screen any other way than by a swipe (its cancel button) saves here.
    if (m_savePending && m_group && m_cards && HomeData::hasInstance())
        HomeData::getInstance()->saveGroup(m_group, m_cards, nullptr, nullptr, m_kind);
    CC_SAFE_RELEASE(m_cards);
    CC_SAFE_RELEASE(m_group);
}

bool GroupListLayer::init(Group* group, const CCPoint& origin, int kind) {
    if (!group || !CCLayer::init()) return false;
    m_group = group;
    m_group->retain();
    m_cards = new CCArray();
    // Copies the list but not the cards, so slot changes stay in this layer while row, column and
    // group id are written to the shared card objects. The array comes from new and is owned until
    // the destructor releases it.
    m_cards->initWithArray(group->getCards() ? group->getCards() : CCArray::create());
    m_origin = origin;
    m_kind = kind;
    m_screen = CCDirector::sharedDirector()->getVisibleSize();
    const float w = m_screen.width, h = m_screen.height;
    // Outside PvP the second row appears when the progress reaches the threshold of its third
    // place; places with a higher threshold are then still shown locked.
    const bool twoRows = kind == kPvpKind || stageProgress() >= getSecondGroupIndex(2);

    m_row1 = makeRow(1);
    CCSprite* row1Bg = CCSprite::create("homeUI/h_group_line_bg.png");
    if (twoRows) {
        m_row2 = makeRow(2);
        CCSprite* row2Bg = CCSprite::create("homeUI/h_group_line_bg.png");
        if (row2Bg) {
            row2Bg->setPosition(ccp(w / 2 - 405, h / 2 + 70));
            addChild(row2Bg);
            CCLabelTTF* title = CCLabelTTF::create(TranslationDirector::getText("HomeScene.Group.Name2"),
                                                   TranslationDirector::getText("title.font"), 26,
                                                   CCSize(26, 0), kCCTextAlignmentCenter);
            title->setPosition(ccp(row2Bg->getContentSize().width / 2, row2Bg->getContentSize().height / 2));
            row2Bg->addChild(title);
        }
        m_row2->setPosition(ccp(w / 2 - 370, h / 2 - 30));
        m_row2->reloadData();
        if (row1Bg) row1Bg->setPosition(ccp(w / 2 - 405, h - 110));
        m_row1->setPosition(ccp(w / 2 - 370, h - 210));
    } else {
        if (row1Bg) row1Bg->setPosition(ccp(w / 2 - 405, h / 2 + 125));
        m_row1->setPosition(ccp(w / 2 - 370, h / 2 + 15));
    }
    if (row1Bg) {
        addChild(row1Bg);
        CCLabelTTF* title = CCLabelTTF::create(TranslationDirector::getText("HomeScene.Group.Name1"),
                                               TranslationDirector::getText("title.font"), 26, CCSize(26, 0),
                                               kCCTextAlignmentCenter);
        title->setPosition(ccp(row1Bg->getContentSize().width / 2, row1Bg->getContentSize().height / 2));
        row1Bg->addChild(title);
    }
    m_row1->reloadData();
    return true;
}

NewTableView* GroupListLayer::makeRow(int) {
    NewTableView* table = NewTableView::create(this, CCSize(m_screen.width - 10, 230), nullptr);
    table->setDirection(kCCScrollViewDirectionHorizontal);
    table->m_dragDelegate = this;
    table->setDelegate(this);
    table->scrollEnabled = false;
    table->dragEnabled = true;
    // With clipping on, a cell outside the table's 230-high area would be cut off, as when
    // cellAppear brings one in from elsewhere.
    table->setClippingToBounds(false);
    addChild(table, 1);
    return table;
}

int GroupListLayer::stageProgress() const {
    return CGamePlayerInfoManager::getInstance()->getMaxClearedLevelId();
}

// Reaching the threshold is enough: for a threshold of 20, progress 19 is locked and 20 is open.
// The index is that of a cell in the second row, not a slot of the group.
bool GroupListLayer::slotLocked(int index) const {
    return stageProgress() < getSecondGroupIndex(unsigned(index));
}

void GroupListLayer::onEnter() {
    CCLayer::onEnter();
    for (const char* step : {"kFTUE_Intro_Group_Click", "kFTUE_Intro_Group2_Click"})
        if (FTUEManager::getInstance()->isCurrentStep(step))
            FTUEManager::getInstance()->finishStep(step, false);
    // onEnter can run more than once in a layer's life, so the label is made only if there is none
    // yet. Kinds other than 0 show no score.
    if (m_kind == 0 && !m_scoreLabel) {
        const float w = m_screen.width, h = m_screen.height;
        CCSprite* panel = CCSprite::create("homeUI/h_power_bg.png");
        CGameStrokeLabel* score = CGameStrokeLabel::create("", TranslationDirector::getText("title.font"), 26,
                                                           2, ccc3(255, 255, 255), ccc3(0, 0, 0));
        if (panel && score) {
            panel->setPosition(ccp(w / 2, h / 2 - 50));
            addChild(panel, 2);
            score->setPosition(ccp(panel->getContentSize().width / 2, panel->getContentSize().height / 2));
            panel->addChild(score);
            m_scoreLabel = score;
            score->setString(formatLocalized("home.group.count", m_group->getFightScore()).c_str());
        }
    }
    if (FTUEManager::getInstance()->canRunAnyStep(1, "kFTUE_Intro_Group_Members"))
        startStep("kFTUE_Intro_Group_Members", this, callfuncO_selector(GroupListLayer::onMembersShown));
    if (FTUEManager::getInstance()->canRunAnyStep(1, "kFTUE_Intro_Group2_Members"))
        startStep("kFTUE_Intro_Group2_Members", this, callfuncO_selector(GroupListLayer::onMembersShown));
    // The scene is found through the parents, which the layer does not have yet in init, so the
    // drag layer is set here.
    if (CCNode* scene = homeScene()) {
        m_row1->setDragLayer(scene, kDragLayerZ);
        if (m_row2) m_row2->setDragLayer(scene, kDragLayerZ);
    }
    Services::statusBar().removeInfoFrame();
    Services::statusBar().showInfoFrame(InfoFrame::Group, CCPointZero);
}

void GroupListLayer::onMembersShown(CCObject*) {
    if (FTUEManager::getInstance()->canRunAnyStep(1, kMembersDrag)) startStep(kMembersDrag, nullptr, nullptr);
    if (FTUEManager::getInstance()->canRunAnyStep(1, "kFTUE_Intro_Group2_Members2"))
        startStep("kFTUE_Intro_Group2_Members2", nullptr, nullptr);
}

// Climbs three levels, so it depends on the layer sitting exactly that deep; another node put in
// between would make it return the wrong one. Null while a link is missing.
CCNode* GroupListLayer::homeScene() {
    CCNode* panel = getParent();
    CCNode* area = panel ? panel->getParent() : nullptr;
    return area ? area->getParent() : nullptr;
}

MaterialLayer* GroupListLayer::getListPanel() {
    if (!m_listPanel) {
        if (auto* screen = dynamic_cast<HomeScene*>(homeScene())) m_listPanel = screen->getListPanel();
    }
    return m_listPanel;
}

void GroupListLayer::saveGroup(CCObject* target, SEL_CallFunc selector) {
    // Cleared first, so the destructor does not save the same change a second time.
    m_savePending = false;
    HomeData::getInstance()->saveGroup(m_group, m_cards, target, selector, m_kind);
}

bool GroupListLayer::isBusy() const {
    for (NewTableView* table : {m_row1, m_row2})
        if (table && (table->isDraggingCell() || table->isScrolling())) return true;
    return false;
}

// Adds up the working array rather than the group's own list, so the number follows moves that are
// not saved yet. The cast holds because onEnter stores a CGameStrokeLabel here.
void GroupListLayer::updateFightScore() {
    if (m_kind != 0 || !m_scoreLabel) return;
    static_cast<CGameStrokeLabel*>(m_scoreLabel)
        ->setString(formatLocalized("home.group.count", Group::getFightScoreOf(m_cards)).c_str());
}

// --- Data source ---

int GroupListLayer::slotOf(NewTableView* table, int index) const {
    // The second row's cells follow the first row's in the array: with five to a row, cell 3 of
    // row 2 is slot 8.
    return table == m_row2 ? index + kRowSize : index;
}

// Null means a slot outside the array or an object that is no HomeCard. An empty place gives a
// card of id 0 instead, so the drag methods check for both.
HomeCard* GroupListLayer::cardAt(int slot) const {
    if (slot < 0 || unsigned(slot) >= m_cards->count()) return nullptr;
    return dynamic_cast<HomeCard*>(m_cards->objectAtIndex(unsigned(slot)));
}

unsigned int GroupListLayer::numberOfCellsInTableView(CCTableView*) {
    return kRowSize;
}

CCSize GroupListLayer::cellSizeForTable(CCTableView*) {
    return kCellSize;
}

CCTableViewCell* GroupListLayer::tableCellAtIndex(CCTableView* table, unsigned int index) {
    const bool second = table == m_row2;
    HomeCard* item = cardAt(slotOf(static_cast<NewTableView*>(table), int(index)));
    // A cell taken back from the table may still show another card, so setItem below runs for new
    // and reused cells alike.
    auto* cell = dynamic_cast<HeroTableViewCell*>(table->dequeueCell());
    if (!cell) cell = HeroTableViewCell::create(item, int(index), kCellSize, true, true);
    const bool locked = second && slotLocked(int(index));
    const int unlock = locked ? getSecondGroupIndex(unsigned(index)) : 0;
    cell->setItem(item, kCellSize, int(index), false, second ? HeroTableViewCell::kSecondRowSlot : 0, locked, unlock);
    cell->setScale(m_row2 ? kTwoRowScale : 1.0f);
    return cell;
}

void GroupListLayer::tableCellTouched(CCTableView*, CCTableViewCell* tableCell) {
    if (!FTUEManager::isActionAllowed(1, "kFTUEMAX") || !homePopupFree) return;
    auto* cell = dynamic_cast<HeroTableViewCell*>(tableCell);
    HomeCardDelegate* item = cell ? cell->getItem() : nullptr;
    CCNode* scene = homeScene();
    if (!item || item->getCardId() == 0 || !scene) return;
    // The flag is taken before the popup is made and has to be given back: just below if creation
    // fails, otherwise in onPopupClosed. Left at false, it would keep this method from opening
    // another popup.
    homePopupFree = false;
    m_popup = ItemCardInfoLayer::create(item, worldOf(cell) + ccp(75, 125), kPopupPriority);
    if (!m_popup) {
        homePopupFree = true;
        return;
    }
    m_popup->setCloseCallback(this, callfunc_selector(GroupListLayer::onPopupClosed));
    scene->addChild(m_popup, 100);
}

void GroupListLayer::onPopupClosed() {
    // Forgotten here, so the destructor does not call into a popup that has closed.
    m_popup = nullptr;
    homePopupFree = true;
}

// --- Dragging a card of the rows ---

bool GroupListLayer::shouldStartDrag(NewTableView*, CCTableViewCell* tableCell, const CCPoint&) {
    if (!FTUEManager::isActionAllowed(1, "kFTUEMAX")) return false;
    auto* cell = dynamic_cast<HeroTableViewCell*>(tableCell);
    auto* card = cell ? dynamic_cast<HomeCard*>(cell->getItem()) : nullptr;
    if (!card || card->getCardId() == 0) return false;
    // The cell left behind is dimmed while its copy is dragged; dragReturned sets it back to 255.
    cell->setCardOpacity(70);
    return true;
}

CCNode* GroupListLayer::createDragNode(CCTableViewCell* tableCell) {
    auto* cell = dynamic_cast<HeroTableViewCell*>(tableCell);
    if (!cell) return nullptr;
    // The dragged node is a second cell for the same card. It gets the source cell's index, which
    // the drop methods read through getIdx to find the slot.
    HeroTableViewCell* node = HeroTableViewCell::create(cell->getItem(), int(cell->getIdx()), kCellSize, true, true);
    node->setCardState(2);
    if (m_row2) node->setScale(kTwoRowScale);
    return node;
}

void GroupListLayer::clearHighlights() {
    for (NewTableView* table : {m_row1, m_row2})
        if (table) table->clearHighlight();
    if (MaterialLayer* list = getListPanel())
        if (list->getTable()) list->getTable()->clearHighlight();
}

void GroupListLayer::dragMoved(NewTableView*, CCNode* node, const CCPoint& point) {
    NewTableView* listTable = getListPanel() ? getListPanel()->getTable() : nullptr;
    // Zone 2 comes up only when there is a second row, so the row chosen below exists. In the gap,
    // zone -1, nothing is touched and the last highlight stays.
    const int zone = groupzone::groupCardHover(point.y, m_screen.height, m_row2 != nullptr);
    if (zone == 1 || zone == 2) {
        NewTableView* row = zone == 1 ? m_row1 : m_row2;
        NewTableView* other = zone == 1 ? m_row2 : m_row1;
        if (other) other->clearHighlight();
        if (listTable) listTable->clearHighlight();
        m_targetIndex = row->highlightCellAtPoint(node, point);
    } else if (zone == 0) {
        for (NewTableView* table : {m_row1, m_row2})
            if (table) table->clearHighlight();
        if (listTable) m_targetIndex = listTable->highlightCellAtPoint(node, point);
    }
}

void GroupListLayer::highlightCell(CCTableViewCell* cell) {
    if (auto* c = dynamic_cast<HeroTableViewCell*>(cell)) c->setCardState(2);
}

void GroupListLayer::unhighlightCell(CCTableViewCell* cell) {
    if (auto* c = dynamic_cast<HeroTableViewCell*>(cell)) c->setCardState(1);
}

bool GroupListLayer::dropped(NewTableView* source, CCNode* node, const CCPoint& point) {
    clearHighlights();
    auto* dragged = dynamic_cast<HeroTableViewCell*>(node);
    if (!dragged) return false;
    if (groupzone::groupCardDrop(point.y, m_screen.height, m_row2 != nullptr) > 0)
        return dropInRows(source, dragged, point);
    return dropOnList(source, dragged);
}

bool GroupListLayer::dropInRows(NewTableView* source, HeroTableViewCell* node, const CCPoint& point) {
    const int zone = groupzone::groupCardDrop(point.y, m_screen.height, m_row2 != nullptr);
    NewTableView* target = zone == 1 || !m_row2 ? m_row1 : m_row2;
    // The place comes from the drop point itself; m_targetIndex plays no part in moves between
    // rows.
    const int index = target->indexAtPoint(point);
    const int from = slotOf(source, int(node->getIdx()));
    const int to = slotOf(target, index);
    if (index < 0 || from == to) return false;
    auto* targetCell = dynamic_cast<HeroTableViewCell*>(target->cellAtIndex(unsigned(index)));
    if (targetCell && targetCell->isPlaceholderLook()) {
        Services::overlays().showFloatNotice(TranslationDirector::getText("home.msg.changeGroup.description.2"),
                                             FloatNotice::PlaceClosed);
        return false;
    }
    HomeCard* moving = cardAt(from);
    HomeCard* other = cardAt(to);
    if (!moving || !other) return false;
    // A first-row card may trade places with another card but not with an empty place, so this
    // move cannot leave a hole in the first row.
    if (other->getCardId() == 0 && source == m_row1) {
        Services::overlays().showFloatNotice(TranslationDirector::getText("home.msg.changeGroup.description.1"),
                                             FloatNotice::FirstRowKept);
        return false;
    }
    // Row and column are swapped along with the slots: a card from row 1, column 2 dropped on one
    // in row 2, column 3 takes 2 and 3 and hands over 1 and 2.
    const int row = moving->getRow(), column = moving->getColumn();
    moving->setRow(other->getRow());
    moving->setColumn(other->getColumn());
    other->setRow(row);
    other->setColumn(column);
    // The array releases what it replaces. After the first replacement the other card is in no
    // slot, so without these retains it could be freed before it is put back.
    moving->retain();
    other->retain();
    m_cards->replaceObjectAtIndex(unsigned(to), moving);
    m_cards->replaceObjectAtIndex(unsigned(from), other);
    moving->release();
    other->release();
    source->updateCellAtIndex(node->getIdx());
    target->moveNodeToCell(node, index, nullptr, nullptr);
    updateFightScore();
    return true;
}

// Exchanges a row card with the list card that dragMoved last marked. The list keeps its length,
// and an empty list has nothing to give in return, so the drop is refused.
bool GroupListLayer::dropOnList(NewTableView* source, HeroTableViewCell* node) {
    MaterialLayer* list = getListPanel();
    CCArray* items = list ? list->getItems() : nullptr;
    NewTableView* listTable = list ? list->getTable() : nullptr;
    if (!items || !listTable || items->count() == 0) return false;
    if (m_targetIndex < 0 || unsigned(m_targetIndex) >= items->count()) return false;
    const int k = m_targetIndex;
    const int slot = slotOf(source, int(node->getIdx()));
    HomeCard* leaving = cardAt(slot);
    auto* coming = dynamic_cast<HomeCard*>(items->objectAtIndex(unsigned(k)));
    if (!leaving || !coming || leaving->getCardId() == 0) return false;
    const int row = leaving->getRow(), column = leaving->getColumn();
    leaving->retain();
    coming->retain();
    m_cards->replaceObjectAtIndex(unsigned(slot), coming);
    // The leaving card takes over the group id of the list card, and must read it before that card
    // is given this group's level below.
    leaving->setGroupId(coming->getGroupId());
    leaving->setRow(coming->getRow());
    leaving->setColumn(coming->getColumn());
    items->replaceObjectAtIndex(unsigned(k), leaving);
    coming->setGroupId(m_group->getLevel());
    coming->setRow(row);
    coming->setColumn(column);
    CCTableViewCell* listCell = listTable->cellAtIndex(unsigned(k));
    CCTableViewCell* sourceCell = source->cellAtIndex(node->getIdx());
    if (listCell && sourceCell) flyCard(coming, worldOf(listCell), worldOf(sourceCell));
    // Set before the move starts, so that a landing callback, however early, is what clears it.
    m_animating = true;
    listTable->moveNodeToCell(node, k, this, callfuncN_selector(GroupListLayer::onListCardLanded));
    source->updateCellAtIndex(unsigned(slot % kRowSize));
    leaving->release();
    coming->release();
    updateFightScore();
    return true;
}

void GroupListLayer::dragReturned(NewTableView* table, CCNode* node, const CCPoint&) {
    auto* dragged = dynamic_cast<HeroTableViewCell*>(node);
    if (!dragged || !table) return;
    if (auto* cell = dynamic_cast<HeroTableViewCell*>(table->cellAtIndex(dragged->getIdx()))) cell->setCardOpacity(255);
}

void GroupListLayer::cellAppear(NewTableView*, CCTableViewCell* cell, int, float) {
    // The final place is read before the cell is put at the starting point, from which it then
    // runs back. The first row does the projection for the cells of both rows.
    const CCPoint place = cell->getPosition();
    cell->setPosition(m_row1->projectPointOnAxis(convertToWorldSpace(m_origin)));
    cell->runAction(CCEaseExponentialIn::create(CCMoveTo::create(kAppearTime, place)));
}

void GroupListLayer::cellDisappear(NewTableView*, CCTableViewCell* cell, int, float) {
    cell->runAction(
        CCEaseExponentialIn::create(CCMoveTo::create(kAppearTime, m_row1->projectPointOnAxis(convertToWorldSpace(m_origin)))));
}

// --- A list card dragged into the rows ---

NewTableView* GroupListLayer::listDragMoved(NewTableView*, CCNode* node, const CCPoint& point) {
    const int zone = groupzone::listCardHover(point.y, m_screen.height, m_row2 != nullptr);
    if (zone == 0) {
        for (NewTableView* table : {m_row1, m_row2})
            if (table) table->clearHighlight();
        // Both are cleared, since listDropped gets no drop point and goes by the last target
        // alone.
        m_targetIndex = -1;
        m_targetTable = nullptr;
        return nullptr;
    }
    NewTableView* row = zone == 1 ? m_row1 : m_row2;
    NewTableView* other = zone == 1 ? m_row2 : m_row1;
    if (other) other->clearHighlight();
    m_targetTable = row;
    m_targetIndex = row->highlightCellAtPoint(node, point);
    return row;
}

bool GroupListLayer::listDropped(NewTableView* source, CCNode* node) {
    clearHighlights();
    auto* dragged = dynamic_cast<HeroTableViewCell*>(node);
    if (!dragged || !FTUEManager::isActionAllowed(1, kMembersDrag) || m_animating) return false;
    if (m_targetIndex < 0 || !m_targetTable) return false;
    const int i = m_targetIndex;
    const int slot = slotOf(m_targetTable, i);
    const int k = int(dragged->getIdx());
    // While the drag step is current, only the first list card dropped on slot 3 is accepted.
    if (FTUEManager::getInstance()->isCurrentStep(kMembersDrag) && (k != 0 || slot != 3)) return false;
    auto* targetCell = dynamic_cast<HeroTableViewCell*>(m_targetTable->cellAtIndex(unsigned(i)));
    if (targetCell && targetCell->isPlaceholderLook()) {
        Services::overlays().showFloatNotice(TranslationDirector::getText("home.msg.changeGroup.description.2"),
                                             FloatNotice::PlaceClosed);
        return false;
    }
    MaterialLayer* list = getListPanel();
    CCArray* items = list ? list->getItems() : nullptr;
    HomeCard* present = cardAt(slot);
    auto* coming = items && k >= 0 && unsigned(k) < items->count()
                       ? dynamic_cast<HomeCard*>(items->objectAtIndex(unsigned(k)))
                       : nullptr;
    if (!present || !coming) return false;
    const bool real = present->getCardId() != 0;
    const int groupId = coming->getGroupId(), row = coming->getRow(), column = coming->getColumn();
    present->retain();
    coming->retain();
    // Placeholders added as padding carry column 0, so for an empty place the position is worked
    // out from the target: cell 2 gives row 2, column 3.
    coming->setRow(real ? present->getRow() : 2);
    coming->setColumn(real ? present->getColumn() : i + 1);
    coming->setGroupId(m_group->getLevel());
    m_cards->replaceObjectAtIndex(unsigned(slot), coming);
    m_animating = true;
    m_targetTable->moveNodeToCell(node, i, this, callfuncN_selector(GroupListLayer::onListCardLanded));
    NewTableView* listTable = list->getTable();
    // A real card takes the dragged one's place in the list, which keeps its length. An empty
    // place is not put into the list, so the list gets shorter and its later indexes shift, which
    // is why the table is reloaded.
    if (real) {
        present->setGroupId(groupId);
        present->setRow(row);
        present->setColumn(column);
        items->replaceObjectAtIndex(unsigned(k), present);
        CCTableViewCell* listCell = listTable ? listTable->cellAtIndex(unsigned(k)) : nullptr;
        if (targetCell && listCell) flyCard(present, worldOf(targetCell), worldOf(listCell));
        if (listCell) listTable->updateCellAtIndex(unsigned(k));
    } else {
        items->removeObjectAtIndex(unsigned(k));
        if (listTable) listTable->reloadData();
    }
    (void)source;
    present->release();
    coming->release();
    updateFightScore();
    return true;
}

// Called for landings in both directions, from dropOnList and listDropped; it opens the way for
// the next drop from the list and, if the drag step is current, moves on to the exit step.
void GroupListLayer::onListCardLanded(CCNode*) {
    m_animating = false;
    if (FTUEManager::getInstance()->isCurrentStep(kMembersDrag)) {
        FTUEManager::getInstance()->finishStep(kMembersDrag, false);
        startStep("kFTUE_Intro_Group_Exit_Click", nullptr, nullptr);
    }
}

// Shows the exchanged card crossing over; the arrays are already changed by then and do not depend
// on it. Both points arrive in world space and are turned into the scene's, and the flying cell
// removes itself at the end.
void GroupListLayer::flyCard(HomeCard* card, const CCPoint& from, const CCPoint& to) {
    CCNode* scene = homeScene();
    if (!scene || !card) return;
    HeroTableViewCell* flying = HeroTableViewCell::create(card, 0, kFlyingCardSize, true, true);
    flying->setPosition(scene->convertToNodeSpace(from));
    scene->addChild(flying, kDragLayerZ);
    flying->runAction(CCSequence::create(CCMoveTo::create(kFlyTime, scene->convertToNodeSpace(to)),
                                         CCRemoveSelf::create(), nullptr));
}
