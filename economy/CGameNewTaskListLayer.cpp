/*
 * Lists tasks two to a row in a vertical table and claims their rewards. A tile reports a press
 * through the listeners its row was given, and the list sends the request that fits its mode.
 * m_claimedTask holds the task from the press to the reply, whose handler takes it off the list or
 * refetches the list. Task rewards then fly to their place with touches blocked, and
 * onRewardsLanded updates badges and level and reloads; gifts are applied and the table reloaded
 * at once in onGiftReply.
 */
#include "economy/CGameNewTaskListLayer.h"

#include "economy/CGameEmailRewardList.h"
#include "economy/CGameShowRewardMsgLayer.h"
#include "economy/EconomyReply.h"
#include "economy/tasks/TaskDataManager.h"
#include "home/CGameItemCard.h"
#include "net/CGameSceneHttpManager.h"
#include "player/NotifyManager.h"
#include "services/ReportedFacts.h"
#include "services/Services.h"
#include "player/CGamePlayerInfoManager.h"
#include "services/Services.h"
#include "ui/CGameNotificationNode.h"
#include "ui/NewTableView.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

constexpr int kItemDetailDepth = 1111111111;
constexpr int kRewardBoxPriorityOnTap = -164;
constexpr int kRewardBoxPriorityOnClaim = -162;
// Measured from the middle of the row to each tile, so the space between the two tiles is twice
// this, 40.
constexpr float kTileGap = 20;

CCSize rewardBoxSize() {
    CCSize visible = CCDirector::sharedDirector()->getVisibleSize();
    return CCSizeMake(visible.width, visible.height - 260);
}

void showRewardBox(CCArray* rewards, int touchPriority) {
    CCScene* running = CCDirector::sharedDirector()->getRunningScene();
    if (!running) return;
    // The box hangs on the running scene rather than on the list, so it stays up when the list is
    // removed. Without a running scene nothing is shown.
    if (CGameShowRewardMsgLayer* box = CGameShowRewardMsgLayer::create(rewards, rewardBoxSize(), touchPriority))
        running->addChild(box, CGameNewTaskListLayer::kRewardBoxDepth);
}

void clearBadgeIfShown(const char* key) {
    NotifyManager* badges = NotifyManager::getInstance();
    if (badges->getBadgeCount(key) > 0) badges->clearBadge(key);
}

int playerLevel() {
    return CGamePlayerInfoManager::getInstance()->getLevel();
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Tile

CGameNewTaskList* CGameNewTaskList::create(TaskInfo* task, int touchPriority, bool rewardTapEnabled) {
    auto* tile = new CGameNewTaskList();
    if (!tile->initWithTask(task, touchPriority, rewardTapEnabled)) {
        delete tile;
        return nullptr;
    }
    tile->autorelease();
    return tile;
}

CGameNewTaskList::~CGameNewTaskList() {
    CC_SAFE_RELEASE(m_task);
}

bool CGameNewTaskList::initWithTask(TaskInfo* task, int touchPriority, bool rewardTapEnabled) {
    if (!CCNode::init()) return false;
    m_touchPriority = touchPriority;
    m_rewardTapEnabled = rewardTapEnabled;
    m_task = task;
    // The tile keeps its own hold on the task, because the list can drop it from its array while
    // the tile is still on screen.
    CC_SAFE_RETAIN(m_task);
    // Lower values are served first. With the list at -100 the tile is given -101 and passes on
    // -103, ahead of the table at -102, so a press on the claim button is not taken as the start
    // of a scroll.
    TaskDataManager::buildTaskCell(this, task, this, menu_selector(CGameNewTaskList::onClaim), this,
                                   touchPriority - 2);
    return true;
}

// The target is kept without a retain. It is the list, which holds the tiles through its table; a
// retain in return would keep both alive for good.
void CGameNewTaskList::setClaimListener(CCObject* target, SEL_CallFuncO selector) {
    m_claimTarget = target;
    m_claimSelector = selector;
}

void CGameNewTaskList::setRewardTapListener(CCObject* target, SEL_CallFuncO selector) {
    m_rewardTarget = target;
    m_rewardSelector = selector;
}

void CGameNewTaskList::onClaim(CCObject*) {
    // The tile passes itself as the sender, since the listener needs both its task and its
    // position.
    if (m_claimTarget && m_claimSelector) (m_claimTarget->*m_claimSelector)(this);
}

void CGameNewTaskList::onCardTapped(CCNode* node) {
    auto* card = dynamic_cast<CGameItemCard*>(node);
    if (!card) return;
    openRewardDetail(card->getItem(), card->convertToWorldSpace(CCPointZero), m_touchPriority - 4,
                     CCDirector::sharedDirector()->getRunningScene(), kItemDetailDepth);
}

void CGameNewTaskList::onEnter() {
    CCNode::onEnter();
    // Registered as swallowing: a touch that ccTouchBegan accepts goes to no later delegate.
    CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, m_touchPriority - 1, true);
}

