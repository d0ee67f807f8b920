// The dungeon levels panel: its tabs, the table of level rows, opening and closing rows, the
// tutorial arrows and the panel's own touches.
#include "DungeonLevelsLayer.h"

#include <algorithm>

#include "player/CGamePlayerInfoManager.h"
#include "session/CGameSceneManager.h"
#include "player/FTUEManager.h"
#include "gamedata/ServerReply.h"
#include "gamedata/text/TranslationDirector.h"
#include "home/Group.h"
#include "home/HomeData.h"
#include "map/model/DungeonLevelInfo.h"
#include "DungeonLevelsRow.h"
#include "net/CGameSceneHttpManager.h"
#include "ui/CGameHelpers.h"
#include "ui/CGameNormalButton.h"
#include "session/statusbar/CGamePlayerInfoLayer.h"
#include "ui/CGameSwitchTab.h"

using namespace cocos2d;
using namespace cocos2d::extension;

namespace {
// Runs the dungeon levels panel: a table of level rows, at most one of them open with the shared
// info panel inside its cell. Rows come from the dungeon's id list, its team levels or a supply
// reply, and levelIdAt and recordOf hide that difference from the table code. m_openRow decides
// which cell is taller and holds the panel, so it must be set before the table reloads. Changing
// tabs plays the old rows out, reloads and plays the new ones in. Scrolling and opening rows also
// move or remove the tutorial arrows.
CGamePlayerInfoManager* player() {
    return CGamePlayerInfoManager::getInstance();
}
constexpr int kNormalDungeonFrame = 6, kSupplyDungeonFrame = 8, kCorpsFrame = 25;
// cocos2d-x serves lower numbers first, so touch delegates at 0 or below get a touch before the
// panel.
constexpr int kPanelTouchPriority = 1;
// The tutorial background goes one below the table, the supply tips one above it and the loading
// circle two above it.
constexpr int kTabsZ = 10, kTableZ = 200, kArrowZ = 201;
constexpr float kAppearTime = 0.2f, kSettleTime = 0.1f, kDisappearTime = 0.3f;

using ServerReply::intOf;

void showInfoFrame(int kind) {
    // Either the scene manager or its info bar may be absent, and then nothing is shown.
    if (CGameSceneManager* scenes = CGameSceneManager::existingInstance())
        if (CGamePlayerInfoLayer* bar = scenes->getPlayerInfoLayer()) bar->showInfoFrame(kind, CCPointZero);
}

bool tutorialStepAllowsTap() {
    return FTUEManager::isActionAllowed(3, "kFTUE_Chapter_1_Battle_2_Click", "kFTUE_Chapter_1_Battle_3_Click",
                                        "kFTUE_FTUE_1_1_3");
}
}  // namespace

// Flattens the reply's groups into one list of rows. Each group has its own "current", and ids up
// to it are open: with ids 101, 102, 103 and current 102 the first two are open. Null data gives
// an empty list.
std::vector<DungeonLevelRecord> readSupplyLevels(CCArray* data) {
    std::vector<DungeonLevelRecord> records;
    if (!data) return records;
    for (unsigned i = 0; i < data->count(); ++i) {
        auto* element = dynamic_cast<CCDictionary*>(data->objectAtIndex(i));
        auto* list = element ? dynamic_cast<CCArray*>(element->objectForKey("list")) : nullptr;
        if (!list) continue;
        const int current = intOf(element, "current");
        for (unsigned j = 0; j < list->count(); ++j) {
            auto* id = dynamic_cast<CCString*>(list->objectAtIndex(j));
            // Ids of 0 or less are dropped, as recordOf would treat such a row as having no level.
            if (ServerReply::toInt(id) <= 0) continue;
            DungeonLevelRecord record;
            record.levelId = ServerReply::toInt(id);
            record.open = current >= record.levelId;
            records.push_back(record);
        }
    }
    return records;
}

