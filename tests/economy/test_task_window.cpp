// The task window and its sign-in page against the peer: the tab opened with its reply, the other
// tabs fetched on first choice, the tutorial lock, the closing; the sign-in calendar's centring,
// marks, tilt and cap, a sign through signin/doit and the second day's way to the gacha.
#include "TaskScreensTest.h"
#include "gamedata/ServerReply.h"
#include "economy/CGameNewTaskLayer.h"
#include "economy/CGameNewTaskListLayer.h"
#include "player/NotifyManager.h"
#include "social/CGameFriendDataManger.h"
#include "ui/CGameNormalButton.h"
#include "ui/CGameStrokeLabel.h"
#include "ui/NewTableView.h"

// Opens the window on one tab with a hand-made reply, steps some frames, then changes tabs, signs
// or closes by calling the handlers directly. Tabs count from 0 and pages from 1, so tab button 2
// shows page 3. For the sign-in tab, open() gives the peer the same state as the window, because
// signin/doit is answered from the peer's world unless a test scripts the reply. After a sign the
// reply starts a flight, and the tests read the new state once land() has run.
USING_NS_CC;

namespace {

class Closes : public CCObject {
public:
    void onClosed() { ++closed; }
    void onPosted(CCObject*) { ++posted; }
    int closed = 0;
    int posted = 0;
};

class TaskWindowTest : public economytest::TaskScreensTest {
protected:
    CGameNewTaskLayer* open(int tab, const std::string& dataJson) {
        // The data may be an array or a dictionary, so it is wrapped to give the parser a
        // dictionary at the root.
        std::string wrapped = R"({"data":)" + dataJson + "}";
        CCDictionary* holder = CGameJsonHelper::parseDictionary(wrapped);
        // The server's world holds the sign-in the window shows: the days signed, and today's.
        auto* data = dynamic_cast<CCDictionary*>(holder->objectForKey("data"));
        // A number marks a sign-in state. Its reward is nonzero while today's sign is still open,
        // the reverse of the peer's today: number 3 with reward 1 becomes days 3 and today false.
        if (data && data->objectForKey("number"))
            peer.player(R"({"signIn":{"days":)" + std::to_string(ServerReply::intOf(data, "number")) +
                        R"(,"today":)" + (ServerReply::intOf(data, "reward") ? "false" : "true") + "}}");
        CGameNewTaskLayer* window = CGameNewTaskLayer::create(3, tab, holder->objectForKey("data"), -120);
        root->addChild(window, 1000);
        frames(10);
        return window;
    }
    // Null means that the page is not built or has no list yet, so waitUntil can poll this until
    // the reply is in.
    CGameNewTaskListLayer* listOn(CGameNewTaskLayer* window, int page) {
        CCNode* node = window->getPage(page);
        CCObject* child = nullptr;
        if (node)
            CCARRAY_FOREACH(node->getChildren(), child) {
                if (auto* l = dynamic_cast<CGameNewTaskListLayer*>(child)) return l;
            }
        return nullptr;
    }
    CGameNormalButton* tab(CGameNewTaskLayer* window, unsigned i) {
        return static_cast<CGameNormalButton*>(window->getFrame()->getTabButtons()->objectAtIndex(i));
    }
    CGameSignInTaskList* day(CGameNewTaskLayer* window, unsigned index) {
        return dynamic_cast<CGameSignInTaskList*>(window->getDayTable()->cellAtIndex(index));
    }
    // A label gives its text, any other node counts as the check mark, and no node gives an empty
    // string.
    std::string markOf(CGameSignInTaskList* cell) {
        CCNode* mark = cell->getBackground()->getChildByTag(CGameSignInTaskList::kMarkTag);
        if (auto* label = dynamic_cast<CGameStrokeLabel*>(mark)) return label->getString();
        return mark ? "check" : "";
    }
    // The offset that brings a day's middle to 512. Days are 140 wide with their middle at 70, so
    // index 0 gives 442, index 2 gives 162 and index 3 gives 22.
    float offsetFor(int dayIndex) { return 512 - (dayIndex * 140 + 70); }
};

TEST_F(TaskWindowTest, OpensAtTheRepliedTabAndFetchesAnotherOnItsFirstChoice) {
    CGameNewTaskLayer* window = open(1, R"([{"TaskID":"202","Step":"0","Total":"1"}])");
    ASSERT_NE(nullptr, listOn(window, 2)) << "the daily list is built at once";
    EXPECT_EQ(1u, listOn(window, 2)->getTasks()->count());
    EXPECT_EQ(std::vector<bool>{true}, slides) << "the status bar slid out";

    // Scripted before the tap, since choosing the tab sends the request.
    answer("task", "MyTask", R"([{"TaskID":"5","Step":"20","Total":"20"},{"TaskID":"7","Step":"1","Total":"30"}])");
    window->getFrame()->onTabButton(tab(window, 2));
    ASSERT_NE(nullptr, window->getPage(3));
    EXPECT_NE(nullptr, window->getPage(3)->getChildByTag(CGameNewTaskLayer::kLoadingTag));
    ASSERT_TRUE(waitUntil([&] { return listOn(window, 3) != nullptr; }));
    EXPECT_EQ(nullptr, window->getPage(3)->getChildByTag(CGameNewTaskLayer::kLoadingTag));
    EXPECT_EQ(2u, listOn(window, 3)->getTasks()->count());
    EXPECT_EQ(1, requestsOf("task/MyTask"));
    // Pages lie 1024 apart, so page 3 sits at 2 * 1024.
    EXPECT_FLOAT_EQ(2048, window->getPage(3)->getPositionX());
}

TEST_F(TaskWindowTest, AFailedTabRequestLeavesItsCircleAndIsNotSentAgain) {
    CGameNewTaskLayer* window = open(1, "[]");
    answer("task", "MyTask", "[]", "false");
    window->getFrame()->onTabButton(tab(window, 2));
    ASSERT_TRUE(waitUntil([&] { return !errors.empty(); }));
    frames(40);
    // Leaving the tab and coming back gives the window a chance to ask again; the count of 1 below
    // shows that it does not.
    window->getFrame()->onTabButton(tab(window, 0));
    frames(40);
    window->getFrame()->onTabButton(tab(window, 2));
    frames(40);
    EXPECT_EQ(1, requestsOf("task/MyTask"));
    EXPECT_NE(nullptr, window->getPage(3)->getChildByTag(CGameNewTaskLayer::kLoadingTag));
}

TEST_F(TaskWindowTest, ADailyListWithNothingToClaimClearsItsBadge) {
    badges(R"({"notify_day":"2"})");
    // Task 202 is unfinished. Task 999 is reported as done but is not a known task, so it must not
    // keep the badge alive.
    open(1, R"([{"TaskID":"202","Step":"0","Total":"1"},{"TaskID":"999","Step":"1","Total":"1"}])");
    EXPECT_EQ(0, badge("notify_day"));
}

TEST_F(TaskWindowTest, WhileTheTutorialRunsTheTabsIgnoreTaps) {
    runStep("kFTUE_Tip_Task_1");
    CGameNewTaskLayer* window = open(1, "[]");
    for (unsigned i = 0; i < 3; ++i) EXPECT_FALSE(tab(window, i)->isEnabled());
}

TEST_F(TaskWindowTest, ClosingKeepsOnlyTheCurrentPageAndOffersTheReachedIntroductions) {
    setLevel(12);
    // Every introduction the window offers; at level 12 only the runes' is reached.
    tutorialtest::writeTutorial(CCFileUtils::sharedFileUtils()->getResourceRoot(),
                                {"kFTUE_Intro_Produce_Training_Click", "kFTUE_Intro_Rune", "kFTUE_heroroad_1",
                                 "kFTUE_Intro_Recipe", "kFTUE_Intro_Auction", "kFTUE_Intro_Battle_Team_1"});
    Closes closes;
    CCNotificationCenter::sharedNotificationCenter()->addObserver(&closes, callfuncO_selector(Closes::onPosted),
                                                                  "MSG_CLOSE_TASK_LAYER", nullptr);
    answer("signin", "get", R"({"number":"0","reward":"0"})");
    CGameNewTaskLayer* window = open(2, "[]");
    window->setCloseCallback(&closes, callfunc_selector(Closes::onClosed));
    // The visit to the first tab builds page 1, so that closing has a page to remove besides the
    // current one.
    window->getFrame()->onTabButton(tab(window, 0));
    ASSERT_TRUE(waitUntil([&] { return window->getDayTable() != nullptr; }));
    frames(40);
    window->getFrame()->onTabButton(tab(window, 2));
    frames(40);
    // Closing takes the window off its parent. Without this reference the checks below could read
    // a freed object.
    window->retain();
    window->getFrame()->onClose(nullptr);
    EXPECT_EQ(nullptr, window->getPage(1));
    EXPECT_EQ(nullptr, window->getPage(2));
    EXPECT_NE(nullptr, window->getPage(3));
    // The notification is out as soon as onClose returns; the callback and the removal are checked
    // after another half second.
    EXPECT_EQ(1, closes.posted);
    EXPECT_TRUE(FTUEManager::getInstance()->isCurrentStep("kFTUE_Intro_Rune"));
    EXPECT_EQ(false, slides.back());
    seconds(0.5);
    EXPECT_EQ(1, closes.closed);
    EXPECT_EQ(nullptr, window->getParent());
    window->release();
    // closes lives on the stack, so it must leave the center before the test returns.
    CCNotificationCenter::sharedNotificationCenter()->removeAllObservers(&closes);
}

TEST_F(TaskWindowTest, TheCalendarCentresTheDayToSignAndMarksTheDays) {
    badges(R"({"notify_register":"1"})");
    const struct {
        const char* data;
        int centred;
        bool enabled;
        std::vector<std::string> marks;  // days 1 to 4
    } cases[] = {
        {R"({"number":"0","reward":"1"})", 0, true, {"New_Task_SignIn_ok_title", "New_Task_SignIn_title", "New_Task_SignIn_title", "New_Task_SignIn_title"}},
        {R"({"number":"3","reward":"0"})", 2, false, {"check", "check", "check", "New_Task_SignIn_title"}},
    };
    // While a sign is open the next day is centred, index 0 with none signed; otherwise the last
    // signed day is, index 2 after three. That makes the offsets 442 and 162.
    for (const auto& c : cases) {
        CGameNewTaskLayer* window = open(0, c.data);
        ASSERT_EQ(22u, window->getDays()->count());
        EXPECT_FLOAT_EQ(offsetFor(c.centred), window->getDayTable()->getContentOffset().x);
        EXPECT_EQ(c.enabled, window->getSignButton()->isEnabled());
        for (unsigned i = 0; i < 4; ++i) EXPECT_EQ(c.marks[i], markOf(day(window, i))) << c.data << " day " << i + 1;
        EXPECT_EQ(c.enabled, day(window, 0)->getBackground()->getChildByTag(CGameSignInTaskList::kTodayTag) != nullptr);
        // Taken down before the next case opens its own window under the same root.
        window->removeFromParentAndCleanup(true);
    }
    EXPECT_EQ(0, badge("notify_register")) << "cleared when nothing is left to sign";
    // The second day's ten-draw shows its caption in place of an amount.
    CGameNewTaskLayer* window = open(0, R"({"number":"0","reward":"1"})");
    CCNode* reward = day(window, 1)->getBackground()->getChildByTag(CGameSignInTaskList::kRewardTag);
    ASSERT_NE(nullptr, reward);
    EXPECT_FLOAT_EQ(115, reward->getPositionY());
}

TEST_F(TaskWindowTest, SigningADaySendsItAndLandsOnTheSignedState) {
    badges(R"({"notify_register":"1"})");
    CGameNewTaskLayer* window = open(0, R"({"number":"3","reward":"1"})");
    EXPECT_EQ(std::string("New_Task_SignIn_title_1"), window->getTitle()->getString());
    // Three days are signed, so this signs day 4 and sends 504; for day 2 the gacha test below
    // expects 502.
    window->onSign(nullptr);
    ASSERT_TRUE(waitUntil([&] { return loadingHidden == 1; }));
    EXPECT_EQ("504", paramOf("signin/doit", "taskId"));
    EXPECT_EQ("Ayla", paramOf("signin/doit", "nickname"));
    ASSERT_EQ(1u, flights.size());
    EXPECT_EQ(400, flights[0].amount);
    land();
    EXPECT_EQ(4, window->getSignedDays());
    EXPECT_EQ(0, window->getSignOpen());
    // The row rests on the day just signed, index 3, and does not move on to the next one.
    EXPECT_FLOAT_EQ(offsetFor(3), window->getDayTable()->getContentOffset().x);
    EXPECT_FALSE(window->getSignButton()->isEnabled());
    EXPECT_EQ(0, badge("notify_register"));
    EXPECT_EQ(0, blocked);
}

TEST_F(TaskWindowTest, TheCountStopsAtTwentyAndAFailedSignStaysOpen) {
    CGameNewTaskLayer* window = open(0, R"({"number":"20","reward":"1"})");
    answer("signin", "doit", "{}", "false");
    window->onSign(nullptr);
    ASSERT_TRUE(waitUntil([&] { return loadingHidden == 1; }));
    EXPECT_TRUE(flights.empty());
    EXPECT_TRUE(window->getSignButton()->isEnabled());
    EXPECT_EQ(1u, errors.size()) << "a failed sign says why";
    // reset() clears the scripted failure, and the peer then needs its tables and the sign-in
    // state again before the second try can succeed.
    peer.reset();
    giveWorldTheTables();
    peer.player(R"({"signIn":{"days":20,"today":false}})");
    window->onSign(nullptr);
    ASSERT_TRUE(waitUntil([&] { return loadingHidden == 2; }));
    land();
    // This sign went through, yet the count stays at 20 instead of going to 21.
    EXPECT_EQ(20, window->getSignedDays());
}

TEST_F(TaskWindowTest, TheSecondDayLeavesThroughTheGachaWithItsTaskId) {
    // The manager is a singleton, so the id is cleared first; the 502 below can then come from
    // this sign alone.
    CGameFriendDataManger::getInstance()->gachaTaskId = 0;
    runStep("kFTUE_Tip_Task_1");
    CGameNewTaskLayer* window = open(0, R"({"number":"1","reward":"1"})");
    window->onSign(nullptr);
    EXPECT_TRUE(window->isGachaPending());
    EXPECT_EQ(502, CGameFriendDataManger::getInstance()->gachaTaskId);
    EXPECT_EQ(0, loadingShown);
    // Leaves time for a request to reach the peer, so that the count of 0 means something.
    frames(30);
    EXPECT_EQ(0, requestsOf("signin/doit"));
    EXPECT_TRUE(tutorialtest::finished("kFTUE_Tip_Task_1")) << "the sign-in's step";
    EXPECT_FALSE(FTUEManager::getInstance()->isRunning());
}

TEST_F(TaskWindowTest, DraggingTheRowTiltsTheSignButtonUpToThirtyDegrees) {
    CGameNewTaskLayer* window = open(0, R"({"number":"2","reward":"1"})");
    const float centred = window->getCentredOffset();
    // The tilt follows the drag at 30 degrees for 70 points, half a day's width: -35 gives -15. A
    // drag of -100 would give about -43 and is held at -30.
    const struct {
        float drag, tilt;
    } cases[] = {{-35, -15}, {-100, -30}, {70, 30}, {0, 0}};
    for (const auto& c : cases) {
        // Set without animation, so the offset applies at once and the tilt can be read on the
        // next line.
        window->getDayTable()->setContentOffset(ccp(centred + c.drag, 0), false);
        EXPECT_FLOAT_EQ(c.tilt, window->getSignButton()->getRotation()) << c.drag;
    }
}

}  // namespace
