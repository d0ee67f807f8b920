// The home scene by kind, its profession bar and bag counters, the swipe between panels, drops on a
// machine, and the job places of a machine that keeps a record.
#include <gtest/gtest.h>

#include "HomeSceneFixture.h"
#include "home/CylinderCamera.h"
#include "home/HeroTableViewCell.h"
#include "home/HomeItemGroupLayer.h"
#include "home/HomeItemRuneLayer.h"
#include "home/HomeItemTrainingLayer.h"
#include "home/HomeLayer.h"
#include "home/HomeMachine.h"
#include "home/HomeTableViewCell.h"
#include "home/MachineRecipe.h"
#include "home/MaterialLayer.h"
#include "home/Recipe.h"
#include "support/TestClock.h"
#include "ui/CGameButton.h"
#include "ui/CGameMsgboxLayer.h"
#include "ui/CGamePVPUnpackChooseButton.h"
#include "ui/CGameStrokeLabel.h"
#include "ui/NewTableView.h"

// Opens home scenes by kind, sends them touches and lets simulated time pass, then compares the
// panel, counters, drum angle and list with the expected state. A drop travels from a list cell
// through createDragNode and dropped into the machine, which takes the dragged node as its own
// child. Places to buy and jobs to speed up are tried on a small machine subclass whose record,
// job list and table must agree after a step. Player and home data live in singletons, so a test
// that needs other values sets them before the action that depends on them.
USING_NS_CC;
USING_NS_CC_EXT;