DungeonLevelsLayer::~DungeonLevelsLayer() {
    // Matches the retain in buildInfoPanel. The panel may be in no cell at this point, so no
    // parent would free it.
    if (m_infoPanel) m_infoPanel->release();
}

bool DungeonLevelsLayer::initWithDungeon(MapDungeonArea* dungeon, int tab) {
    // The base has to succeed first, because everything below asks getDungeon().
    if (!DungeonPanelBase::initWithDungeon(dungeon, tab)) return false;
    const CCSize win = CCDirector::sharedDirector()->getWinSize();
    // Any tab number other than 1 opens the first tab.
    m_currentTab = tab == 1 ? 1 : 0;
    CCArray* groups = HomeData::getInstance()->getGroups();
    // The own score is that of the first group. It must be read before buildInfoPanel, which
    // prints it; without groups it keeps its initial value.
    if (groups && groups->count() > 0)
        if (auto* group = dynamic_cast<Group*>(groups->objectAtIndex(0))) m_ownScore = group->getFightScore();

    m_tabs = CGameSwitchTab::create(1, 2, this, static_cast<SEL_IntHandler>(&DungeonLevelsLayer::onTabChanged));
    if (!m_tabs) return false;
    m_tabs->setSelectedIndex(m_currentTab, false);
    m_tabs->setPosition(ccp(kDungeonPanelWidth / 2, win.height - kTableTop / 2));
    addChild(m_tabs, kTabsZ);
    // Done before the supply branch returns, since both kinds of dungeon open rows with this
    // panel.
    buildInfoPanel();

    // A supply dungeon knows its levels only from the server, so this branch ends with a request
    // and the reply builds the table.
    if (isSupply()) {
        m_tabs->setTabText(1, TranslationDirector::getText("MapScene.DungeonType.Name11"));
        const char* tips[] = {"MapScene.Dungeon.Supply.tip1", "MapScene.Dungeon.Supply.tip2",
                              "MapScene.Dungeon.Supply.tip3"};
        for (int i = 0; i < 3; ++i) {
            // A height of 0 lets the text wrap at the given width and take as many lines as it
            // needs.
            CCLabelTTF* tip = CCLabelTTF::create(TranslationDirector::getText(tips[i]),
                                                 TranslationDirector::getText("text.font"), 30,
                                                 CCSize(kDungeonPanelWidth - 60, 0), kCCTextAlignmentLeft);
            tip->setAnchorPoint(ccp(0.5f, 1));
            // With the anchor at the top, the tips begin 20, 170 and 320 below the tab strip and
            // grow downwards.
            tip->setPosition(ccp(kDungeonPanelWidth / 2, win.height - kTableTop - 20 - 150 * i));
            if (i == 1) tip->setColor(ccc3(224, 150, 18));
            tip->setVisible(onSupplyTips());
            addChild(tip, kTableZ + 1);
            m_supplyTips[i] = tip;
        }
        m_loadingCircle = CCSprite::create("PublicUI/a_loading_circle.png");
        if (m_loadingCircle) {
            m_loadingCircle->setPosition(ccp(kDungeonPanelWidth / 2, (win.height - kTableTop) / 2));
            m_loadingCircle->runAction(CCRepeatForever::create(CCRotateBy::create(1, 180)));
            addChild(m_loadingCircle, kTableZ + 2);
        }
        CGameSceneHttpManager::getInstance()->requestDungeonRush(
            getDungeon()->dungeonId, this, callfuncO_selector(DungeonLevelsLayer::onSupplyLevelsResponse));
        return true;
    }

    if (getDungeon()->dungeonId == 1) {
        m_tutorialBackground = CCSprite::create("Map/LayerItemUI/ftue_main_bg.png");
        if (m_tutorialBackground) {
            m_tutorialBackground->setPosition(ccp(kDungeonPanelWidth / 2, (win.height - kTableTop) / 2));
            m_tutorialBackground->setVisible(m_currentTab == 0);
            addChild(m_tutorialBackground, kTableZ - 1);
        }
    }
    // Just the ids are stored. Whether a level is open and how it was won is read from the
    // player's progress each time recordOf is called.
    for (int id : getDungeon()->levelIdList) {
        DungeonLevelRecord record;
        record.levelId = id;
        m_records.push_back(record);
    }
    if (m_currentTab == 0 && !m_records.empty()) {
        // The level after the highest one won; past the list's end its last row.
        const int next = player()->getMaxClearedLevelId() + 1;
        int row = int(m_records.size()) - 1;
        // Takes the first id that is not below next, which relies on ascending ids and copes with
        // gaps. With ids 11 to 15 and 12 as the highest won, next is 13 and the row is 2; with 20
        // won no id fits and the row stays 4.
        for (size_t i = 0; i < m_records.size(); ++i) {
            if (m_records[i].levelId >= next) {
                row = int(i);
                break;
            }
        }
        m_selectedIndex = row;
    }
    // Comes last because the table reads m_records at once, and m_selectedIndex when its cells
    // have appeared.
    buildTable();
    return true;
}

