/*
 * Keeps the task list that screens query, with progress from the server merged into rows of the
 * static table. A server state passes through updateTask, which builds a fresh TaskInfo, and
 * putTask, which swaps it in for the held task of that id. The queries return new arrays that
 * share the held task objects. A claim ends in finishTask, which tracks the reward, records the
 * id, drops the task and then notifies observers.
 */
#include "economy/tasks/TaskDataManager.h"

#include <algorithm>

#include "gamedata/MessageObj.h"
#include "gamedata/ServerReply.h"
#include "net/CGameTrackManager.h"

USING_NS_CC;

namespace {

TaskDataManager* s_instance = nullptr;

using ServerReply::intOf;

// The inflow source of a claimed currency reward, by task type and kind; 0 for none.
struct SourceRow {
    int type;
    int kind;
    int source;
};
const SourceRow kSources[] = {
    {2, 4, 9},  // dungeon_victory
    {2, 5, 8},  // dungeon_fight
    {2, 6, 11}, // dungeon_get
    {2, 8, 10}, // dungeon_kill
    {4, 1, 4},  // camp_login
    {4, 2, 5},  // camp_acc
    {4, 3, 6},  // camp_finish
    {4, 7, 7},  // camp_levelup
};

// The currency flow event of a reward type.
const struct {
    int type;
    int event;
} kInflowEvents[] = {{11, 13}, {12, 17}, {13, 15}};

}  // namespace

TaskDataManager* TaskDataManager::getInstance() {
    if (!s_instance) s_instance = new TaskDataManager();
    return s_instance;
}

void TaskDataManager::purgeInstance() {
    // Gives up the creation reference and clears the pointer, so the next getInstance starts with
    // an empty list.
    CC_SAFE_RELEASE_NULL(s_instance);
}

TaskDataManager::TaskDataManager() : m_tasks(new CCArray()) {}

TaskDataManager::~TaskDataManager() {
    m_tasks->release();
}

void TaskDataManager::updateTasks(CCArray* states) {
    CCObject* item = nullptr;
    CCARRAY_FOREACH(states, item) updateTask(dynamic_cast<CCDictionary*>(item));
}

void TaskDataManager::updateTask(CCDictionary* state) {
    if (!state) return;
    TaskInfo* task = loadTaskInfo(intOf(state, "TaskID"));
    const int step = intOf(state, "Step");
    const int total = intOf(state, "Total");
    // Done-or-not kinds are stored as one step: 5 of 5 becomes 1 of 1 and 4 of 5 becomes 0 of 1,
    // so isFinished gives the same answer as the raw numbers.
    if (task->kind == 3 || task->kind == 7) {
        task->step = step >= total ? 1 : 0;
        task->total = 1;
    } else {
        task->step = step;
        task->total = total;
    }
    putTask(task);
}

void TaskDataManager::putTask(TaskInfo* task) {
    if (!task) return;
    // The caller may pass the very object the list holds; without this reference, removing it
    // below could delete it before it is added again.
    task->retain();
    if (TaskInfo* old = findTask(task->id)) m_tasks->removeObject(old);
    m_tasks->addObject(task);
    task->release();
}

TaskInfo* TaskDataManager::findTask(int id) const {
    CCObject* item = nullptr;
    CCARRAY_FOREACH(m_tasks, item) {
        TaskInfo* task = static_cast<TaskInfo*>(item);
        if (task->id == id) return task;
    }
    return nullptr;
}

CCArray* TaskDataManager::getTasksByTarget(int targetId) const {
    CCArray* out = CCArray::create();
    CCObject* item = nullptr;
    CCARRAY_FOREACH(m_tasks, item) {
        TaskInfo* task = static_cast<TaskInfo*>(item);
        if (task->type == 2 && task->targetId == targetId) out->addObject(task);
    }
    return out;
}

CCArray* TaskDataManager::getMyTasks() const {
    CCArray* out = CCArray::create();
    CCObject* item = nullptr;
    CCARRAY_FOREACH(m_tasks, item) {
        TaskInfo* task = static_cast<TaskInfo*>(item);
        if (task->type == 4) out->addObject(task);
    }
    return out;
}

bool TaskDataManager::compareTasks(const TaskInfo* a, const TaskInfo* b) {
    // A finished task 9 comes before an unfinished task 3; between two unfinished ones, 3 comes
    // before 9.
    if (a->isFinished() != b->isFinished()) return a->isFinished();
    return a->id < b->id;
}

void TaskDataManager::sortTaskArray(CCArray* tasks) {
    if (!tasks) return;
    // The array keeps its references; only their order changes.
    std::vector<CCObject*>& items = tasks->items();
    std::stable_sort(items.begin(), items.end(), [](CCObject* a, CCObject* b) {
        return compareTasks(static_cast<TaskInfo*>(a), static_cast<TaskInfo*>(b));
    });
}

void TaskDataManager::finishTask(int taskId) {
    TaskInfo* task = findTask(taskId);
    if (!task) return;
    int source = 0;
    for (const SourceRow& row : kSources) {
        if (row.type == task->type && row.kind == task->kind) source = row.source;
    }
    // Borrowed from the task, so it is valid only until the task leaves the list below. Further
    // rewards are not tracked as inflow.
    TaskReward* first = task->rewards->count() ? static_cast<TaskReward*>(task->rewards->objectAtIndex(0)) : nullptr;
    CGameTrackManager* track = CGameTrackManager::getInstance();
    if (source && first) {
        for (const auto& e : kInflowEvents) {
            // A type 4, kind 2 task paying 50 of reward type 11 has source 5 and is tracked as
            // trackInflow(13, 5, 50).
            if (e.type == first->type) track->trackInflow(e.event, source, first->num);
        }
    }
    track->trackEvent(27, CCString::createWithFormat("%d", taskId));
    if (task->type != kSignInDayType) m_claimedIds.push_back(taskId);
    // The list may hold the last reference, so the task is not touched after this. Observers of
    // the message below find it already gone.
    m_tasks->removeObject(task);
    CCNotificationCenter::sharedNotificationCenter()->postNotification("MSG_FINISH_TASK",
                                                                       MessageObj::create("MSG_FINISH_TASK"));
}
