// The tasks' and the sign-in's replies into their windows, the handler chosen by the first byte:
// the task window's sign-in, daily-task and own-task tab replies and the day's sign-in, and a task
// list's reward claim (own and daily tasks) and gift claim, each with its claim under way; each on a running game over the sample
// data.
#include "economy/CGameNewTaskLayer.h"
#include "economy/CGameNewTaskListLayer.h"
#include "economy/tasks/TaskInfo.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/FuzzTarget.h"
#include "gamedata/CGameJsonHelper.h"

USING_NS_CC;

namespace {

CCObject* window(int tab, const char* data) {
    CCDictionary* holder = CGameJsonHelper::parseDictionary(std::string(R"({"data":)") + data + "}");
    return qorfuzz::onScene(CGameNewTaskLayer::create(3, tab, holder ? holder->objectForKey("data") : nullptr, -120));
}
CCObject* signIn() { return window(CGameNewTaskLayer::kSignInTab, R"({"number":"2","reward":"1"})"); }
CCObject* dayTasks() { return window(CGameNewTaskLayer::kDayTaskTab, R"([{"TaskID":"202","Step":"0","Total":"1"}])"); }
CCObject* myTasks() { return window(CGameNewTaskLayer::kTaskTab, "[]"); }

// A list of one finished task of the sample data (own task 1, with its rewards), its claim on its
// way to the server.
CCObject* list(int mode) {
    CCArray* tasks = CCArray::create();
    TaskInfo* task = TaskInfo::create();
    task->id = 1;
    task->type = mode == CGameNewTaskListLayer::kEventGifts ? taskinfo::kEventGiftType : 4;
    task->step = 1;
    task->total = 1;
    task->rewards->addObject(TaskReward::create(1, 11, 0, 100));
    tasks->addObject(task);
    CGameNewTaskListLayer* layer =
        qorfuzz::onScene(CGameNewTaskListLayer::create(CCSizeMake(1024, 628), tasks, -120, mode, 1));
    if (layer)
        if (CGameNewTaskList* tile = CGameNewTaskList::create(task, -120, true)) layer->onClaim(tile);
    return layer;
}
CCObject* ownList() { return list(CGameNewTaskListLayer::kMyTasks); }
CCObject* dailyList() { return list(CGameNewTaskListLayer::kDailyTasks); }
CCObject* giftList() { return list(CGameNewTaskListLayer::kEventGifts); }

const qorfuzz::ReplyHandler kHandlers[] = {
    {signIn, callfuncO_selector(CGameNewTaskLayer::onSignInReply)},
    {signIn, callfuncO_selector(CGameNewTaskLayer::onSignReply)},
    {dayTasks, callfuncO_selector(CGameNewTaskLayer::onDayTaskReply)},
    {myTasks, callfuncO_selector(CGameNewTaskLayer::onMyTaskReply)},
    {ownList, callfuncO_selector(CGameNewTaskListLayer::onTaskRewardReply)},
    {dailyList, callfuncO_selector(CGameNewTaskListLayer::onTaskRewardReply)},
    {giftList, callfuncO_selector(CGameNewTaskListLayer::onGiftReply)},
};

}  // namespace

QOR_FUZZ_TARGET(tasks) {
    qorfuzz::replyIntoHandler(kHandlers, data, size);
}
