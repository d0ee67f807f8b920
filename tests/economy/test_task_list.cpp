// The claimable task list: rows of two tiles, the claims of each mode against the peer, the flight
// and its completion (badges, level-up), gift claims with their reward box and listeners, and
// failed replies that change nothing but show their error.
#include <array>

#include "TaskScreensTest.h"
#include "economy/CGameNewTaskListLayer.h"
#include "economy/CGameShowRewardMsgLayer.h"
#include "player/NotifyManager.h"
#include "ui/CGameNormalButton.h"
#include "ui/NewTableView.h"

// Puts a list layer under root, presses the claim of a chosen tile and follows what the reply does
// to the list, the task manager and the badges. A task claim ends in two stages: the reply fills
// flights and blocks touches, then land() completes the claim. Gift claims are checked right after
// the reply, through reward boxes, listeners and services. The fixture's counters add up over a
// whole test, so the wait after a second claim is for 2, not 1.
USING_NS_CC;

namespace {

// Records what the layer reports. The pointers in groups are not retained, so they serve to
// compare identity and not for later use.
class Listener : public CCObject {
public:
    void groupDone(CCObject* list) { groups.push_back(list); }
    void rewards(CCObject* array) { rewardCounts.push_back(static_cast<CCArray*>(array)->count()); }
    std::vector<CCObject*> groups;
    std::vector<unsigned> rewardCounts;
};

class TaskListTest : public economytest::TaskScreensTest {
protected:
    // A task of the model: loaded from static data with a progress.
    TaskInfo* task(int id, int step, int total) {
        // The loaded progress is overwritten: 1 of 1 gives a tile with a claim button, 0 of 1 an
        // unfinished one.
        TaskInfo* t = loadTaskInfo(id);
        t->step = step;
        t->total = total;
        return t;
    }
    // A gift goal of the events with its rewards {type, id, num}.
    TaskInfo* gift(int id, bool finished, std::vector<std::array<int, 3>> rewards) {
        TaskInfo* t = TaskInfo::create();
        t->id = id;
        t->type = taskinfo::kEventGiftType;
        t->total = 1;
        t->step = finished ? 1 : 0;
        // The gift's own id comes first: {11, 0, 100} of gift 901 becomes create(901, 11, 0, 100).
        for (const auto& r : rewards) t->rewards->addObject(TaskReward::create(id, r[0], r[1], r[2]));
        return t;
    }
    CGameNewTaskListLayer* list(CCArray* tasks, int mode) {
        CGameNewTaskListLayer* l = CGameNewTaskListLayer::create(CCSizeMake(1024, 628), tasks, -120, mode, 1);
        root->addChild(l);
        return l;
    }
    CGameNewTaskList* tile(CGameNewTaskListLayer* l, unsigned row, int column) {
        // Null comes back both when the table has no cell for the row and when the row has no tile
        // in that column.
        auto* cell = static_cast<CGameNewTaskTableViewCell*>(l->getTable()->cellAtIndex(row));
        return cell ? cell->tileAt(column) : nullptr;
    }
    void claim(CGameNewTaskListLayer* l, unsigned row, int column) {
        CGameNewTaskList* t = tile(l, row, column);
        ASSERT_NE(nullptr, t);
        // The handler is called directly and not through a touch, so the button has to be checked
        // here. A failed ASSERT leaves this helper alone; the test goes on with its next line.
        ASSERT_NE(nullptr, t->getChildByTag(TaskDataManager::kClaimTag)) << "the tile has no claim button";
        t->onClaim(nullptr);
    }
    // Looks at direct children of root, where the cast adds 1 for a box and 0 for anything else. A
    // box counts until it is removed.
    unsigned rewardBoxes() {
        unsigned n = 0;
        CCObject* child = nullptr;
        CCARRAY_FOREACH(root->getChildren(), child) n += dynamic_cast<CGameShowRewardMsgLayer*>(child) != nullptr;
        return n;
    }
};

TEST_F(TaskListTest, FiveTasksFillThreeRowsTheLastWithItsLeftTileOnly) {
    CCArray* tasks = CCArray::create();
    // The same id five times: the list counts entries and does not merge equal ids.
    for (int i = 0; i < 5; ++i) tasks->addObject(task(202, 0, 1));
    CGameNewTaskListLayer* l = list(tasks, CGameNewTaskListLayer::kDailyTasks);
    EXPECT_EQ(3u, l->numberOfCellsInTableView(l->getTable()));
    EXPECT_NE(nullptr, tile(l, 2, 0));
    EXPECT_EQ(nullptr, tile(l, 2, 1));
    // Side by side, 20 points off the middle each.
    const float width = tile(l, 0, 0)->getContentSize().width;
    EXPECT_FLOAT_EQ(512 - width / 2 - 20, tile(l, 0, 0)->getPositionX());
    EXPECT_FLOAT_EQ(512 + width / 2 + 20, tile(l, 0, 1)->getPositionX());
}

TEST_F(TaskListTest, DailyClaimsFlyTheirRewardAndTheLastClearsTheBadgeOnceLanded) {
    badges(R"({"notify_day":"2"})");
    TaskDataManager* manager = TaskDataManager::getInstance();
    // The list below is filled through findTask, so it shares these objects with the manager, and
    // a claim has to drop the task from both.
    manager->putTask(task(201, 1, 1));
    manager->putTask(task(202, 1, 1));
    // No reply is scripted for these claims, so the peer's own world must hold both tasks as done.
    peer.player(R"({"tasks":{"201":{"step":1,"total":1},"202":{"step":1,"total":1}}})");
    CCArray* tasks = CCArray::create();
    tasks->addObject(manager->findTask(201));
    tasks->addObject(manager->findTask(202));
    CGameNewTaskListLayer* l = list(tasks, CGameNewTaskListLayer::kDailyTasks);

    // The kind-14 task pays a full bar: energy_max, not its row's 5.
    claim(l, 0, 0);
    EXPECT_EQ(1, loadingShown);
    ASSERT_TRUE(waitUntil([&] { return loadingHidden == 1; }));
    EXPECT_EQ("201", paramOf("task/taskreward", "TaskID"));
    ASSERT_EQ(1u, flights.size());
    EXPECT_EQ((std::vector<int>{14, -1, 0, 100}),
              (std::vector<int>{flights[0].type, flights[0].cardId, flights[0].staticId, flights[0].amount}));
    EXPECT_EQ(1, blocked) << "touches wait for the icons";
    land();
    EXPECT_EQ(0, blocked);
    EXPECT_EQ(2, badge("notify_day")) << "one claimable task is left";
    EXPECT_EQ(1u, l->getTasks()->count());
    EXPECT_EQ(nullptr, manager->findTask(201));

    // Task 202 has moved up into the first tile, so the same row and column now claim the second
    // task.
    claim(l, 0, 0);
    ASSERT_TRUE(waitUntil([&] { return loadingHidden == 2; }));
    // One again and not two: the entry of the first claim is gone after its landing.
    ASSERT_EQ(1u, flights.size());
    EXPECT_EQ(100, flights[0].amount);
    EXPECT_EQ(2, badge("notify_day")) << "cleared only once the icons have landed";
    land();
    EXPECT_EQ(0, badge("notify_day"));
    EXPECT_EQ(0u, l->getTasks()->count());
}

TEST_F(TaskListTest, AClaimThatRaisesTheLevelShowsTheLevelUpOnceAfterTheFlight) {
    setLevel(9);
    TaskDataManager* manager = TaskDataManager::getInstance();
    manager->putTask(task(5, 20, 20));
    manager->putTask(task(7, 30, 30));
    // Null will do for the tasks: in this mode the layer takes them from the manager, as the count
    // of 2 shows.
    CGameNewTaskListLayer* l = list(nullptr, CGameNewTaskListLayer::kMyTasks);
    ASSERT_EQ(2u, l->getTasks()->count());
    // The reply's own reward and the states that replace the held ones.
    answerWith("task", "taskreward",
               R"({"optcode":"true","errcode":"0","RewardInfo":{"ItemType":"10","ID":"0","ItemID":"0"},)"
               R"("data":[{"TaskID":"7","Step":"30","Total":"30"}]})");
    claim(l, 0, 0);
    ASSERT_TRUE(waitUntil([&] { return loadingHidden == 1; }));
    ASSERT_EQ(1u, flights.size());
    EXPECT_EQ(10, flights[0].type);
    // RewardInfo carries no amount, and the flight counts it as 1.
    EXPECT_EQ(1, flights[0].amount);
    // The level rises between the reply and the landing, and still no popup may come before
    // land().
    setLevel(11);
    EXPECT_EQ(0, services.count("showLevelUp"));
    land();
    EXPECT_EQ(1, services.count("showLevelUp"));
    // Going from level 9 to 11, the popup covers 10 to 11: the first new level up to the one
    // reached.
    EXPECT_TRUE(services.saw("showLevelUp:10-11"));
    EXPECT_TRUE(services.saw("markShownLevel:11"));
    EXPECT_EQ(1u, l->getTasks()->count()) << "the list is the held my tasks again";

    claim(l, 0, 0);
    ASSERT_TRUE(waitUntil([&] { return loadingHidden == 2; }));
    land();
    EXPECT_EQ(1, services.count("showLevelUp")) << "no second popup for the same levels";
}

// Three rewards open a box and call the reward listener; a single reward does neither.
TEST_F(TaskListTest, GiftClaimsListSeveralRewardsAndTellTheirOwners) {
    Listener listener;
    CCArray* gifts = CCArray::create();
    gifts->addObject(gift(901, true, {{11, 0, 100}, {12, 0, 5}, {13, 0, 7}}));
    gifts->addObject(gift(902, true, {{11, 0, 50}}));
    CGameNewTaskListLayer* l = list(gifts, CGameNewTaskListLayer::kFirstPayGifts);
    l->setRewardListener(&listener, callfuncO_selector(Listener::rewards));

    answer("gift", "receiveGiftTask",
           R"([{"type":"11","num":"100"},{"type":"12","num":"5"},{"type":"13","num":"7"}])");
    claim(l, 0, 0);
    ASSERT_TRUE(waitUntil([&] { return loadingHidden == 1; }));
    EXPECT_EQ("901", paramOf("gift/receiveGiftTask", "giftId"));
    EXPECT_EQ(1u, rewardBoxes());
    EXPECT_EQ(std::vector<unsigned>{3}, listener.rewardCounts);
    EXPECT_EQ(0, services.count("closeFirstPay"));

    // Replaces the scripted reply to match gift 902, which is in the first tile after the first
    // claim.
    answer("gift", "receiveGiftTask", R"([{"type":"11","num":"50"}])");
    claim(l, 0, 0);
    ASSERT_TRUE(waitUntil([&] { return loadingHidden == 2; }));
    // This 1 is the box of the first claim, still a child of root.
    EXPECT_EQ(1u, rewardBoxes()) << "one reward shows no box";
    EXPECT_EQ(1u, listener.rewardCounts.size());
    EXPECT_EQ(1, services.count("closeFirstPay")) << "the last first-pay gift removes the hub's button";
    EXPECT_EQ(0u, l->getTasks()->count());
}

// Gift 904 is unfinished, yet the listener is called: what counts is that no claimable gift is
// left, not that the list is empty.
TEST_F(TaskListTest, TheLastGiftOfAnEventTellsTheGroupListener) {
    Listener listener;
    CCArray* gifts = CCArray::create();
    gifts->addObject(gift(903, true, {{11, 0, 10}}));
    gifts->addObject(gift(904, false, {{11, 0, 10}}));
    CGameNewTaskListLayer* l = list(gifts, CGameNewTaskListLayer::kEventGifts);
    l->setGroupDoneListener(&listener, callfuncO_selector(Listener::groupDone));
    answer("gift", "receiveGiftTask", R"([{"type":"11","num":"10"}])");
    claim(l, 0, 0);
    ASSERT_TRUE(waitUntil([&] { return loadingHidden == 1; }));
    EXPECT_EQ(std::vector<CCObject*>{l}, listener.groups);
}

TEST_F(TaskListTest, TheRewardIconOfAGiftListsItsRewardsOnlyWhenThereAreSeveral) {
    CCArray* gifts = CCArray::create();
    gifts->addObject(gift(905, false, {{11, 0, 10}}));
    gifts->addObject(gift(906, false, {{11, 0, 10}, {12, 0, 2}}));
    CGameNewTaskListLayer* l = list(gifts, CGameNewTaskListLayer::kEventGifts);
    tile(l, 0, 0)->tapRewardIcon();
    EXPECT_EQ(0u, rewardBoxes());
    tile(l, 0, 1)->tapRewardIcon();
    ASSERT_EQ(1u, rewardBoxes());
    // Daily lists take no reward taps.
    CCArray* daily = CCArray::create();
    daily->addObject(gift(907, false, {{11, 0, 10}, {12, 0, 2}}));
    // Gift 907 has two rewards just like 906, so the refusal comes from the mode and not from the
    // number of rewards.
    EXPECT_FALSE(tile(list(daily, CGameNewTaskListLayer::kDailyTasks), 0, 0)->isRewardTapEnabled());
}

TEST_F(TaskListTest, FailedClaimsKeepTheTaskClaimable) {
    TaskDataManager* manager = TaskDataManager::getInstance();
    manager->putTask(task(202, 1, 1));
    CCArray* tasks = CCArray::create();
    tasks->addObject(manager->findTask(202));
    CGameNewTaskListLayer* daily = list(tasks, CGameNewTaskListLayer::kDailyTasks);
    // The last argument makes the reply a failure. Loading must end all the same, or the wait
    // below would run out.
    answer("task", "taskreward", "{}", "false");
    claim(daily, 0, 0);
    ASSERT_TRUE(waitUntil([&] { return loadingHidden == 1; }));
    EXPECT_TRUE(flights.empty());
    EXPECT_EQ(1u, errors.size()) << "a failed task claim says why";
    EXPECT_EQ(1u, daily->getTasks()->count());
    // Kept in the manager as well as in the list, so the claim can be tried again.
    EXPECT_NE(nullptr, manager->findTask(202));

    CCArray* gifts = CCArray::create();
    gifts->addObject(gift(908, true, {{11, 0, 10}}));
    CGameNewTaskListLayer* event = list(gifts, CGameNewTaskListLayer::kEventGifts);
    answer("gift", "receiveGiftTask", "{}", "false");
    claim(event, 0, 0);
    // Both lists report to the same fixture, so the second failure brings loadingHidden and errors
    // to 2.
    ASSERT_TRUE(waitUntil([&] { return loadingHidden == 2; }));
    EXPECT_EQ(2u, errors.size());
    EXPECT_EQ(1u, event->getTasks()->count());
}

}  // namespace
