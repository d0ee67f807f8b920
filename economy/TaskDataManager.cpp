/*
 * Creates the one task store on first use and owns its array; after purgeInstance the next
 * getInstance builds an empty store.
 */
#include "economy/TaskDataManager.h"

USING_NS_CC;

namespace {
TaskDataManager* s_instance = nullptr;
}

TaskDataManager* TaskDataManager::getInstance() {
    if (!s_instance) s_instance = new TaskDataManager();
    return s_instance;
}

void TaskDataManager::purgeInstance() {
    CC_SAFE_RELEASE_NULL(s_instance);
}

TaskDataManager::TaskDataManager() : m_tasks(new CCArray()) {}

TaskDataManager::~TaskDataManager() {
    m_tasks->release();
}
