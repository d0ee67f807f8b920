#pragma once
// The player's tasks as the task screens last received them.
#include "cocos2d.h"

class TaskDataManager : public cocos2d::CCObject {
public:
    static TaskDataManager* getInstance();
    static void purgeInstance();

    cocos2d::CCArray* getTasks() const { return m_tasks; }
    // Every login starts without the last account's tasks.
    void clearTasks() { m_tasks->removeAllObjects(); }

private:
    TaskDataManager();
    ~TaskDataManager() override;
    cocos2d::CCArray* m_tasks;
};
