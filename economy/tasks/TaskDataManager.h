#pragma once
// The player's tasks as the task screens last received them, kept by id in arrival order; and the
// game's reward table: a reward as the item or icon a screen shows, and a server reward list
// applied to the player's holdings.
#include <vector>

#include "cocos2d.h"
#include "economy/tasks/TaskInfo.h"

class MoveDelegate;

class TaskDataManager : public cocos2d::CCObject {
public:
    static TaskDataManager* getInstance();
    static void purgeInstance();

    void updateTasks(cocos2d::CCArray* states);
    // {TaskID, Step, Total} from the server.
    void updateTask(cocos2d::CCDictionary* state);
    // Replaces the held task of the same id, at the end of the list.
    void putTask(TaskInfo* task);
    TaskInfo* findTask(int id) const;
    cocos2d::CCArray* getTasksByTarget(int targetId) const;
    cocos2d::CCArray* getMyTasks() const;
    cocos2d::CCArray* getTasks() const { return m_tasks; }
    // Every login starts without the last account's tasks.
    void clearTasks() {
        m_tasks->removeAllObjects();
        m_claimedIds.clear();
    }
    void sortTasks() { sortTaskArray(m_tasks); }
    static void sortTaskArray(cocos2d::CCArray* tasks);
    // Finished tasks first, then by id.
    static bool compareTasks(const TaskInfo* a, const TaskInfo* b);
    // The task's reward has been granted: tracked, dropped, and "MSG_FINISH_TASK" posted.
    void finishTask(int taskId);
    // The tasks (sign-in days aside) whose rewards were granted since the login, in their order.
    const std::vector<int>& claimedTaskIds() const { return m_claimedIds; }

    // Rewards. A reader's result is an engine string (an icon path to show as a sprite) or an
    // item (HomeCardDelegate) for the item card; null for a type without either. Results are
    // autoreleased: a screen keeps what it shows by adding it.
    // idMode 1 reads the static id from "id", any other from "card_id".
    static cocos2d::CCObject* createRewardObject(cocos2d::CCDictionary* reward, int idMode);
    // With a task, its rewards decide (several give the gift icon); else type, num and id.
    static cocos2d::CCObject* createRewardIcon(TaskInfo* task, int type, int num, int id);
    static void applyRewards(cocos2d::CCArray* rewards);
    static void applyReward(cocos2d::CCDictionary* reward);

    // A claimed task's reward flies into the status bar from a world point, then done is called:
    // the reply's "RewardInfo" when it has one, else the task's first reward (a kind-14 task pays
    // a full energy bar); done is called at once when there is nothing to fly.
    static void flyClaimedReward(const cocos2d::CCPoint& from, TaskInfo* task, cocos2d::CCDictionary* rewardInfo,
                                 cocos2d::CCObject* target, cocos2d::SEL_CallFunc done);

    // The standard task row, into a table cell; the claim button calls target->selector(button).
    static void buildTaskCell(cocos2d::CCNode* cell, TaskInfo* task, cocos2d::CCObject* target,
                              cocos2d::SEL_MenuHandler selector, MoveDelegate* tapDelegate, int touchPriority);

    enum CellTag { kRewardTag = 1, kClaimTag = 2, kNameTag = 3, kDescriptionTag = 4, kProgressTag = 5 };

private:
    TaskDataManager();
    ~TaskDataManager() override;
    cocos2d::CCArray* m_tasks;
    std::vector<int> m_claimedIds;
};