void DungeonLevelsLayer::setSelectedIndex(int row) {
    // A row outside the list is ignored and the earlier choice stays.
    if (row < 0 || row >= int(m_records.size())) return;
    m_selectedIndex = row;
}

// Outside the record list the answer is -1, which recordOf turns into "no record".
int DungeonLevelsLayer::levelIdAt(int row) const {
    if (onCorpsTab()) return getDungeon()->getTeamLevelAt(row).levelId;
    return row >= 0 && row < int(m_records.size()) ? m_records[size_t(row)].levelId : -1;
}

bool DungeonLevelsLayer::isTutorialDungeonStart() const {
    return getDungeon()->dungeonId == 1 && player()->getMaxClearedLevelId() <= 4;
}

// Returns false without touching *out when the row has no level or no progress, so callers keep
// their default record, which tableCellAtIndex relies on.
bool DungeonLevelsLayer::recordOf(int row, DungeonLevelRecord* out) {
    const int id = levelIdAt(row);
    if (id <= 0) return false;
    DungeonLevelRecord record;
    record.levelId = id;
    if (onCorpsTab()) {
        // Corps levels open in order of id: at corps level 5, ids up to 5 are open.
        record.open = player()->getCorpsLevelId() >= id;
    } else if (isSupply()) {
        if (m_currentTab == 1) return false;
        // The index is in range here, because levelIdAt gave a positive id for this row from the
        // same list.
        record = m_records[size_t(row)];
    } else {
        LevelProgress* progress = player()->findLevelProgress(getDungeon()->dungeonId, id);
        // A normal level the player has no progress for cannot be opened, and its row is drawn as
        // closed.
        if (!progress) return false;
        record.open = progress->opened;
        record.flag = progress->failed;
        record.rank = progress->rank;
        record.score = progress->score;
    }
    *out = record;
    return true;
}

// The table

void DungeonLevelsLayer::buildTable() {
    const CCSize win = CCDirector::sharedDirector()->getWinSize();
    m_table = NewTableView::create(this, CCSize(kDungeonPanelWidth, win.height - kTableTop), nullptr);
    if (!m_table) return;
    m_table->setDirection(kCCScrollViewDirectionVertical);
    m_table->setVerticalFillOrder(kCCTableViewFillTopDown);
    m_table->setDelegate(this);
    m_table->m_dragDelegate = this;
    // Set before playCellsAppear, and the cells must be loaded by then, since that call animates
    // them.
    m_table->sequentialAppear = true;
    m_table->setPosition(CCPointZero);
    addChild(m_table, kTableZ);
    m_table->reloadData();
    m_table->playCellsAppear(this, callfuncN_selector(DungeonLevelsLayer::onCellsAppeared));
}

unsigned int DungeonLevelsLayer::numberOfCellsInTableView(CCTableView*) {
    if (onCorpsTab()) return unsigned(getDungeon()->teamLevels.size());
    return unsigned(m_records.size());
}

