/*
 * Runs the shared part of the boss panels: the tab switch, the boss card, the task table and the
 * collecting of rewards. A status reply refills the boss data and task list, replaces the card
 * and, if the subclass wishes, rebuilds the table from the subclass's rows. A tab change locks the
 * tabs, lets the old rows leave and then hands over to the subclass, which must see to it that the
 * tabs open again. Collecting a reward remembers one pending task, sends the request through the
 * subclass and blocks touches until the reward has landed.
 */
#include "BossTaskPanel.h"
#include "session/CGameBattleFlow.h"

#include "economy/tasks/TaskDataManager.h"
#include "gamedata/ServerReply.h"
#include "player/CGamePlayerInfoManager.h"
#include "player/NotifyManager.h"
#include "session/CGameSceneManager.h"
#include "player/FTUEManager.h"
#include "economy/VIPNavigate.h"
#include "home/CGameItemCard.h"
#include "home/ItemCardInfoLayer.h"
#include "BossDungeonUI.h"
#include "DungeonPanelChecks.h"
#include "map/model/MapDungeonArea.h"
#include "net/CGameSceneHttpManager.h"
#include "session/statusbar/CGamePlayerInfoLayer.h"
#include "ui/CGameHelpers.h"
#include "ui/CGameSwitchTab.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {
// Height left free above the table: a window 960 high gives a table of 810.
constexpr float kTableTopGap = 150;
constexpr int kRowContentTag = 1;
// In the tab switch's coordinates, since the card is added as its child.
const CCPoint kBossCardHome(0, -100);

CGamePlayerInfoManager* player() { return CGamePlayerInfoManager::getInstance(); }
CGameSceneManager* scenes() { return CGameSceneManager::getInstance(); }

using ServerReply::intOf;

// A null list counts as 0, because the loop condition tests the pointer before asking for its
// size.
int finishedCount(CCArray* tasks) {
    int count = 0;
    for (unsigned i = 0; tasks && i < tasks->count(); ++i) {
        auto* task = dynamic_cast<TaskInfo*>(tasks->objectAtIndex(i));
        if (task && task->isFinished()) ++count;
    }
    return count;
}

TaskReward* firstReward(TaskInfo* task) {
    if (!task || !task->rewards || task->rewards->count() == 0) return nullptr;
    return dynamic_cast<TaskReward*>(task->rewards->objectAtIndex(0));
}
}  // namespace

BossTaskPanel::~BossTaskPanel() { CC_SAFE_RELEASE(m_bossTasks); }

MapWildDungeon* BossTaskPanel::getWildDungeon() const { return dynamic_cast<MapWildDungeon*>(getDungeon()); }

bool BossTaskPanel::initPanel(int tabKind, int firstTab) {
    // While a tutorial step runs the panel opens on its first tab.
    if (FTUEManager::getInstance()->isRunning()) firstTab = 0;
    // Any value other than 1 opens the first tab, so an index out of range cannot reach the
    // switch.
    m_firstTab = m_currentTab = firstTab == 1 ? 1 : 0;
    // Created with new, so the panel holds the one reference that the destructor releases.
    m_bossTasks = new CCArray();
    const CCSize win = CCDirector::sharedDirector()->getWinSize();

    m_tabSwitch = CGameSwitchTab::create(tabKind, 2, this, int_selector(BossTaskPanel::onTabChanged));
    if (!m_tabSwitch) return false;
    m_tabSwitch->setSelectedIndex(m_currentTab, false);
    // Tabs wait for the first list: a change starts loading, and each reply opens them again.
    m_tabSwitch->setEnabled(false);
    const float switchHeight = m_tabSwitch->getContentSize().height;
    const CCPoint home(kDungeonPanelWidth / 2, win.height - switchHeight / 2);
    // Starts one switch height above its place, just outside the window, and slides down. With a
    // window of 960 and a switch of 80 it moves from y 1000 to 920.
    m_tabSwitch->setPosition(ccp(home.x, home.y + switchHeight));
    m_tabSwitch->runAction(CCMoveTo::create(kSlideSeconds, home));
    addChild(m_tabSwitch, 300);

    m_loading = spriteOrEmpty("PublicUI/a_loading_circle.png");
    m_loading->setPosition(ccp(kDungeonPanelWidth / 2, win.height / 2));
    m_loading->runAction(CCRepeatForever::create(CCRotateBy::create(1, 180)));
    addChild(m_loading, 9);
    return true;
}