void CGameNewTaskList::onExit() {
    // The dispatcher retains its delegates, so without this call a removed tile would stay alive
    // and go on receiving touches.
    CCDirector::sharedDirector()->getTouchDispatcher()->removeDelegate(this);
    CCNode::onExit();
}

bool CGameNewTaskList::inRewardArea(CCTouch* touch) {
    CCPoint local = convertTouchToNodeSpace(touch);
    return CCRectMake(0, 0, kRewardAreaWidth, kRewardAreaHeight).containsPoint(local);
}

bool CGameNewTaskList::ccTouchBegan(CCTouch* touch, CCEvent*) {
    // Returning false lets the touch travel on, so where reward taps are off the reward area
    // scrolls like the rest of the row.
    return m_rewardTapEnabled && isVisible() && inRewardArea(touch);
}

void CGameNewTaskList::ccTouchEnded(CCTouch* touch, CCEvent*) {
    // The finger has to lift inside the area as well; sliding off it cancels the tap.
    if (inRewardArea(touch)) tapRewardIcon();
}

void CGameNewTaskList::tapRewardIcon() {
    if (m_rewardTapEnabled && m_rewardTarget && m_rewardSelector) (m_rewardTarget->*m_rewardSelector)(this);
}

// ---------------------------------------------------------------------------------------------
// Row

CGameNewTaskTableViewCell* CGameNewTaskTableViewCell::create(CCArray* tasks, unsigned row, float width,
                                                             int touchPriority, CCObject* claimTarget,
                                                             SEL_CallFuncO claim, bool rewardTaps,
                                                             CCObject* rewardTarget, SEL_CallFuncO rewardTap) {
    auto* cell = new CGameNewTaskTableViewCell();
    if (!cell->init()) {
        delete cell;
        return nullptr;
    }
    cell->autorelease();
    cell->setTasks(tasks, row, width, touchPriority, claimTarget, claim, rewardTaps, rewardTarget, rewardTap);
    return cell;
}

// Serves new and reused cells alike. The old tiles are removed and their pointers cleared
// together, because m_tiles holds no retain and would otherwise point at freed tiles.
void CGameNewTaskTableViewCell::setTasks(CCArray* tasks, unsigned row, float width, int touchPriority,
                                         CCObject* claimTarget, SEL_CallFuncO claim, bool rewardTaps,
                                         CCObject* rewardTarget, SEL_CallFuncO rewardTap) {
    removeAllChildrenWithCleanup(true);
    m_tiles[0] = m_tiles[1] = nullptr;
    setContentSize(CCSizeMake(width, CGameNewTaskListLayer::kRowHeight));
    if (!tasks) return;
    for (int column = 0; column < 2; ++column) {
        // Row 2 of a list of 5 tasks covers the indexes 4 and 5: the first fills the left column,
        // the second is past the end and the right column stays empty.
        const unsigned index = row * 2 + unsigned(column);
        if (index >= tasks->count()) break;
        auto* task = dynamic_cast<TaskInfo*>(tasks->objectAtIndex(index));
        CGameNewTaskList* tile = task ? CGameNewTaskList::create(task, touchPriority, rewardTaps) : nullptr;
        if (!tile) continue;
        tile->setClaimListener(claimTarget, claim);
        if (rewardTaps) tile->setRewardTapListener(rewardTarget, rewardTap);
        // The row background sets the tile's size; tiles are placed by their centres.
        const CCSize tileSize = tile->getContentSize();
        const float half = tileSize.width / 2;
        // In a row 1024 wide with tiles of 460, the centres fall at 512 - 230 - 20 = 262 and 512 +
        // 230 + 20 = 762.
        const float x = column == 0 ? width / 2 - half - kTileGap : width / 2 + half + kTileGap;
        tile->setAnchorPoint(ccp(0.5f, 0.5f));
        tile->setPosition(ccp(x, tileSize.height / 2));
        addChild(tile);
        m_tiles[column] = tile;
    }
}