CCSize DungeonLevelsLayer::cellSizeForTable(CCTableView*) { return CCSize(kLevelRowWidth, 125); }

// Won and team boss are worked out for the open row alone, as they change the room under it.
// Closed rows pass false for both.
CCSize DungeonLevelsLayer::cellSizeForIndex(CCTableView*, unsigned int idx) {
    const int row = int(idx);
    const bool open = row == m_openRow;
    bool won = false, teamBoss = false;
    if (open) {
        DungeonLevelRecord record;
        if (recordOf(row, &record)) won = isLevelWon(record.rank);
        if (onCorpsTab()) teamBoss = getDungeon()->getTeamLevelAt(row).levelType == 2;
    }
    return CCSize(kLevelRowWidth,
                  levelRowHeight(getDungeon()->dungeonId, isSupply(), m_currentTab, row, open, won, teamBoss));
}

CCTableViewCell* DungeonLevelsLayer::tableCellAtIndex(CCTableView* table, unsigned int idx) {
    CCTableViewCell* cell = table->dequeueCell();
    if (!cell) {
        cell = new CCTableViewCell();
        cell->autorelease();
    }
    // The panel must leave a reused cell before it is emptied: removing children with cleanup
    // would stop the panel's actions and timers, the fight countdown among them.
    if (m_infoPanel && m_infoPanel->getParent() == cell) m_infoPanel->removeFromParentAndCleanup(false);
    cell->removeAllChildrenWithCleanup(true);
    const int row = int(idx);
    const CCSize size = cellSizeForIndex(table, idx);
    // This is the row's height when closed. The rest of an open cell's height is the room for the
    // info panel.
    const float base = levelRowHeight(getDungeon()->dungeonId, isSupply(), m_currentTab, row, false, false, false);
    cell->setContentSize(size);
    cell->setTag(levelIdAt(row));
    if (onSupplyTips()) return cell;  // the explanations tab keeps its rows empty

    LevelRowView view;
    view.width = kLevelRowWidth;
    // The row is drawn at the cell's top. With a closed height of 125 and an open one of 525, it
    // starts at 400 and the panel hangs in the space below.
    view.bottom = size.height - base;
    view.height = base;
    view.index = row;
    view.levelId = levelIdAt(row);
    DungeonLevelRecord record;
    view.open = recordOf(row, &record) && record.open;
    view.rank = record.rank;
    if (onCorpsTab()) {
        TeamLevelRecord team = getDungeon()->getTeamLevelAt(row);
        view.kind = LevelRowView::Corps;
        view.commanderId = team.commanderId;
        view.energy = team.energy;
        view.teamBoss = team.levelType == 2;
        view.currentCorpsLevel = player()->getCorpsLevelId();
    } else {
        view.kind = isSupply() ? LevelRowView::Supply : LevelRowView::Normal;
        // Without loaded info the view keeps its default commander and energy.
        if (DungeonLevelInfo* info = loadLevelInfo(view.levelId)) {
            view.commanderId = info->commanderId;
            view.energy = info->energy;
        }
        view.tutorialBadges = !isSupply() && isTutorialDungeonStart();
        // In dungeon 1 the cost stays hidden until a level above 4 has been won.
        view.showCost = isSupply() || getDungeon()->dungeonId != 1 || player()->getMaxClearedLevelId() > 4;
    }
    fillLevelRow(cell, view);

    if (row == m_openRow && m_infoPanel) {
        // A reload may have left it in a cell that now waits for reuse.
        if (m_infoPanel->getParent()) m_infoPanel->removeFromParentAndCleanup(false);
        // The panel's top edge meets the row's lower edge. If the room is less than the panel's
        // height, y turns negative and its lower part reaches out of the cell.
        m_infoPanel->setPosition(ccp(0, view.bottom - kInfoPanelHeight));
        cell->addChild(m_infoPanel, 5);
    }
    return cell;
}

