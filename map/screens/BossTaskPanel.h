#pragma once
// What the wild and the boss dungeon panels share: the tab switch over a table of task rows, the
// world boss's card with its fight, the boss task list, and collecting a task's reward with its
// flight into the status bar. The two panels differ in their tabs, their first rows and the
// checks before a boss fight.
#include "cocos-ext.h"
#include "cocos2d.h"
#include "home/MoveDelegate.h"
#include "map/DungeonPanelBase.h"
#include "map/WorldBossStatus.h"
#include "ui/NewTableView.h"
#include "ui/TableViewDelegateBase.h"

class BossDungeonUI;
class CGameSwitchTab;
class MapWildDungeon;
class TaskInfo;

class BossTaskPanel : public DungeonPanelBase,
                      public TableViewDelegateBase,
                      public NewTableViewDragDelegate,
                      public MoveDelegate {
public:
    static constexpr int kTouchPriority = 1;
    static constexpr int kTaskRowHeight = 150;
    static constexpr float kSlideSeconds = 0.2f;
    // The reward flies from this far above the pressed button.
    static constexpr float kRewardRise = 96;

    ~BossTaskPanel() override;

    MapWildDungeon* getWildDungeon() const;
    int getCurrentTab() const { return m_currentTab; }
    int getFirstTab() const { return m_firstTab; }
    CGameSwitchTab* getTabSwitch() const { return m_tabSwitch; }
    NewTableView* getTable() const { return m_table; }
    cocos2d::CCSprite* getLoadingCircle() const { return m_loading; }
    BossDungeonUI* getBossCard() const { return m_bossCard; }
    const WorldBossStatus& getBossStatus() const { return m_boss; }
    cocos2d::CCArray* getBossTasks() const { return m_bossTasks; }
    int getPendingTask() const { return m_pendingTask; }
    // The tasks the rows of the current tab show, in row order (autoreleased).
    virtual cocos2d::CCArray* rowTasks() = 0;

    // The boss card's fight; its reply starts the boss battle.
    void onBossFight();
    void onBossFightResponse(cocos2d::CCObject* reply);
    void onBossStatusResponse(cocos2d::CCObject* reply);
    // A task row's button and the reward replies of the task and the boss task lists.
    void onTaskReward(cocos2d::CCObject* button);
    void onTaskRewardResponse(cocos2d::CCObject* reply);
    void onBossRewardResponse(cocos2d::CCObject* reply);
    // The tab switch's change.
    void onTabChanged(int tab);

    // Table.
    unsigned int numberOfCellsInTableView(cocos2d::extension::CCTableView* table) override;
    cocos2d::CCSize cellSizeForTable(cocos2d::extension::CCTableView* table) override;
    cocos2d::CCSize cellSizeForIndex(cocos2d::extension::CCTableView* table, unsigned int idx) override;
    cocos2d::extension::CCTableViewCell* tableCellAtIndex(cocos2d::extension::CCTableView* table,
                                                          unsigned int idx) override;
    void cellAppear(NewTableView* table, cocos2d::extension::CCTableViewCell* cell, int index, float time) override;
    void cellDisappear(NewTableView* table, cocos2d::extension::CCTableViewCell* cell, int index,
                       float time) override;
    // An item icon inside a task row: its detail.
    void onCardTapped(cocos2d::CCNode* node) override;

    void onEnter() override;
    void onExit() override;
    bool ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;

protected:
    bool initPanel(int tabKind, int firstTab);
    // The first row's height on the current tab; the card or the knob stands over it.
    virtual float firstRowHeight() const = 0;
    // Refuses a boss fight before its request with a box, a dialog or a tip.
    virtual bool bossFightRefused() = 0;
    // Sends the reward request of a task of the current tab.
    virtual void sendTaskReward(int taskId) = 0;
    // The panel's own part of a tab change, before the rows disappear.
    virtual void tabWillChange(int tab) { (void)tab; }
    // The panel's own part after the rows disappeared.
    virtual void tabRowsGone(int tab) { (void)tab; }
    // Whether a boss status reply rebuilds the table.
    virtual bool statusRebuildsTable() const = 0;

    void requestBossStatus();
    // The task manager's tasks of the boss task list, in its order (autoreleased).
    cocos2d::CCArray* bossTaskRows();
    void showLoading(bool on);
    // Builds the table on the first call, later reloads it; the rows appear again.
    void buildOrReloadTable();
    void setTabsEnabled(bool on);
    void onRowsGone(cocos2d::CCNode*);
    void onRewardLanded();

    int m_currentTab = 0;
    int m_firstTab = 0;
    bool m_bossLoad = false;
    float m_firstRowHeight = 300;
    CGameSwitchTab* m_tabSwitch = nullptr;
    NewTableView* m_table = nullptr;
    cocos2d::CCSprite* m_loading = nullptr;
    BossDungeonUI* m_bossCard = nullptr;
    WorldBossStatus m_boss;
    cocos2d::CCArray* m_bossTasks = nullptr;  // retained
    int m_pendingTask = -1;
    cocos2d::CCPoint m_rewardPoint;
};