CGameNewTaskList* CGameNewTaskTableViewCell::tileAt(int column) const {
    return column == 0 || column == 1 ? m_tiles[column] : nullptr;
}

// ---------------------------------------------------------------------------------------------
// List

CGameNewTaskListLayer* CGameNewTaskListLayer::create(const CCSize& size, CCArray* tasks, int touchPriority, int mode,
                                                     int groupIndex) {
    auto* layer = new CGameNewTaskListLayer();
    if (!layer->initWith(size, tasks, touchPriority, mode, groupIndex)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

CGameNewTaskListLayer::~CGameNewTaskListLayer() {
    CC_SAFE_RELEASE(m_tasks);
    CC_SAFE_RELEASE(m_claimedTask);
}

// A null array counts as 0, as the loop macro skips it.
int CGameNewTaskListLayer::countFinished(CCArray* tasks) {
    int finished = 0;
    CCObject* object = nullptr;
    CCARRAY_FOREACH(tasks, object) {
        if (auto* task = dynamic_cast<TaskInfo*>(object); task && task->isFinished()) ++finished;
    }
    return finished;
}

bool CGameNewTaskListLayer::initWith(const CCSize& size, CCArray* tasks, int touchPriority, int mode,
                                     int groupIndex) {
    if (!CCLayer::init()) return false;
    m_size = size;
    m_touchPriority = touchPriority;
    m_mode = mode;
    m_groupIndex = groupIndex;
    // A list of its own, so that a claim can take a task out without touching the caller's.
    CCArray* source = mode == kMyTasks ? TaskDataManager::getInstance()->getMyTasks() : tasks;
    m_tasks = CCArray::create();
    if (source) m_tasks->addObjectsFromArray(source);
    // The array has to exist before the table is loaded, because numberOfCellsInTableView uses it
    // without a check.
    m_tasks->retain();

    m_finishedCount = countFinished(m_tasks);
    // With nothing left to claim, a badge that still shows is out of date. The daily and event
    // modes clear none here.
    if (m_finishedCount == 0) {
        if (mode == kMyTasks) clearBadgeIfShown(NOTIFY_TASK);
        if (mode == kFirstPayGifts) clearBadgeIfShown(NOTIFY_FIRST_PAY);
    }

    CCLayer* container = CCLayer::create();
    container->setContentSize(size);
    addChild(container);
    m_table = NewTableView::create(this, size, nullptr);
    m_table->setDirection(kCCScrollViewDirectionVertical);
    m_table->setVerticalFillOrder(kCCTableViewFillTopDown);
    m_table->setTouchPriority(touchPriority - 2);
    m_table->setPosition(CCPointZero);
    container->addChild(m_table);
    m_table->reloadData();
    // The level the player has been shown so far; onRewardsLanded compares against it to find a
    // rise caused by a claim.
    m_shownLevel = playerLevel();
    return true;
}

void CGameNewTaskListLayer::setGroupDoneListener(CCObject* target, SEL_CallFuncO selector) {
    m_groupDoneTarget = target;
    m_groupDone = selector;
}

void CGameNewTaskListLayer::setRewardListener(CCObject* target, SEL_CallFuncO selector) {
    m_rewardTarget = target;
    m_rewardListener = selector;
}

CCSize CGameNewTaskListLayer::cellSizeForTable(CCTableView*) {
    return CCSizeMake(m_size.width, kRowHeight);
}

unsigned int CGameNewTaskListLayer::numberOfCellsInTableView(CCTableView*) {
    // Rounds up so that an odd task gets a row of its own: 5 tasks give 3 rows, 4 give 2, none
    // gives 0.
    return (m_tasks->count() + 1) / 2;
}

CCTableViewCell* CGameNewTaskListLayer::tableCellAtIndex(CCTableView* table, unsigned int idx) {
    // Only the two gift modes open the reward box from the icon; in the others the tiles leave
    // such touches alone.
    const bool rewardTaps = m_mode == kEventGifts || m_mode == kFirstPayGifts;
    const SEL_CallFuncO rewardTap = callfuncO_selector(CGameNewTaskListLayer::onRewardIconTapped);
    const SEL_CallFuncO claim = callfuncO_selector(CGameNewTaskListLayer::onClaim);
    if (auto* cell = dynamic_cast<CGameNewTaskTableViewCell*>(table->dequeueCell())) {
        cell->setTasks(m_tasks, idx, m_size.width, m_touchPriority - 1, this, claim, rewardTaps, this, rewardTap);
        return cell;
    }
    return CGameNewTaskTableViewCell::create(m_tasks, idx, m_size.width, m_touchPriority - 1, this, claim,
                                             rewardTaps, this, rewardTap);
}

void CGameNewTaskListLayer::onRewardIconTapped(CCObject* sender) {
    auto* tile = dynamic_cast<CGameNewTaskList*>(sender);
    TaskInfo* task = tile ? tile->getTask() : nullptr;
    // A single reward needs no box, so only a task with two or more goes on.
    if (!task || task->rewards->count() < 2) return;
    CCArray* rewards = CCArray::create();
    CCObject* object = nullptr;
    CCARRAY_FOREACH(task->rewards, object) {
        auto* reward = static_cast<TaskReward*>(object);
        CCDictionary* entry = CCDictionary::create();
        // The same box also receives the server's own reward list in onGiftReply, so these entries
        // have to use the keys it reads.
        entry->setObject(CCString::createWithFormat("%d", reward->type), "type");
        entry->setObject(CCString::createWithFormat("%d", reward->id), "card_id");
        entry->setObject(CCString::createWithFormat("%d", reward->num), "num");
        rewards->addObject(entry);
    }
    showRewardBox(rewards, kRewardBoxPriorityOnTap);
}

// Retains the new task before releasing the old one, because both are the same when a claim is
// repeated after a failure. Passing null just lets go of the current task.
void CGameNewTaskListLayer::setClaimed(TaskInfo* task) {
    CC_SAFE_RETAIN(task);
    CC_SAFE_RELEASE(m_claimedTask);
    m_claimedTask = task;
}

void CGameNewTaskListLayer::onClaim(CCObject* sender) {
    auto* tile = dynamic_cast<CGameNewTaskList*>(sender);
    TaskInfo* task = tile ? tile->getTask() : nullptr;
    if (!task) return;
    Services::overlays().showLoading();
    // Set before the request goes out, since the reply handlers do nothing more than hide the
    // loading sign when no claimed task is set.
    setClaimed(task);
    CGameSceneHttpManager* http = CGameSceneHttpManager::getInstance();
    if (m_mode == kEventGifts || m_mode == kFirstPayGifts)
        http->requestGiftReceiveGiftTask(this, callfuncO_selector(CGameNewTaskListLayer::onGiftReply), task->id);
    else
        http->requestTaskTaskReward(task->id, this, callfuncO_selector(CGameNewTaskListLayer::onTaskRewardReply));
    // Taken at the press and kept as a world position, so the flight does not depend on the tile
    // still being there when the reply arrives.
    m_flyFrom = tile->convertToWorldSpace(ccp(0, 96));
}

void CGameNewTaskListLayer::onTaskRewardReply(CCObject* reply) {
    Services::overlays().hideLoading();
    if (!ServerReply::succeeded(reply)) {
        // The task stays claimable; the player learns why (a claim made before, a lost reply).
        Services::overlays().showErrorCode(economy::replyErrorCode(reply));
        return;
    }
    if (!m_claimedTask) return;
    CCDictionary* root = ServerReply::dictionary(reply);
    CCDictionary* rewardInfo = economy::dictOf(root, "RewardInfo");
    Services::overlays().blockTouches();
    // The claimed task stays ours until this step is over, whatever the list is replaced with.
    TaskInfo* task = m_claimedTask;
    task->retain();
    // From here on a second reply for the same claim stops at the check above and grants nothing
    // twice.
    setClaimed(nullptr);

    TaskDataManager* manager = TaskDataManager::getInstance();
    manager->finishTask(task->id);
    if (m_mode == kMyTasks) {
        // The server's new states go into the manager before the sort, and the list is copied
        // after it, so the rows appear in the updated order.
        if (CCArray* states = economy::arrayOf(root, "data")) manager->updateTasks(states);
        manager->sortTasks();
        m_tasks->removeAllObjects();
        m_tasks->addObjectsFromArray(manager->getMyTasks());
    } else {
        m_tasks->removeObject(task);
    }
    // The table is not reloaded yet. It shows the old tiles during the flight while m_tasks has
    // already changed; the touch block keeps them from being pressed until onRewardsLanded.
    TaskDataManager::flyClaimedReward(m_flyFrom, task, rewardInfo, this,
                                      callfunc_selector(CGameNewTaskListLayer::onRewardsLanded));
    task->release();
}

void CGameNewTaskListLayer::onRewardsLanded() {
    if (m_mode == kDailyTasks) {
        m_finishedCount = countFinished(m_tasks);
        if (m_finishedCount == 0) NotifyManager::getInstance()->clearBadge(NOTIFY_DAY);
    } else if (m_mode == kMyTasks) {
        // Counted over the manager's tasks, the source this mode's list is copied from.
        m_finishedCount = countFinished(TaskDataManager::getInstance()->getMyTasks());
        if (m_finishedCount == 0) NotifyManager::getInstance()->clearBadge(NOTIFY_TASK);
    }
    const int level = playerLevel();
    if (m_shownLevel < level) {
        // Covers several levels at once: from a shown level of 7 to 9 it announces 8 to 9. Storing
        // the new level afterwards keeps the next claim from announcing it again.
        Services::overlays().showLevelUp(m_shownLevel + 1, level);
        LevelShown::post(level);
        m_shownLevel = level;
    }
    m_table->reloadData();
    Services::overlays().unblockTouches();
}

// Finishes a gift claim in a single step, without a flight or a touch block. A reply without a
// reward list counts as an empty one, and the gift still leaves the list.
void CGameNewTaskListLayer::onGiftReply(CCObject* reply) {
    Services::overlays().hideLoading();
    if (!ServerReply::succeeded(reply)) {
        Services::overlays().showErrorCode(economy::replyErrorCode(reply));
        return;
    }
    if (!m_claimedTask) return;
    CCArray* rewards = economy::arrayOf(ServerReply::dictionary(reply), "data");
    if (!rewards) rewards = CCArray::create();
    // Has to come before the claimed task is cleared, as that pointer tells which entry to remove.
    m_tasks->removeObject(m_claimedTask);
    setClaimed(nullptr);
    const bool several = rewards->count() > 1;
    if (several) showRewardBox(rewards, kRewardBoxPriorityOnClaim);
    TaskDataManager::applyRewards(rewards);
    m_table->reloadData();

    // The listeners may drop this list: keep it for the rest of the step.
    retain();
    // Counts down from the number found in initWith, one for each claim that succeeded, so the
    // block runs when the last finished gift has been taken, even if unfinished ones remain
    // listed.
    if (--m_finishedCount == 0) {
        if (m_mode == kFirstPayGifts) NotifyManager::getInstance()->clearBadge(NOTIFY_FIRST_PAY);
        if (m_mode == kEventGifts && m_groupDoneTarget && m_groupDone) (m_groupDoneTarget->*m_groupDone)(this);
    }
    if (m_mode == kFirstPayGifts && several && m_rewardTarget && m_rewardListener)
        (m_rewardTarget->*m_rewardListener)(rewards);
    // This waits for the list to be empty, not just for the finished gifts to run out, so a gift
    // still in progress keeps the first-pay window open.
    if (m_mode == kFirstPayGifts && m_tasks->count() == 0) Services::hub().closeFirstPay();
    // Must stay the last statement: when a listener has dropped the list, this call frees it and
    // no member may be used afterwards.
    release();
}