void DungeonLevelsLayer::cellAppear(NewTableView*, CCTableViewCell* cell, int, float) {
    // The table's position for the cell is remembered before the cell is moved right by its width
    // plus 4. It slides back in 0.2 seconds, then shrinks from 1.05 to normal size in 0.1.
    const CCPoint home = cell->getPosition();
    cell->setPosition(ccp(home.x + cell->getContentSize().width + 4, home.y));
    cell->setScale(1.05f);
    cell->runAction(CCSequence::create(CCMoveTo::create(kAppearTime, home), CCScaleTo::create(kSettleTime, 1.0f),
                                       nullptr));
}

void DungeonLevelsLayer::cellDisappear(NewTableView*, CCTableViewCell* cell, int, float) {
    cell->runAction(CCMoveBy::create(kDisappearTime, ccp(0, -2 * cell->getContentSize().height)));
}

void DungeonLevelsLayer::onCellsAppeared(CCNode*) {
    if (m_selectedIndex >= 0 && m_table) {
        // Leaves up to four rows above the chosen one: row 7 puts row 3 on top, row 2 puts row 0.
        const int top = std::max(0, m_selectedIndex - 4);
        m_table->setContentOffsetInDuration(clampedOffsetForRow(top), 0.3f);
        if (getDungeon()->dungeonId == 2) m_rowArrowArmed = true;
    }
    placeArrows();
}

// By now m_currentTab names the new tab, so this reload brings in the new tab's rows.
void DungeonLevelsLayer::onCellsDisappeared(CCNode*) {
    if (!m_table) return;
    m_table->reloadData();
    m_table->playCellsAppear(this, callfuncN_selector(DungeonLevelsLayer::onCellsAppeared));
}

CCPoint DungeonLevelsLayer::clampedOffsetForRow(int row) {
    CCPoint offset = m_table->contentOffsetForIndex(unsigned(std::max(0, row)));
    const CCPoint least = m_table->minContainerOffset(), most = m_table->maxContainerOffset();
    // Keeps the table from scrolling past its ends: with limits of -600 and 0, a wanted 40 becomes
    // 0.
    offset.y = std::max(least.y, std::min(most.y, offset.y));
    return offset;
}

void DungeonLevelsLayer::scrollViewDidScroll(CCScrollView*) { placeArrows(); }

// Opening and closing rows

void DungeonLevelsLayer::tableCellTouched(CCTableView*, CCTableViewCell* cell) {
    if (cell) openLevel(int(cell->getIdx()));
}

void DungeonLevelsLayer::detachInfoPanel() {
    // Removed without cleanup because the panel will be put into another cell later.
    if (m_infoPanel) m_infoPanel->removeFromParentAndCleanup(false);
    // The button is shared by all rows, so a countdown left on it would show up on the next row
    // opened.
    if (m_fightButton) m_fightButton->removeChildByTag(kFightCountdown, true);
}