void BossTaskPanel::onEnter() {
    DungeonPanelBase::onEnter();
    // Swallowing keeps touches on the panel from delegates of later priority, while the card and
    // row buttons, one step lower in number, are asked first.
    CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, true);
}

void BossTaskPanel::onExit() {
    CCDirector::sharedDirector()->getTouchDispatcher()->removeDelegate(this);
    DungeonPanelBase::onExit();
}

bool BossTaskPanel::ccTouchBegan(CCTouch* touch, CCEvent*) {
    if (!isVisible()) return false;
    const CCPoint at = convertTouchToNodeSpace(touch);
    // The width follows the tab switch when there is one, and the edges count as inside.
    const float width = m_tabSwitch ? m_tabSwitch->getContentSize().width : kDungeonPanelWidth;
    return at.x >= 0 && at.x <= width && at.y >= 0 && at.y <= getContentSize().height;
}

void BossTaskPanel::showLoading(bool on) {
    if (m_loading) m_loading->setVisible(on);
}

void BossTaskPanel::setTabsEnabled(bool on) {
    if (m_tabSwitch) m_tabSwitch->setEnabled(on);
}

void BossTaskPanel::requestBossStatus() {
    CGameSceneHttpManager::getInstance()->requestBossCurrent(getDungeon()->dungeonId, this,
                                                             callfuncO_selector(BossTaskPanel::onBossStatusResponse));
}

CCArray* BossTaskPanel::bossTaskRows() {
    CCArray* rows = CCArray::create();
    TaskDataManager* tasks = TaskDataManager::getInstance();
    for (unsigned i = 0; i < m_bossTasks->count(); ++i) {
        // The own list only says which tasks belong to the boss. The rows show the manager's
        // objects, so a task the manager no longer holds drops out of the table.
        TaskInfo* held = tasks->findTask(static_cast<TaskInfo*>(m_bossTasks->objectAtIndex(i))->id);
        if (held) rows->addObject(held);
    }
    return rows;
}

void BossTaskPanel::buildOrReloadTable() {
    // Created on first use and then reused. If creation fails, the next call tries again.
    if (!m_table) {
        const CCSize win = CCDirector::sharedDirector()->getWinSize();
        m_table = NewTableView::create(this, CCSize(kDungeonPanelWidth, win.height - kTableTopGap), nullptr);
        if (!m_table) return;
        m_table->setDirection(kCCScrollViewDirectionVertical);
        m_table->setVerticalFillOrder(kCCTableViewFillTopDown);
        m_table->setDelegate(this);
        m_table->m_dragDelegate = this;
        m_table->setPosition(CCPointZero);
        addChild(m_table, 200);
    }
    m_table->reloadData();
    m_table->playCellsAppear(nullptr, nullptr);
}

// --- Tabs ---

void BossTaskPanel::onTabChanged(int tab) {
    // Set before the rows leave, because onRowsGone passes this value on when the animation has
    // ended.
    m_currentTab = tab;
    // Keeps a second tap from starting another change while the rows are still leaving.
    setTabsEnabled(false);
    tabWillChange(tab);
    if (m_table) {
        m_table->playCellsDisappear(this, callfuncN_selector(BossTaskPanel::onRowsGone));
    } else {
        // With no table there is no animation to wait for, so the step that would follow it runs
        // at once.
        onRowsGone(nullptr);
    }
}

void BossTaskPanel::onRowsGone(CCNode*) { tabRowsGone(m_currentTab); }

// --- Boss status and fight ---

void BossTaskPanel::onBossStatusResponse(CCObject* replyObject) {
    // Comes before the success test so that a failed request does not leave the tabs locked.
    setTabsEnabled(true);
    // A failed status keeps the card and the list that were shown.
    if (!ServerReply::succeeded(replyObject)) return;
    showLoading(false);
    CCDictionary* data = ServerReply::data(replyObject);
    m_boss = readWorldBossStatus(data, getDungeon()->dungeonId);
    if (MapWildDungeon* wild = getWildDungeon()) wild->setHasActiveBoss(m_boss.isActive());

    // The card cannot take a new status, so it is replaced on every successful reply.
    if (m_bossCard) m_bossCard->removeFromParentAndCleanup(true);
    m_bossCard = BossDungeonUI::create(&m_boss);
    if (m_bossCard) {
        // Must precede addChild, as the card registers its touches with this priority when it
        // enters the stage.
        m_bossCard->setTouchPriority(kTouchPriority - 1);
        m_bossCard->setTapCallback(this, callfunc_selector(BossTaskPanel::onBossFight));
        m_bossCard->setPosition(ccp(500, kBossCardHome.y));
        m_bossCard->runAction(CCMoveTo::create(kSlideSeconds, kBossCardHome));
        m_tabSwitch->addChild(m_bossCard);
    }

    // Emptied even when the reply has no task list, so tasks of the previous status do not linger.
    m_bossTasks->removeAllObjects();
    auto* list = data ? dynamic_cast<CCArray*>(data->objectForKey("taskList")) : nullptr;
    for (unsigned i = 0; list && i < list->count(); ++i) {
        auto* entry = dynamic_cast<CCDictionary*>(list->objectAtIndex(i));
        if (!entry) continue;
        TaskInfo* task = loadTaskInfo(intOf(entry, "TaskID"));
        task->step = intOf(entry, "Step");
        task->total = intOf(entry, "Total");
        m_bossTasks->addObject(task);
    }
    // Has to happen before the table is rebuilt, because bossTaskRows looks its tasks up in the
    // manager.
    if (list) TaskDataManager::getInstance()->updateTasks(list);
    TaskDataManager::sortTaskArray(m_bossTasks);
    if (statusRebuildsTable()) buildOrReloadTable();
}

