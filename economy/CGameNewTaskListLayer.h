#pragma once
// The scrolling list of claimable tasks that the task window (daily tasks, my tasks) and the
// events window (event gifts, first-pay gifts) share: two tiles per row, each the standard task
// row with its claim button. A claim sends the request of the list's mode, flies or lists the
// rewards, updates the held tasks and the mode's badge, and shows the level-up popup when the
// claim raised the player's level.
#include "cocos-ext.h"
#include "cocos2d.h"
#include "home/MoveDelegate.h"

class NewTableView;
class TaskInfo;

// One tile: the task row, a claim listener, and (gift lists) taps on the reward icon.
class CGameNewTaskList : public cocos2d::CCNode, public MoveDelegate, public cocos2d::CCTargetedTouchDelegate {
public:
    // The reward icon's area, in tile coordinates.
    static constexpr float kRewardAreaWidth = 120;
    static constexpr float kRewardAreaHeight = 136;

    static CGameNewTaskList* create(TaskInfo* task, int touchPriority, bool rewardTapEnabled);
    ~CGameNewTaskList() override;

    void setClaimListener(cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector);
    void setRewardTapListener(cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector);
    TaskInfo* getTask() const { return m_task; }
    bool isRewardTapEnabled() const { return m_rewardTapEnabled; }

    void onClaim(cocos2d::CCObject* button);
    void onCardTapped(cocos2d::CCNode* node) override;
    void onEnter() override;
    void onExit() override;
    bool ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchEnded(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    // Reports a reward-icon tap as if the finger had lifted there.
    void tapRewardIcon();

private:
    bool initWithTask(TaskInfo* task, int touchPriority, bool rewardTapEnabled);
    bool inRewardArea(cocos2d::CCTouch* touch);

    int m_touchPriority = 0;
    cocos2d::CCObject* m_claimTarget = nullptr;
    cocos2d::SEL_CallFuncO m_claimSelector = nullptr;
    cocos2d::CCObject* m_rewardTarget = nullptr;
    cocos2d::SEL_CallFuncO m_rewardSelector = nullptr;
    bool m_rewardTapEnabled = false;
    TaskInfo* m_task = nullptr;  // retained
};

// One row of the list: up to two tiles.
class CGameNewTaskTableViewCell : public cocos2d::extension::CCTableViewCell {
public:
    static CGameNewTaskTableViewCell* create(cocos2d::CCArray* tasks, unsigned row, float width, int touchPriority,
                                             cocos2d::CCObject* claimTarget, cocos2d::SEL_CallFuncO claim,
                                             bool rewardTaps, cocos2d::CCObject* rewardTarget,
                                             cocos2d::SEL_CallFuncO rewardTap);
    void setTasks(cocos2d::CCArray* tasks, unsigned row, float width, int touchPriority,
                  cocos2d::CCObject* claimTarget, cocos2d::SEL_CallFuncO claim, bool rewardTaps,
                  cocos2d::CCObject* rewardTarget, cocos2d::SEL_CallFuncO rewardTap);
    // The tiles of the row, left first.
    CGameNewTaskList* tileAt(int column) const;

private:
    CGameNewTaskList* m_tiles[2] = {nullptr, nullptr};
};

class CGameNewTaskListLayer : public cocos2d::CCLayer, public cocos2d::extension::CCTableViewDataSource {
public:
    enum Mode { kMyTasks = 1, kEventGifts = 2, kFirstPayGifts = 3, kDailyTasks = 4 };
    static constexpr float kRowHeight = 160;
    static constexpr int kRewardBoxDepth = 1001;

    // For my tasks the held tasks of type 4 are listed and tasks is not used.
    static CGameNewTaskListLayer* create(const cocos2d::CCSize& size, cocos2d::CCArray* tasks, int touchPriority,
                                         int mode, int groupIndex);
    ~CGameNewTaskListLayer() override;

    // Called with the list when the last claimable gift of an event list has been claimed.
    void setGroupDoneListener(cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector);
    // First-pay lists: called with the reward array of a claim that granted several rewards.
    void setRewardListener(cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector);

    cocos2d::CCSize cellSizeForTable(cocos2d::extension::CCTableView* table) override;
    cocos2d::extension::CCTableViewCell* tableCellAtIndex(cocos2d::extension::CCTableView* table,
                                                          unsigned int idx) override;
    unsigned int numberOfCellsInTableView(cocos2d::extension::CCTableView* table) override;

    void onClaim(cocos2d::CCObject* tile);
    void onRewardIconTapped(cocos2d::CCObject* tile);
    void onTaskRewardReply(cocos2d::CCObject* reply);
    void onGiftReply(cocos2d::CCObject* reply);

    cocos2d::CCArray* getTasks() const { return m_tasks; }
    NewTableView* getTable() const { return m_table; }
    int getMode() const { return m_mode; }
    int getGroupIndex() const { return m_groupIndex; }
    int getFinishedCount() const { return m_finishedCount; }
    int getShownLevel() const { return m_shownLevel; }
    TaskInfo* getClaimedTask() const { return m_claimedTask; }

private:
    bool initWith(const cocos2d::CCSize& size, cocos2d::CCArray* tasks, int touchPriority, int mode, int groupIndex);
    void onRewardsLanded();
    void setClaimed(TaskInfo* task);
    static int countFinished(cocos2d::CCArray* tasks);

    cocos2d::CCSize m_size;
    int m_touchPriority = 0;
    NewTableView* m_table = nullptr;
    TaskInfo* m_claimedTask = nullptr;  // retained from the claim until its reply is handled
    cocos2d::CCPoint m_flyFrom;
    cocos2d::CCObject* m_groupDoneTarget = nullptr;
    cocos2d::SEL_CallFuncO m_groupDone = nullptr;
    cocos2d::CCObject* m_rewardTarget = nullptr;
    cocos2d::SEL_CallFuncO m_rewardListener = nullptr;
    cocos2d::CCArray* m_tasks = nullptr;  // retained
    int m_finishedCount = 0;
    int m_mode = kMyTasks;
    int m_groupIndex = 0;
    int m_shownLevel = 0;
};