void DungeonLevelsLayer::openLevel(int index) {
    // An index outside the table, such as -1, serves to close the open row.
    if (index < 0 || index >= int(numberOfCellsInTableView(m_table))) {
        if (m_openRow >= 0) {
            detachInfoPanel();
            m_openRow = -1;
            if (m_table) m_table->reloadData();
        }
        return;
    }
    // Stored counting from 1, and before the checks below, so a tap on a closed level is
    // remembered too.
    player()->setSelectedLevelRow(index + 1);
    DungeonLevelRecord record;
    if (!recordOf(index, &record) || !record.open) return;

    if (!tutorialStepAllowsTap()) return;
    FTUEManager* ftue = FTUEManager::getInstance();
    struct Gate {
        const char* step;
        int levelId;
        bool lock;
    };
    // While one of these steps is current, its own level is the sole one that opens: during the
    // first, a tap on level 3 returns here and level 2 finishes the step.
    for (const Gate& gate : {Gate{"kFTUE_Chapter_1_Battle_2_Click", 2, true},
                             Gate{"kFTUE_Chapter_1_Battle_3_Click", 3, true}, Gate{"kFTUE_FTUE_1_1_3", 4, false}}) {
        if (!ftue->isCurrentStep(gate.step)) continue;
        if (record.levelId != gate.levelId) return;
        ftue->finishStep(gate.step, gate.lock);
        break;
    }

    const int levelId = record.levelId;
    if (m_openRow < 0) {
        m_openRow = index;
        m_infoPanel->setTag(levelId);
        fillInfo(levelId);
        if (m_table) {
            m_table->reloadData();
            // Computed after the reload, because the open row has changed the heights the offset
            // depends on.
            CCPoint offset = clampedOffsetForRow(index);
            if (getDungeon()->dungeonId == 1 && levelId == 4) offset.y += 50;
            m_table->setContentOffset(offset, false);
        }
        // Opening another row than the suggested one drops the hint; opening the suggested one in
        // dungeon 2 moves it on to the fight button.
        if (index != m_selectedIndex) {
            m_rowArrowArmed = false;
        } else if (getDungeon()->dungeonId == 2) {
            m_fightArrowArmed = true;
        }
    } else {
        m_rowArrowArmed = m_fightArrowArmed = false;
        removeArrows();
        const bool same = index == m_openRow;
        // The added height must be measured while m_openRow still names the open row, as
        // afterwards cellSizeForIndex returns the closed height.
        const float extra = cellSizeForIndex(m_table, unsigned(m_openRow)).height -
                            levelRowHeight(getDungeon()->dungeonId, isSupply(), m_currentTab, m_openRow, false,
                                           false, false);
        detachInfoPanel();
        const CCPoint before = m_table ? m_table->getContentOffset() : CCPointZero;
        if (same) {
            m_openRow = -1;
            if (m_table) {
                m_table->reloadData();
                // The offset is that of the content's bottom edge, so when the content loses extra
                // in height, adding it keeps the top in place. From -700 with an extra of 400 it
                // becomes -300, then is clamped.
                CCPoint back = ccp(before.x, before.y + extra);
                back.y = std::max(m_table->minContainerOffset().y, std::min(m_table->maxContainerOffset().y, back.y));
                m_table->setContentOffset(back, false);
            }
        } else {
            m_openRow = index;
            m_infoPanel->setTag(levelId);
            fillInfo(levelId);
            if (m_table) {
                const CCPoint target = clampedOffsetForRow(index);
                m_table->reloadData();
                // The old offset is put back first, so the glide to the new row starts from where
                // the view stood.
                m_table->setContentOffset(before, false);
                m_table->setContentOffsetInDuration(target, 0.1f);
            }
        }
    }
    placeArrows();
    // A tap that closed the row has set m_openRow to -1 and asks nothing. The request comes last
    // because it reads the open level.
    if (m_openRow >= 0 && onCorpsTab() && getDungeon()->findTeamLevel(levelId).levelType == 2) requestCorpsStatus();
}

// Tabs

void DungeonLevelsLayer::onTabChanged(int tab) {
    m_pendingFightLevel = -1;
    detachInfoPanel();
    m_openRow = -1;
    if (!isSupply()) {
        // A player without a corps is sent back to the first tab with a message. m_currentTab has
        // not been changed yet, so the table goes on using the old tab.
        if (tab == 1 && player()->getCorpsId() < 1) {
            m_tabs->setSelectedIndex(0, false);
            if (CGameSceneManager* scenes = CGameSceneManager::existingInstance())
                scenes->showMessageBox(TranslationDirector::getText("Corps.mesageBox.title.6"),
                                       TranslationDirector::getText("error.prompt.title"),
                                       TranslationDirector::getText("error.ok"), nullptr, nullptr, nullptr,
                                       nullptr, nullptr, nullptr, nullptr, nullptr, 0);
            return;
        }
        if (m_tutorialBackground) m_tutorialBackground->setVisible(tab == 0);
        if (tab == 1) {
            m_rowArrowArmed = m_fightArrowArmed = false;
            removeArrows();
        }
        showInfoFrame(tab == 1 ? kCorpsFrame : kNormalDungeonFrame);
    }
    // Set before the rows leave, since row heights and records depend on it when
    // onCellsDisappeared reloads.
    m_currentTab = tab;
    for (CCLabelTTF* tip : m_supplyTips)
        if (tip) tip->setVisible(onSupplyTips());
    if (m_table) m_table->playCellsDisappear(this, callfuncN_selector(DungeonLevelsLayer::onCellsDisappeared));
}