void BossTaskPanel::onBossFight() {
    // The tutorial step counts as done by the tap itself, even if full bags or missing tickets
    // then stop the fight.
    FTUEManager::getInstance()->finishStep("kFTUE_Intro_Wild_Click", false);
    if (bossFightRefused()) return;
    if (player()->getVipData().getBossTickets() < 1) {
        VIPNavigate::getInstance()->showTip(VipTip::BossLimit, 0);
        return;
    }
    scenes()->showLoading();
    CGameSceneHttpManager::getInstance()->requestBossHitBossBefore(
        getDungeon()->dungeonId, m_boss.bossId, this, callfuncO_selector(BossTaskPanel::onBossFightResponse));
}

void BossTaskPanel::onBossFightResponse(CCObject* reply) {
    if (!dungeonReplySucceeded(reply)) return;
    if (CGamePlayerInfoLayer* bar = scenes()->getPlayerInfoLayer()) bar->slideItemsOut();
    // The battle starts with the HP and level data of the last status reply, not with values from
    // this one.
    CGameBattleFlow::getInstance()->startBossBattle(getDungeon()->dungeonId, m_boss.bossId, m_boss.hp, m_boss.maxHp, m_boss.up,
                              m_boss.battleTime);
}

// --- Task rewards ---

void BossTaskPanel::onTaskReward(CCObject* button) {
    auto* node = dynamic_cast<CCNode*>(button);
    // The task hangs on the button's direct parent as its user object, so the button must not be
    // nested deeper in the row.
    auto* task = node && node->getParent() ? dynamic_cast<TaskInfo*>(node->getParent()->getUserObject()) : nullptr;
    if (!task) return;
    scenes()->showLoading();
    m_pendingTask = task->id;
    // Taken now in world coordinates, because the row may have been rebuilt by the time the reply
    // arrives.
    m_rewardPoint = node->getParent()->convertToWorldSpace(node->getPosition());
    m_rewardPoint.y += kRewardRise;
    sendTaskReward(task->id);
}

void BossTaskPanel::onTaskRewardResponse(CCObject* replyObject) {
    CCDictionary* reply = dungeonReplySucceeded(replyObject);
    const int taskId = m_pendingTask;
    // Cleared before the outcome is looked at, so a refused reward leaves no pending task behind.
    m_pendingTask = -1;
    // A reward the server refused stays to be collected again.
    if (!reply) return;

    auto* info = dynamic_cast<CCDictionary*>(reply->objectForKey("RewardInfo"));
    const int rewardId = intOf(info, "ID", -1);
    // Every path from here on reaches onRewardLanded, directly or through the flight's callback,
    // and that lifts the block.
    scenes()->blockTouches();
    TaskDataManager* tasks = TaskDataManager::getInstance();
    TaskReward* reward = nullptr;
    int finished = 0;
    if (m_currentTab == 0) {
        reward = firstReward(tasks->findTask(taskId));
        finished = finishedCount(tasks->getTasksByTarget(getDungeon()->dungeonId));
    } else {
        // Counted before the collected task is taken out, so that both branches give a number that
        // still includes it.
        finished = finishedCount(m_bossTasks);
        for (unsigned i = 0; i < m_bossTasks->count(); ++i) {
            auto* task = static_cast<TaskInfo*>(m_bossTasks->objectAtIndex(i));
            if (task->id != taskId) continue;
            reward = firstReward(task);
            if (reward) reward->retain();  // outlives its task's removal
            m_bossTasks->removeObjectAtIndex(i);
            if (reward) reward->autorelease();
            break;
        }
    }
    // The collected task is still in the count, hence the minus one: with three finished tasks the
    // badge shows 2.
    NotifyManager::getInstance()->setMapBadge(getDungeon()->dungeonId, finished - 1);
    CGamePlayerInfoLayer* bar = scenes()->getPlayerInfoLayer();
    if (reward && bar) {
        bar->flyReward(m_rewardPoint, reward->type, reward->id, rewardId, reward->num, this,
                       callfunc_selector(BossTaskPanel::onRewardLanded));
    } else {
        onRewardLanded();
    }
    // Done only after the reward's fields have been read, as the reward belongs to the task.
    tasks->finishTask(taskId);
}

