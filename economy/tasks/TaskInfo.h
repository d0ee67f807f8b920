#pragma once
// One task, sign-in day or event gift goal: its static columns, the progress the server reports
// and its rewards.
#include "cocos2d.h"

class TaskReward : public cocos2d::CCObject {
public:
    static TaskReward* create(int taskId, int type, int id, int num);
    int taskId = 0;
    int type = 0;  // item-type code
    int id = 0;    // static id of the item; unused for currencies
    int num = 0;
};

// The task type of a sign-in day.
constexpr int kSignInDayType = 5;

class TaskInfo : public cocos2d::CCObject {
public:
    static TaskInfo* create();
    ~TaskInfo() override;

    // The goal is reached: a new task's 0 of 0 counts as finished.
    bool isFinished() const { return step >= total; }
    void setTitle(cocos2d::CCString* text);
    void setDescription(cocos2d::CCString* text);

    int id = 0;
    int type = 0;  // 2 dungeon, 4 my task, 5 sign-in day, 100000 event gift
    int column2 = 0;
    int kind = 0;  // 3 and 7 are done-or-not; 14 pays a full energy bar
    int column4 = 0;
    int column5 = 0;
    int step = 0;
    int column6 = 0;
    int targetId = 0;
    int total = 0;
    cocos2d::CCArray* rewards = nullptr;       // of TaskReward, retained
    cocos2d::CCString* title = nullptr;        // retained; event gift tasks only
    cocos2d::CCString* description = nullptr;  // retained

private:
    TaskInfo();
};

// The TaskLibrary row of a task with its one reward; an empty task without a row.
TaskInfo* loadTaskInfo(int taskId);

namespace taskinfo {
constexpr int kEventGiftType = 100000;
}