// Tutorial arrows

void DungeonLevelsLayer::removeArrows() {
    removeChildByTag(kRowArrowTag, true);
    removeChildByTag(kFightArrowTag, true);
}

// Runs on each scroll, so it moves an arrow that is there and creates one just when none is. The
// row arrow is removed once its row leaves the view.
void DungeonLevelsLayer::placeArrows() {
    CCNode* rowArrow = getChildByTag(kRowArrowTag);
    CCTableViewCell* row = m_rowArrowArmed && m_table && m_selectedIndex >= 0
                               ? m_table->cellAtIndex(unsigned(m_selectedIndex))
                               : nullptr;
    bool rowVisible = false;
    CCPoint rowTopLeft;
    if (row) {
        rowTopLeft = convertToNodeSpace(row->convertToWorldSpace(ccp(0, row->getContentSize().height)));
        // A partly visible row counts. With a height of 125 and a view of 500, a top at 600 has
        // its bottom at 475 and shows the arrow, while a top at 640 does not.
        rowVisible = rowTopLeft.y > 0 && rowTopLeft.y - row->getContentSize().height < m_table->getViewSize().height;
    }
    if (rowVisible) {
        if (!rowArrow) {
            rowArrow = createFtueArrow(1);
            if (rowArrow) addChild(rowArrow, kArrowZ, kRowArrowTag);
        }
        if (rowArrow) rowArrow->setPosition(ccp(rowTopLeft.x - 100, rowTopLeft.y + 50 - row->getContentSize().height / 2));
    } else if (rowArrow) {
        rowArrow->removeFromParentAndCleanup(true);
    }
    if (m_fightArrowArmed && !getChildByTag(kFightArrowTag)) {
        if (CCSprite* arrow = createFtueArrow(3)) {
            const CCSize win = CCDirector::sharedDirector()->getWinSize();
            // This arrow has a fixed place on the screen, 243 from the right and 300 from the
            // bottom, and does not follow the scrolling. The conversion allows for the panel's own
            // position.
            arrow->setPosition(convertToNodeSpace(ccp(win.width - 243, 300)));
            addChild(arrow, kArrowZ, kFightArrowTag);
        }
    }
}

// Touches and the scene

void DungeonLevelsLayer::onEnter() {
    DungeonPanelBase::onEnter();
    // The flag keeps the layer from registering twice and tells onExit whether there is something
    // to remove.
    if (!m_touchRegistered) {
        CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, kPanelTouchPriority, true);
        m_touchRegistered = true;
    }
    showInfoFrame(isSupply() ? kSupplyDungeonFrame : (m_currentTab == 1 ? kCorpsFrame : kNormalDungeonFrame));
}

void DungeonLevelsLayer::onExit() {
    // The cocos2d-x 2 dispatcher retains its delegates, so without this removal the layer would
    // stay alive and go on receiving touches.
    if (m_touchRegistered) {
        CCDirector::sharedDirector()->getTouchDispatcher()->removeDelegate(this);
        m_touchRegistered = false;
    }
    DungeonPanelBase::onExit();
}

bool DungeonLevelsLayer::ccTouchBegan(CCTouch* touch, CCEvent*) {
    const CCSize win = CCDirector::sharedDirector()->getWinSize();
    float width = m_tabs ? m_tabs->getContentSize().width : 0;
    if (width <= 0) width = kDungeonPanelWidth;
    // Claims touches on the right-hand strip as wide as the tabs, and as a swallowing delegate
    // keeps them from those served later. With a window of 960 and a width of 460 the strip starts
    // at x 500.
    return touch->getLocation().x >= win.width - width;
}