void BossTaskPanel::onBossRewardResponse(CCObject* replyObject) {
    if (!ServerReply::succeeded(replyObject)) {
        m_pendingTask = -1;
        dungeonReplySucceeded(replyObject);
        return;
    }
    m_bossLoad = false;
    onTaskRewardResponse(replyObject);
    // The shared handling runs first, since it needs the task list that the new status will empty
    // and refill.
    requestBossStatus();
}

void BossTaskPanel::onRewardLanded() {
    if (m_table) m_table->reloadData();
    scenes()->unblockTouches();
}

void BossTaskPanel::onCardTapped(CCNode* node) {
    auto* card = dynamic_cast<CGameItemCard*>(node);
    if (!card || !card->getItem()) return;
    const CCPoint at = node->getParent() ? node->getParent()->convertToWorldSpace(node->getPosition()) : CCPointZero;
    // The priority lies well ahead of the panel, the boss card and the row buttons, so the detail
    // layer gets touches before them.
    if (ItemCardInfoLayer* detail = ItemCardInfoLayer::create(card->getItem(), at, kTouchPriority - 20))
        addChild(detail, 400);
}

// --- Table ---

unsigned int BossTaskPanel::numberOfCellsInTableView(CCTableView*) { return rowTasks()->count(); }

CCSize BossTaskPanel::cellSizeForTable(CCTableView*) { return CCSize(kDungeonPanelWidth, kTaskRowHeight); }

CCSize BossTaskPanel::cellSizeForIndex(CCTableView*, unsigned int idx) {
    // Only the first row may differ in height, by the subclass's choice.
    return CCSize(kDungeonPanelWidth, idx == 0 ? firstRowHeight() : kTaskRowHeight);
}

CCTableViewCell* BossTaskPanel::tableCellAtIndex(CCTableView* table, unsigned int idx) {
    CCTableViewCell* cell = table->dequeueCell();
    if (!cell) {
        cell = new CCTableViewCell();
        cell->autorelease();
    }
    // A reused cell still carries the content of its former row, which would show through the new
    // one.
    cell->removeAllChildrenWithCleanup(true);
    CCArray* tasks = rowTasks();
    // An index beyond the present rows yields a null task instead of reading outside the array.
    auto* task = idx < tasks->count() ? dynamic_cast<TaskInfo*>(tasks->objectAtIndex(idx)) : nullptr;
    // The row's task sits at its bottom; a taller first row leaves room for what stands over it.
    CCNode* content = CCNode::create();
    cell->addChild(content, 0, kRowContentTag);
    TaskDataManager::buildTaskCell(content, task, this, menu_selector(BossTaskPanel::onTaskReward), this,
                                   kTouchPriority - 1);
    return cell;
}

void BossTaskPanel::cellAppear(NewTableView*, CCTableViewCell* cell, int, float) {
    CCNode* content = cell ? cell->getChildByTag(kRowContentTag) : nullptr;
    if (!content) return;
    content->stopAllActions();
    content->setScale(1.0f);
    // Only the content node moves, never the cell, whose position belongs to the table. It starts
    // one panel width to the right, and the resets above undo a departure that was under way.
    content->setPosition(ccp(kDungeonPanelWidth, 0));
    content->runAction(CCMoveTo::create(kSlideSeconds, CCPointZero));
}

void BossTaskPanel::cellDisappear(NewTableView*, CCTableViewCell* cell, int, float) {
    CCNode* content = cell ? cell->getChildByTag(kRowContentTag) : nullptr;
    if (!content) return;
    content->stopAllActions();
    // Drops by twice the cell's height: a cell 100 high sends its content 200 down.
    content->runAction(CCMoveBy::create(0.3f, ccp(0, -2 * cell->getContentSize().height)));
}
