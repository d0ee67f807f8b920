// The task model against the local game server: task/MyTask's states loaded, replaced and sorted,
// a claim through task/taskreward applied and finished; the done-or-not kinds, the tracking of a
// claim, the reward table and the standard task row.
#include "EconomyPeerTest.h"
#include "gamedata/MessageObj.h"
#include "home/Gem.h"
#include "home/HomeCapacity.h"
#include "home/HomeCard.h"
#include "player/CGamePlayerInfoManager.h"
#include "ui/CGameNormalButton.h"

// Feeds TaskDataManager with states and rewards shaped like the server's and checks what it keeps,
// what it credits and which objects or pictures it builds. The first test goes the whole way over
// http: request, updateTasks, sortTasks, claim, applyRewards, finishTask. The others hand parsed
// JSON straight to the manager. The managers are singletons, so what one step stores is still
// there for the next within a test.
USING_NS_CC;

namespace {

// Keeps each reply beyond its callback. A dictionary may go with the autorelease pool while
// waitUntil runs, so each is retained on arrival and released once in the destructor.
class Replies : public CCObject {
public:
    std::vector<CCDictionary*> got;
    ~Replies() override {
        for (CCDictionary* d : got) d->release();
    }
    void onReply(CCObject* reply) {
        auto* d = static_cast<CCDictionary*>(reply);
        d->retain();
        got.push_back(d);
    }
};

class TaskModelTest : public economytest::EconomyPeerTest {
protected:
    void SetUp() override {
        EconomyPeerTest::SetUp();
        replies = new Replies();
        // The tests compare absolute amounts, such as 250 coins, so nothing may be left over from
        // an earlier player.
        CGamePlayerInfoManager::purge();
    }
    void TearDown() override {
        CGamePlayerInfoManager::purge();
        replies->release();
        EconomyPeerTest::TearDown();
    }
    CCDictionary* state(int id, int step, int total) {
        return CGameJsonHelper::parseDictionary(
            CCString::createWithFormat(R"({"TaskID":"%d","Step":"%d","Total":"%d"})", id, step, total)->m_sString);
    }
    std::vector<int> heldIds() {
        std::vector<int> ids;
        CCObject* item = nullptr;
        CCARRAY_FOREACH(TaskDataManager::getInstance()->getTasks(), item) ids.push_back(static_cast<TaskInfo*>(item)->id);
        return ids;
    }
    // Flattens each counter to "name" or "name:source:amount", so a test can search for a part
    // such as ":camp_acc:100". A source without an amount makes at() throw.
    std::vector<std::string> counterSources() {
        std::vector<std::string> out;
        for (const auto& [name, m] : counters) {
            auto source = m.find("source");
            out.push_back(name + (source == m.end() ? "" : ":" + source->second + ":" + m.at("amount")));
        }
        return out;
    }
    Replies* replies = nullptr;
};

TEST_F(TaskModelTest, MyTasksLoadReplaceSortAndFinishAgainstThePeer) {
    answer("task", "MyTask",
           R"([{"TaskID":"3","Step":"10","Total":"100"},{"TaskID":"7","Step":"1","Total":"1"},)"
           R"({"TaskID":"3","Step":"40","Total":"100"},{"TaskID":"5","Step":"2","Total":"2"},)"
           R"({"TaskID":"1","Step":"0","Total":"1"}])");
    http->requestTaskMyTask(replies, callfuncO_selector(Replies::onReply));
    ASSERT_TRUE(waitUntil([&] { return replies->got.size() == 1; }));
    TaskDataManager* tasks = TaskDataManager::getInstance();
    tasks->updateTasks(dynamic_cast<CCArray*>(replies->got[0]->objectForKey("data")));
    // The second report of task 3 replaced the first, at the end of the list.
    EXPECT_EQ((std::vector<int>{7, 3, 5, 1}), heldIds());
    EXPECT_EQ(40, tasks->findTask(3)->step);
    EXPECT_EQ(4u, tasks->getMyTasks()->count());
    // The finished tasks 5 and 7 come first, then 1 and 3. Task 3 at 40 of 100 stays behind task 1
    // at 0 of 1, so progress does not decide among the unfinished ones.
    tasks->sortTasks();
    EXPECT_EQ((std::vector<int>{5, 7, 1, 3}), heldIds());

    // The claim of task 7: its reward list applied, the task tracked and dropped.
    answer("task", "taskreward", R"([{"type":"12","num":"30","id":"0","card_id":"0"}])");
    CCObject* finished = nullptr;
    struct Observer : CCObject {
        CCObject** seen;
        void onFinish(CCObject* payload) { *seen = payload; }
    };
    Observer* observer = new Observer();
    observer->seen = &finished;
    // The center does not retain its observers, so this one has to be removed before its last
    // release.
    CCNotificationCenter::sharedNotificationCenter()->addObserver(
        observer, callfuncO_selector(Observer::onFinish), "MSG_FINISH_TASK", nullptr);
    http->requestTaskTaskReward(7, replies, callfuncO_selector(Replies::onReply));
    // Replies and requests both add up: entry 0 belongs to task/MyTask, entry 1 to the claim.
    ASSERT_TRUE(waitUntil([&] { return replies->got.size() == 2; }));
    EXPECT_EQ("7", nettest::GameServerPeer::param(peer.requests()[1], "TaskID"));
    // The cash comes from the reply's list; if finishTask credited it as well, the player would
    // end above 30.
    TaskDataManager::applyRewards(dynamic_cast<CCArray*>(replies->got[1]->objectForKey("data")));
    tasks->finishTask(7);
    EXPECT_EQ(30, CGamePlayerInfoManager::getInstance()->getCash());
    EXPECT_EQ(nullptr, tasks->findTask(7));
    // Posting calls the observer synchronously, so the pointer is set by the time finishTask
    // returns. It is not retained and must be read at once.
    EXPECT_NE(nullptr, dynamic_cast<MessageObj*>(finished));
    CCNotificationCenter::sharedNotificationCenter()->removeAllObservers(observer);
    observer->release();
    ASSERT_EQ(2u, counters.size());
    EXPECT_EQ("camp_acc", counters[0].metadata.at("source"));
    EXPECT_EQ("30", counters[0].metadata.at("amount"));
}

TEST_F(TaskModelTest, DoneOrNotKindsCountOneStepAndUnknownIdsStayUnfound) {
    TaskDataManager* tasks = TaskDataManager::getInstance();
    const struct {
        int id, step, total, storedStep, storedTotal;
    } cases[] = {
        {11, 5, 3, 1, 1}, {11, 2, 3, 0, 1}, {12, 3, 3, 1, 1}, {3, 12, 10, 12, 10}, {3, 0, 0, 0, 0},
    };
    // Tasks 11 and 12 are folded to a single step: 5 of 3 becomes 1 of 1, and 2 of 3 becomes 0 of
    // 1. Task 3 keeps its numbers as reported, even 12 of 10.
    for (const auto& c : cases) {
        tasks->updateTask(state(c.id, c.step, c.total));
        TaskInfo* t = tasks->findTask(c.id);
        ASSERT_NE(nullptr, t);
        EXPECT_EQ(c.storedStep, t->step) << c.id << " " << c.step << "/" << c.total;
        EXPECT_EQ(c.storedTotal, t->total) << c.id << " " << c.step << "/" << c.total;
    }
    EXPECT_TRUE(tasks->findTask(3)->isFinished()) << "0 of 0 is finished";
    // Task 999 cannot be found under its number afterwards; an empty task with id 0 is held
    // instead. Null input must pass without a crash.
    tasks->updateTask(state(999, 1, 2));
    tasks->updateTask(nullptr);
    tasks->updateTasks(nullptr);
    EXPECT_EQ(nullptr, tasks->findTask(999));
    EXPECT_NE(nullptr, tasks->findTask(0)) << "an empty task is stored all the same";
    tasks->updateTask(state(20, 1, 3));
    EXPECT_EQ(1u, tasks->getTasksByTarget(40001)->count());
    // Without a match the result is an empty array and not null, so callers can count it directly.
    EXPECT_EQ(0u, tasks->getTasksByTarget(3)->count());
}

TEST_F(TaskModelTest, AClaimTracksTheCurrencyByTheTasksKindThenTheTask) {
    TaskDataManager* tasks = TaskDataManager::getInstance();
    for (int id : {1, 3, 5, 11}) tasks->updateTask(state(id, 1, 1));
    tasks->finishTask(3);   // my task of kind 2, 100 coins: camp_acc
    tasks->finishTask(5);   // kind 4: no source, no inflow
    tasks->finishTask(11);  // kind 3, dust: camp_finish
    const size_t before = counters.size();
    tasks->finishTask(42);  // not held: nothing at all
    EXPECT_EQ(before, counters.size());
    const std::vector<std::string> sources = counterSources();
    // Five entries for three finished tasks: 3 and 11 each give a currency entry followed by one
    // without a source, 5 gives the latter alone. So entries 0 and 1 are from task 3, entry 2 from
    // task 5, and 3 and 4 from task 11.
    ASSERT_EQ(5u, sources.size());
    EXPECT_NE(std::string::npos, sources[0].find(":camp_acc:100"));
    EXPECT_EQ(std::string::npos, sources[1].find(":")) << sources[1];
    EXPECT_EQ(std::string::npos, sources[2].find(":")) << sources[2];
    EXPECT_NE(std::string::npos, sources[3].find(":camp_finish:50"));
    EXPECT_EQ((std::vector<int>{1}), heldIds());
}

TEST_F(TaskModelTest, RewardsBecomeItemsIconsOrNothing) {
    auto reward = [](const char* json) { return CGameJsonHelper::parseDictionary(json); };
    // The second argument picks the field that holds the static id: 1 reads id, here 5, and 2
    // reads card_id, which gives 9 below.
    CCObject* gem = TaskDataManager::createRewardObject(reward(R"({"type":"2","id":"5","card_id":"9","num":"3"})"), 1);
    ASSERT_NE(nullptr, dynamic_cast<Gem*>(gem));
    EXPECT_EQ(5, static_cast<Gem*>(gem)->getStaticId());
    EXPECT_EQ(3, static_cast<Gem*>(gem)->getCount());
    CCObject* byCardId = TaskDataManager::createRewardObject(reward(R"({"type":"2","id":"5","card_id":"9"})"), 2);
    EXPECT_EQ(9, static_cast<Gem*>(byCardId)->getStaticId());
    auto* hero = dynamic_cast<HomeCard*>(
        TaskDataManager::createRewardObject(reward(R"({"type":"15","card_id":"11","num":"1"})"), 2));
    ASSERT_NE(nullptr, hero);
    // The reward names neither an id nor a level; the card gets -1 and 1 in their place.
    EXPECT_EQ(-1, hero->getCardId());
    EXPECT_EQ(1, hero->getLevel());
    EXPECT_NE(nullptr, dynamic_cast<HeroCapacity*>(
                           TaskDataManager::createRewardObject(reward(R"({"type":"20","num":"5"})"), 2)));
    // Types without an object of their own come back as a CCString with the path of a picture.
    // Type 25 gives null here, although createRewardIcon below has a picture for it.
    const struct {
        const char* json;
        const char* icon;  // null: no result
    } icons[] = {
        {R"({"type":"11","num":"100"})", "Map/m_icon_coin.png"},
        {R"({"type":"27","num":"1"})", "Map/m_icon_gem_corps_big.png"},
        {R"({"type":"25","num":"1"})", nullptr},
        {R"({"type":"99","num":"1"})", nullptr},
        {R"({})", nullptr},
    };
    for (const auto& c : icons) {
        CCObject* r = TaskDataManager::createRewardObject(reward(c.json), 2);
        if (!c.icon) {
            EXPECT_EQ(nullptr, r) << c.json;
        } else {
            ASSERT_NE(nullptr, dynamic_cast<CCString*>(r)) << c.json;
            EXPECT_STREQ(c.icon, static_cast<CCString*>(r)->getCString());
        }
    }
    EXPECT_EQ(nullptr, TaskDataManager::createRewardObject(nullptr, 1));

    // A task's rewards decide its icon: several give the gift, none give nothing.
    TaskInfo* two = loadTaskInfo(3);
    // The loaded task has one reward already, so this makes it a task with several.
    two->rewards->addObject(TaskReward::create(3, 12, 0, 5));
    EXPECT_STREQ("Map/TaskRewardGift.png",
                 static_cast<CCString*>(TaskDataManager::createRewardIcon(two, 11, 1, 0))->getCString());
    // The task outranks the type argument: without rewards it gives nothing, even though 11 has an
    // icon.
    EXPECT_EQ(nullptr, TaskDataManager::createRewardIcon(TaskInfo::create(), 11, 1, 0));
    EXPECT_STREQ("Map/m_tenGacha_icon.png",
                 static_cast<CCString*>(TaskDataManager::createRewardIcon(nullptr, 25, 1, 0))->getCString());
    // The task's single coin reward wins over the 25 passed in; that type decides just above,
    // where there is no task.
    EXPECT_STREQ("Map/m_icon_coin.png",
                 static_cast<CCString*>(TaskDataManager::createRewardIcon(loadTaskInfo(3), 25, 1, 0))->getCString());
}

TEST_F(TaskModelTest, AppliedRewardsReachThePlayerAndTheCollection) {
    // The last element is a plain string, which has to be passed over without losing the rewards
    // before it.
    TaskDataManager::applyRewards(CGameJsonHelper::parseArray(
        R"([{"type":"15","id":"301","card_id":"11","num":"1","skill":"0","level":"0"},)"
        R"({"type":"11","num":"250"},{"type":"2","id":"0","card_id":"5","num":"2"},"not a reward"])"));
    CCArray* cards = HomeData::getInstance()->getItemList(15);
    ASSERT_EQ(1u, cards->count());
    HomeCard* card = static_cast<HomeCard*>(cards->objectAtIndex(0));
    EXPECT_EQ(301, card->getCardId());
    // The reply says level 0 and skill 0, but the card is stored with 1 for both.
    EXPECT_EQ(1, card->getLevel());
    EXPECT_EQ(1, card->getSkillLevel());
    EXPECT_EQ(250, CGamePlayerInfoManager::getInstance()->getCoins());
    // A num of 2 makes one entry in the list, not two.
    EXPECT_EQ(1u, HomeData::getInstance()->getItemList(2)->count());
}

TEST_F(TaskModelTest, TheTaskRowShowsProgressRewardAndClaim) {
    TaskDataManager* tasks = TaskDataManager::getInstance();
    const struct {
        int id, step, total;
        const char* progress;
        bool green;
    } cases[] = {{3, 12, 10, "10/10", true}, {3, 4, 10, "4/10", false}, {11, 5, 3, "1/1", true}};
    // The shown step is cut to the total, so 12 of 10 reads 10/10. Task 11 is already folded to 1
    // of 1 when it is stored.
    for (const auto& c : cases) {
        tasks->updateTask(state(c.id, c.step, c.total));
        CCNode* cell = CCNode::create();
        TaskDataManager::buildTaskCell(cell, tasks->findTask(c.id), nullptr, nullptr, nullptr, -130);
        auto* progress = dynamic_cast<CCLabelTTF*>(cell->getChildByTag(TaskDataManager::kProgressTag));
        ASSERT_NE(nullptr, progress);
        EXPECT_STREQ(c.progress, progress->getString());
        EXPECT_EQ(c.green ? 255 : 0, progress->getColor().g) << c.progress;
        // The claim button and the green text go together: a finished task has both, an unfinished
        // one neither.
        EXPECT_EQ(c.green, cell->getChildByTag(TaskDataManager::kClaimTag) != nullptr) << c.progress;
        EXPECT_NE(nullptr, cell->getChildByTag(TaskDataManager::kRewardTag));
        EXPECT_EQ(tasks->findTask(c.id), cell->getUserObject());
    }
    // With neither a cell nor a task the call must simply return.
    TaskDataManager::buildTaskCell(nullptr, nullptr, nullptr, nullptr, nullptr, 0);
}

}  // namespace
