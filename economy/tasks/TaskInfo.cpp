/*
 * Creates tasks and rewards as autoreleased objects and fills a task from its TaskLibrary row. A
 * task owns its reward array and its texts. Step and total are not in what is read here: they stay
 * 0 until the caller sets them.
 */
#include "economy/tasks/TaskInfo.h"

#include <string>

#include "gamedata/CGameSceneDataManager.h"

USING_NS_CC;

TaskReward* TaskReward::create(int taskId, int type, int id, int num) {
    TaskReward* reward = new TaskReward();
    reward->taskId = taskId;
    reward->type = type;
    reward->id = id;
    reward->num = num;
    reward->autorelease();
    return reward;
}

TaskInfo::TaskInfo() : rewards(new CCArray()) {}

TaskInfo::~TaskInfo() {
    CC_SAFE_RELEASE(rewards);
    CC_SAFE_RELEASE(title);
    CC_SAFE_RELEASE(description);
}

TaskInfo* TaskInfo::create() {
    TaskInfo* task = new TaskInfo();
    task->autorelease();
    return task;
}

void TaskInfo::setTitle(CCString* text) {
    // Retaining first matters when the same string is set again: releasing first could delete it.
    CC_SAFE_RETAIN(text);
    CC_SAFE_RELEASE(title);
    title = text;
}

void TaskInfo::setDescription(CCString* text) {
    CC_SAFE_RETAIN(text);
    CC_SAFE_RELEASE(description);
    description = text;
}

TaskInfo* loadTaskInfo(int taskId) {
    TaskInfo* task = TaskInfo::create();
    CCArray* rows = CCArray::create();
    CGameSceneDataManager::getInstance()->queryRows("select * from TaskLibrary where ID = ?1", rows,
                                                    {std::to_string(taskId)});
    CCArray* row = rows->count() ? dynamic_cast<CCArray*>(rows->objectAtIndex(0)) : nullptr;
    // Columns 0 to 10 are read below, so a row needs 11. Otherwise the caller gets a task with id
    // 0 and no rewards, never null.
    if (!row || row->count() < 11) {
        if (rows->count()) CCLog("TaskLibrary: the row of task %d is short", taskId);
        return task;
    }
    // A column that is not a string reads as 0.
    auto column = [row](unsigned i) {
        CCString* text = dynamic_cast<CCString*>(row->objectAtIndex(i));
        return text ? text->intValue() : 0;
    };
    task->id = column(0);
    task->type = column(1);
    task->column2 = column(2);
    task->kind = column(3);
    task->column4 = column(4);
    task->column5 = column(5);
    task->column6 = column(6);
    task->targetId = column(7);
    task->rewards->addObject(TaskReward::create(task->id, column(8), column(9), column(10)));
    return task;
}