namespace {

using hometest::HomeSceneTest;

// The cast fails on a null layer as well as on another panel, so both read as false. A class
// derived from T also counts as a match. Each instance is a plain function, which lets the case
// table below hold it as a pointer.
template <typename T>
bool panelIs(HomeScene* screen) {
    return dynamic_cast<T*>(screen->getHomeArea()->getOperateLayer()) != nullptr;
}

// The counters go with the kind and not with the panel class: kinds 0 and 10 both show a
// HomeItemGroupLayer, yet 0 has bag counters and 10 has none.
TEST_F(HomeSceneTest, EachKindShowsItsPanelTitleAndCounters) {
    struct Case {
        int kind;
        bool (*panel)(HomeScene*);  // none: the journey's machine
        const char* title;
        bool counters;
    } cases[] = {
        {0, panelIs<HomeItemGroupLayer>, "home.title.group", true},
        {1, panelIs<HomeItemTrainingLayer>, "home.title.training", true},
        {2, panelIs<HomeItemRuneLayer>, "home.title.rune", true},
        {3, panelIs<MachineRecipeRune>, "home.title.recipe.rune", true},
        {4, nullptr, "home.title.journey", false},
        {10, panelIs<HomeItemGroupLayer>, "home.title.pvp.group", false},
    };
    for (const Case& c : cases) {
        HomeScene* screen = open(c.kind);
        // A null entry means the panel comes from the fixture's journey object, so it is compared
        // by address with the machine made there instead of by type.
        if (c.panel)
            EXPECT_TRUE(c.panel(screen)) << c.kind;
        else
            EXPECT_EQ(journey->made, screen->getHomeArea()->getOperateLayer()) << c.kind;
        EXPECT_STREQ(c.title, screen->getTitleLabel()->getString()) << c.kind;
        EXPECT_EQ(c.counters, screen->getItemCounter() != nullptr) << c.kind;
        EXPECT_EQ(c.counters, screen->getCardCounter() != nullptr) << c.kind;
        EXPECT_EQ(HomeLayer::kPanelTag, screen->getHomeArea()->getOperateLayer()->getTag());
    }
    // The loop ended on kind 10, which has no counters, so a training scene is opened afresh. Its
    // three cards must show up both as three list items and as the 3 of "3/30".
    HomeScene* training = open(1);
    EXPECT_EQ(3u, training->getListPanel()->getItems()->count());
    auto* cards = static_cast<CCLabelTTF*>(training->getCardCounter()->getChildByTag(HomeScene::kCounterLabelTag));
    EXPECT_STREQ("3/30", cards->getString());
    // On the training screen the list holds cards, so the card counter is fully opaque while the
    // item counter is dimmed to 120.
    EXPECT_EQ(255, training->getCardCounter()->getOpacity());
    EXPECT_EQ(120, training->getItemCounter()->getOpacity());
    // The machine panels stand on the drum at angle 0 and carry their border art.
    MachineBase* machine = dynamic_cast<MachineBase*>(training->getHomeArea()->getOperateLayer());
    ASSERT_NE(nullptr, machine->getStartButton());
    EXPECT_NE(nullptr, machine->getInfoBoard());
    EXPECT_FLOAT_EQ(0, training->getHomeArea()->getStaticCamera()->getAngle());
}

// The bar is read through its children: stroke labels give the texts in child order, and the last
// other sprite is taken as the strip. Adding another sprite or label to the bar, or changing their
// order, changes what is compared here.
TEST_F(HomeSceneTest, ProfessionBarShowsTheLevelProgress) {
    HomeScene* screen = open(3);
    CCNode* bar = screen->getChildByTag(HomeScene::kProfessionBarTag);
    ASSERT_NE(nullptr, bar);
    std::vector<std::string> texts;
    CCSprite* strip = nullptr;
    CCObject* child = nullptr;
    CCARRAY_FOREACH(bar->getChildren(), child) {
        if (auto* label = dynamic_cast<CGameStrokeLabel*>(child))
            texts.push_back(label->getString());
        else if (auto* sprite = dynamic_cast<CCSprite*>(child))
            strip = sprite;
    }
    // 150 experience against thresholds 100, 300, 600: level 2, 50 of 200.
    EXPECT_EQ((std::vector<std::string>{"2", "50/200"}), texts);
    ASSERT_NE(nullptr, strip);
    const float room = bar->getContentSize().width - 60;
    // The strip is stretched by scale, so the expected value is the room divided by its own width,
    // times the progress of 50/200 = 0.25. With 400 points of room and a strip 10 wide that would
    // be 400 / 10 * 0.25 = 10.
    EXPECT_FLOAT_EQ(room / strip->getContentSize().width * 0.25f, strip->getScaleX());

    // At the top level the strip fills the room inside the bar, its own width taken out.
    HomeData::getInstance()->setProfession(6, 900);
    // Setting the same kind again makes the scene take up the new experience. The bar is looked up
    // once more because the earlier pointer need not be the node now in the tree; the room is
    // carried over, so the bar must keep its width.
    screen->setType(3);
    bar = screen->getChildByTag(HomeScene::kProfessionBarTag);
    texts.clear();
    CCARRAY_FOREACH(bar->getChildren(), child) {
        if (auto* label = dynamic_cast<CGameStrokeLabel*>(child))
            texts.push_back(label->getString());
        else if (auto* sprite = dynamic_cast<CCSprite*>(child))
            strip = sprite;
    }
    // 900 experience lies beyond the last threshold of 600, so there is no next level to count
    // towards and the last text is the maximum label instead of a fraction.
    EXPECT_EQ("CardUI.Item.LevelMAX", texts.back());
    EXPECT_FLOAT_EQ(room / strip->getContentSize().width, strip->getScaleX());
}

// Follows one swipe through its stages: touch down, recognised as a drag, following the finger,
// released and switching, settled on the next kind.
TEST_F(HomeSceneTest, SwipesStartPastOneHundredPointsAboveTheList) {
    HomeScene* screen = open(1);
    HomeLayer* area = screen->getHomeArea();
    // Below y 300 a touch is the list's.
    swipe(700, 300, 299);
    EXPECT_FALSE(area->isTurning());
    EXPECT_EQ(1, area->getKind());
    touch(kCCTouchPhaseBegan, 600, 400);
    // Exactly 100 points, from 600 to 500, is not yet a swipe; the next move to 499 makes it 101
    // and starts the drag. A comparison that included 100 would fail here.
    touch(kCCTouchPhaseMoved, 500, 400);
    EXPECT_FALSE(area->isDragging());
    touch(kCCTouchPhaseMoved, 499, 400);
    ASSERT_TRUE(area->isDragging());
    // While the drum is being dragged the panel's children take no touches, so a swipe that
    // crosses a button does not press it. They must be enabled again once the turn is over.
    EXPECT_FALSE(area->isChildrenTouchEnabled());
    // The rotation starts from 0 where the swipe was recognised.
    EXPECT_FLOAT_EQ(0, area->getStaticCamera()->getAngle());
    touch(kCCTouchPhaseMoved, 300, 400);
    // The distance counts from 499, where the swipe was recognised, and not from the touch down at
    // 600: 300 - 499 = -199. Counting from 600 would make the drum jump by the first 101 points. A
    // move to the left gives a positive angle.
    const float expected = HomeLayer::dragAngle(area->getMaximumDragAngle(), -199, area->getHomeWidth());
    EXPECT_GT(expected, 0);
    EXPECT_FLOAT_EQ(expected, area->getStaticCamera()->getAngle());
    touch(kCCTouchPhaseEnded, 300, 400);
    EXPECT_TRUE(area->isSwitching());
    // 0.7 seconds is enough for the turn to finish; until then the area reports that it is
    // switching. Afterwards the scene and its area must agree on kind 2, and the old panel must be
    // gone, leaving one child.
    seconds(0.7);
    EXPECT_FALSE(area->isSwitching());
    EXPECT_EQ(2, area->getKind());
    EXPECT_EQ(2, screen->getKind());
    EXPECT_TRUE(panelIs<HomeItemRuneLayer>(screen));
    EXPECT_EQ(1u, area->getChildrenCount());
    EXPECT_TRUE(area->isChildrenTouchEnabled());
}

// The angle has the opposite sign of the distance and stops at the maximum on both sides. Within
// the range it grows with the distance: 256 of 1024 points, a quarter of the width, gives half the
// maximum.
TEST_F(HomeSceneTest, DragAnglesAreClampedToTheMaximum) {
    const float maximum = HomeLayer::maximumDragAngle(1024);
    EXPECT_GT(maximum, 0);
    EXPECT_LT(maximum, 5);
    EXPECT_FLOAT_EQ(maximum, HomeLayer::dragAngle(maximum, -5000, 1024));
    EXPECT_FLOAT_EQ(-maximum, HomeLayer::dragAngle(maximum, 5000, 1024));
    EXPECT_FLOAT_EQ(maximum * 0.5f, HomeLayer::dragAngle(maximum, -256, 1024));
}

// The ring is open at both ends, and without a profession kind 3 drops out of it, which leaves no
// neighbour to the right of 2 or to the left of 4.
TEST_F(HomeSceneTest, SwipesPastTheEndsOfTheRingSnapBack) {
    struct Case {
        int kind;
        float from, to;
        int professionType;
    } cases[] = {
        {0, 300, 700, 6},  // right of the group panel
        {4, 700, 300, 6},  // left of the journey panel
        {2, 700, 300, 0},  // no profession: no recipe machine after the runes
        {4, 300, 700, 0},  // nor before the journey
    };
    for (const Case& c : cases) {
        // The profession is set before the scene is opened, so the scene already has it when it is
        // built and when the swipe looks for a neighbour.
        HomeData::getInstance()->setProfession(c.professionType, 0);
        HomeScene* screen = open(c.kind);
        HomeLayer* area = screen->getHomeArea();
        CCNode* panel = area->getOperateLayer();
        swipe(c.from, c.to, 400);
        EXPECT_FALSE(area->isTurning()) << c.kind;
        EXPECT_EQ(c.kind, area->getKind()) << c.kind;
        // The same panel object must still be there; a rebuilt panel of the same kind would fail.
        // No time is allowed to pass after the swipe, so the angle must be back at 0 as soon as
        // the touch ends.
        EXPECT_EQ(panel, area->getOperateLayer()) << c.kind;
        EXPECT_FLOAT_EQ(0, area->getStaticCamera()->getAngle()) << c.kind;
        EXPECT_TRUE(area->isChildrenTouchEnabled()) << c.kind;
    }
}

// Turning from 3 to 4 takes the counters out of the scene and turning back makes them again, so
// code that keeps a counter pointer across a turn must expect null.
TEST_F(HomeSceneTest, BagCountersLeaveOnTheJourneyAndComeBack) {
    HomeScene* screen = open(3);
    swipe(700, 300, 400);
    seconds(0.7);
    EXPECT_EQ(4, screen->getKind());
    EXPECT_EQ(nullptr, screen->getItemCounter());
    swipe(300, 700, 400);
    seconds(0.7);
    EXPECT_EQ(3, screen->getKind());
    EXPECT_NE(nullptr, screen->getItemCounter());
    EXPECT_NE(nullptr, screen->getCardCounter());
}

// Two separate reasons stop the turn. The first scene is held by the player's level 1; the second
// is opened at level 5, so there it is kind 10 itself that refuses.
TEST_F(HomeSceneTest, LowPlayersAndThePvpGroupNeverTurn) {
    setLevel(1);
    HomeScene* low = open(1);
    swipe(700, 300, 400);
    EXPECT_FALSE(low->getHomeArea()->isTurning());
    EXPECT_EQ(1, low->getKind());
    setLevel(5);
    HomeScene* pvp = open(10);
    swipe(700, 300, 400);
    EXPECT_FALSE(pvp->getHomeArea()->isTurning());
    EXPECT_EQ(10, pvp->getKind());
}

// Drops from the list onto the training machine.
class MachineDropTest : public HomeSceneTest {
protected:
    // The machine pointer is checked here because the drops use it without looking again. A second
    // passes before the first drop, so that whatever the scene starts on opening has time to end.
    void SetUp() override {
        HomeSceneTest::SetUp();
        screen = open(1);
        list = screen->getListPanel();
        table = list->getTable();
        machine = dynamic_cast<MachineBase*>(screen->getHomeArea()->getOperateLayer());
        ASSERT_NE(nullptr, machine);
        seconds(1);
    }
    // Does what the start of a drag does, without touches: the list makes the drag node from the
    // cell and the scene holds it at a high z order, above its panels. Returns null when the table
    // has no cell at the index.
    CCNode* dragFrom(unsigned index) {
        CCTableViewCell* cell = table->cellAtIndex(index);
        if (!cell) return nullptr;
        CCNode* node = list->createDragNode(cell);
        screen->addChild(node, 10001);
        return node;
    }
    HomeScene* screen = nullptr;
    MaterialLayer* list = nullptr;
    NewTableView* table = nullptr;
    MachineBase* machine = nullptr;
};

// The border between list and machine is y 250, which already belongs to the machine: 249 is
// refused and leaves the three items alone, 250 is accepted.
TEST_F(MachineDropTest, DropsOnTheListAreRefusedAndAboveItTheMachineTakesTheCard) {
    ASSERT_EQ(3u, list->getItems()->count());
    CCNode* first = dragFrom(0);
    ASSERT_NE(nullptr, first);
    // The item is fetched before the drop, while the node is still a fresh drag node, and serves
    // afterwards to show that this very item left the list and not merely some item.
    HomeCardDelegate* item = HomeOperateLayer::itemOfNode(first);
    EXPECT_FALSE(list->dropped(table, first, ccp(500, 249)));
    EXPECT_EQ(3u, list->getItems()->count());
    EXPECT_TRUE(list->dropped(table, first, ccp(500, 250)));
    EXPECT_TRUE(machine->isBusy());
    EXPECT_EQ(2u, list->getItems()->count());
    EXPECT_FALSE(list->getItems()->containsObject(item));
    // The item leaves the list at once, but the machine stays busy while the card moves in. The
    // held card, the details panel and the selected start button are therefore checked after half
    // a second.
    seconds(0.5);
    EXPECT_FALSE(machine->isBusy());
    EXPECT_EQ(first, machine->getHeldCard());
    EXPECT_EQ(machine, first->getParent());
    EXPECT_NE(nullptr, machine->getDetailsPanel());
    EXPECT_NE(nullptr, machine->getStartButton()->getChildByTag(MachineBase::kStartSelectedTag));

    // The list now offers the card's gems, and another hero card is refused while one is loaded.
    EXPECT_EQ(2, list->getItemType());
    HeroTableViewCell* other =
        HeroTableViewCell::create(HomeData::getInstance()->findCard(2), 0, CCSize(150, 250), true, true);
    screen->addChild(other, 10001);
    // The table is asked for again instead of using the one stored in SetUp, since the list has
    // been refilled with another item type. The point is well above the list, so the refusal comes
    // from the loaded card and not from the height.
    EXPECT_FALSE(list->dropped(list->getTable(), other, ccp(520, 400)));
    EXPECT_EQ(first, machine->getHeldCard());
}

TEST_F(MachineDropTest, ARefusedStartLeavesTheCardInTheMachineForAnotherTry) {
    // The card's level 7 is above the player's 5: the start checks refuse it.
    CCNode* first = dragFrom(1);
    ASSERT_TRUE(list->dropped(table, first, ccp(500, 400)));
    seconds(0.5);
    // Called directly, without a sender. After the refusal the machine must not be busy and the
    // start button must still be marked as selected, otherwise the player could not try again.
    machine->onStartClicked(nullptr);
    EXPECT_FALSE(machine->isBusy());
    EXPECT_EQ(first, machine->getHeldCard());
    EXPECT_NE(nullptr, machine->getStartButton()->getChildByTag(MachineBase::kStartSelectedTag));
}

// A machine that keeps a record of two bought places and a job table of four.
class RecordedMachine : public MachineBase {
public:
    // The machine is autoreleased, so it has to be added to a parent before the pool is next
    // drained, as SetUp does.
    static RecordedMachine* create(HomeMachine* record) {
        auto* machine = new RecordedMachine();
        machine->initWithMachine(record, 5);
        machine->autorelease();
        return machine;
    }
    // Fills the list in display order: running jobs, one free place, then locked places up to
    // four. For one job in two places that gives job, Empty, Lock, Lock. The single "Empty" fits a
    // record with exactly one free place.
    bool initWithMachine(HomeMachine* record, int type) override {
        if (!MachineBase::initWithMachine(record, type)) return false;
        m_jobList = CCArray::create();
        // CCArray::create returns an autoreleased array, and this one has to live as long as the
        // member points to it.
        m_jobList->retain();
        CCObject* job = nullptr;
        CCARRAY_FOREACH(record->getItems(), job) m_jobList->addObject(job);
        m_jobList->addObject(CCString::create("Empty"));
        while (m_jobList->count() < 4) m_jobList->addObject(CCString::create("Lock"));
        m_jobTable = NewTableView::create(this, CCSize(340, 360), nullptr);
        m_jobTable->setVerticalFillOrder(kCCTableViewFillTopDown);
        addChild(m_jobTable);
        // Loading comes last because the table asks this machine for its cells, and these are
        // drawn from the job list filled above.
        m_jobTable->reloadData();
        return true;
    }
    void showFullHint() override { ++fullHints; }
    // A point means that the hint was tapped and leads on to the purchase with the flag false;
    // null closes the hint without any further step.
    void hideFullHint(const CCPoint* point) override {
        if (point) onBuySlotTapped(false, *point);
    }
    CCPoint getDropPoint() override { return ccp(100, 400); }
    void showEmptyState() override { state = "empty"; }
    void showWorkingState() override { state = "working"; }
    void showFullState() override { state = "full"; }
    std::string getTitle() override { return {}; }
    // The job is noted before clearJob empties its place. The vector does not retain what it
    // holds, so afterwards it serves for counting and not for reading the jobs.
    void finishJob(CCObject*, CCObject* job) override {
        finished.push_back(job);
        clearJob();
    }
    int fullHints = 0;
    std::string state;
    std::vector<CCObject*> finished;
};

class RecordedMachineTest : public HomeSceneTest {
protected:
    void SetUp() override {
        HomeSceneTest::SetUp();
        // The clock counts in milliseconds and s_now in seconds, hence the factor. It is installed
        // before the job gets its remaining time, so that time is measured against a clock that
        // stands still.
        testsupport::installClock([] { return s_now * 1000.0; });
        record = new HomeMachine(5, 2);
        auto* job = new Recipe(9, 101);
        job->autorelease();
        job->setRemainingTime(600);
        // The array retains the job, which balances the autorelease above. The job must be in the
        // record before the machine is created, because the machine copies the record's jobs into
        // its list once, during init.
        record->getItems()->addObject(job);
        machine = RecordedMachine::create(record);
        root->addChild(machine);
        frames(1);
        // Cash of 1000 and a limit of four places let a purchase through by default; the tests for
        // a refusal lower one of the two.
        player->setCash(1000);
        CGameVIPData row;
        row.setProduceSlotLimit(4);
        player->getVipData().setLevelRow(row);
    }
    // The record came from new and is still owned by the fixture, so it is released here. The
    // clock goes back before the base class tears down the rest.
    void TearDown() override {
        record->release();
        testsupport::uninstallClock();
        HomeSceneTest::TearDown();
    }
    HomeTableViewCell* jobCell(unsigned index) {
        return dynamic_cast<HomeTableViewCell*>(machine->getJobTable()->cellAtIndex(index));
    }
    // Turns the list into text that can be compared at once: marker strings stand for themselves,
    // and an entry that is not a CCString reads as "job".
    std::vector<std::string> places() {
        std::vector<std::string> out;
        CCObject* entry = nullptr;
        CCARRAY_FOREACH(machine->getJobList(), entry) {
            auto* text = dynamic_cast<CCString*>(entry);
            out.push_back(text ? text->m_sString : "job");
        }
        return out;
    }
    // Static, so that the clock's lambda can read it without a capture.
    static inline long s_now = 10000;
    HomeMachine* record = nullptr;
    RecordedMachine* machine = nullptr;
};

TEST_F(RecordedMachineTest, TheFirstLockedPlaceOffersItselfAndABoughtPlaceMovesTheOffer) {
    EXPECT_EQ("working", machine->state);
    EXPECT_EQ((std::vector<std::string>{"job", "Empty", "Lock", "Lock"}), places());
    ASSERT_NE(nullptr, jobCell(2));
    EXPECT_NE(nullptr, jobCell(2)->getChildByTag(HomeTableViewCell::kBackgroundTag));
    EXPECT_EQ(HomeTableViewCell::kLocked, jobCell(3)->getState());
    EXPECT_EQ(nullptr, jobCell(3)->getChildByTag(HomeTableViewCell::kBackgroundTag));

    // From a hint at exactly y 250: cash and limit are checked, but no box.
    machine->onBuySlotTapped(false, ccp(400, 250));
    EXPECT_EQ(nullptr, machine->getOpenMessageBox());
    machine->onBuySlotButton(nullptr);
    ASSERT_NE(nullptr, machine->getOpenMessageBox());
    EXPECT_FALSE(machine->canTouch());
    // Confirming closes the box and sends the request, but nothing is bought yet: the place and
    // the payment follow with the response.
    machine->onBuySlotConfirm(nullptr);
    EXPECT_EQ(nullptr, machine->getOpenMessageBox());
    EXPECT_EQ("20006", lastAction());
    EXPECT_EQ("5", lastParam("type"));

    // Success raises the record from two places to three, turns the first "Lock" into "Empty" and
    // takes 150 from 1000, which leaves 850. The offer's background then moves on to the next
    // locked cell.
    machine->onBuySlotResponse(parse(R"({"optcode":"true","data":{}})"));
    EXPECT_EQ(3, record->getSlotCount());
    EXPECT_EQ((std::vector<std::string>{"job", "Empty", "Empty", "Lock"}), places());
    EXPECT_EQ(850, player->getCash());  // "machine_3" is 150
    EXPECT_EQ(HomeTableViewCell::kFree, jobCell(2)->getState());
    EXPECT_NE(nullptr, jobCell(3)->getChildByTag(HomeTableViewCell::kBackgroundTag));
}

// Each refusal is isolated. 100 cash is below the price of 150; then the cash is restored and the
// limit set to 2, which the record's two places already reach.
TEST_F(RecordedMachineTest, WithoutCashOrOverTheLimitThePurchaseStopsAtItsTip) {
    player->setCash(100);
    machine->onBuySlotButton(nullptr);
    EXPECT_EQ(nullptr, machine->getOpenMessageBox());
    EXPECT_TRUE(services->saw("showVipTip:15"));
    player->setCash(1000);
    CGameVIPData row;
    row.setProduceSlotLimit(2);
    player->getVipData().setLevelRow(row);
    machine->onBuySlotButton(nullptr);
    EXPECT_EQ(nullptr, machine->getOpenMessageBox());
    EXPECT_TRUE(services->saw("showVipTip:20"));
}

TEST_F(RecordedMachineTest, ARefusedPurchaseChangesNothing) {
    machine->onBuySlotResponse(parse(R"({"optcode":"false","errcode":"3"})"));
    EXPECT_TRUE(services->saw("showErrorCode:3"));
    EXPECT_EQ(2, record->getSlotCount());
    EXPECT_EQ(1000, player->getCash());
}

// Cancelling leaves the job running. Ticking the check box stores the setting when the box is
// confirmed, so later speed-ups need no question.
TEST_F(RecordedMachineTest, TheSpeedUpBoxAsksUntilItsCheckBoxIsTicked) {
    CCNode* button = jobCell(0)->getActionButton();
    ASSERT_NE(nullptr, button);
    machine->onSpeedUpTapped(button);
    ASSERT_NE(nullptr, machine->getSpeedUpBox());
    EXPECT_EQ(0, machine->getTappedIndex());
    machine->cancelSpeedUp(nullptr);
    EXPECT_EQ(nullptr, machine->getSpeedUpBox());
    EXPECT_TRUE(machine->finished.empty());

    machine->onSpeedUpTapped(button);
    ASSERT_NE(nullptr, machine->getCheckButton());
    machine->getCheckButton()->toggleSelected();
    machine->confirmSpeedUp(nullptr);
    EXPECT_EQ(1u, machine->finished.size());
    EXPECT_TRUE(CGamePlayerInfoManager::getInstance()->getSpeedUpHint());
    // The finished job's place becomes free again and stays a bought one; with no job left the
    // machine falls back to its empty state.
    EXPECT_EQ((std::vector<std::string>{"Empty", "Empty", "Lock", "Lock"}), places());
    EXPECT_EQ("empty", machine->state);
}

TEST_F(RecordedMachineTest, WithTheSettingOnASpeedUpFinishesWithoutAsking) {
    // With the setting already stored, one tap goes straight to finishJob and no box is made.
    CGamePlayerInfoManager::getInstance()->setSpeedUpHint(true);
    machine->onSpeedUpTapped(jobCell(0)->getActionButton());
    EXPECT_EQ(nullptr, machine->getSpeedUpBox());
    EXPECT_EQ(1u, machine->finished.size());
}

TEST_F(RecordedMachineTest, AddingAJobTakesTheFirstFreePlaceAndAFullListTakesNone) {
    auto* job = new Recipe(10, 101);
    job->autorelease();
    job->setRemainingTime(60);
    // The job replaces the "Empty" entry and goes into the record too, so both stay in step. The
    // state is "full" although two locked places remain, because those cannot take a job.
    machine->addJob(job);
    EXPECT_EQ((std::vector<std::string>{"job", "job", "Lock", "Lock"}), places());
    EXPECT_EQ(2u, record->getItems()->count());
    EXPECT_EQ("full", machine->state);
    // Four running jobs: no place, but the machine still resets.
    for (unsigned i = 2; i < 4; ++i) {
        auto* more = new Recipe(20 + int(i), 101);
        more->autorelease();
        // The locked markers are overwritten in the list alone, so no marker is left for addJob to
        // find. The record keeps its two jobs, which shows that the refused one was not stored
        // there either.
        machine->getJobList()->replaceObjectAtIndex(i, more);
    }
    auto* extra = new Recipe(30, 101);
    extra->autorelease();
    machine->addJob(extra);
    EXPECT_FALSE(machine->getJobList()->containsObject(extra));
    EXPECT_EQ(2u, record->getItems()->count());
    EXPECT_FALSE(machine->isBusy());
}

}  // namespace
