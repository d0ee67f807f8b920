// The mop-up results box on the hub: its rows by sweep, the frame opening, the rows sliding in on
// their timetable with the touch block around them, and the level-up after the last row.
#include <climits>
#include <string>

#include "HubFixture.h"
#include "map/CGameDropItemsCell.h"
#include "map/screens/CGameMopUpLayer.h"
#include "map/ShowRewardView.h"
#include "economy/CGameLevelUpLayer.h"
#include "player/CGamePlayerInfoManager.h"
#include "ui/CGameNormalButton.h"

using namespace cocos2d;

namespace {

// A sweep record with that many potions among its free items.
std::string sweepJson(int coins, int dust, int exp, int potions) {
    std::string items;
    // A negative count skips the loop just as 0 does; the two part only where the free items are
    // written below.
    for (int i = 0; i < potions; ++i)
        items += std::string(i ? "," : "") + R"({"typeid":"3","id":"0","itemid":"1"})";
    std::string json = R"({"coins":")" + std::to_string(coins) + R"(","dust":")" + std::to_string(dust) +
                       R"(","exp":")" + std::to_string(exp) + "\"";
    // With 0 potions the record still carries FreeItems with two empty lists, while -1 leaves the
    // key out altogether, so both forms of a sweep without items can be made.
    if (potions >= 0) json += R"(,"FreeItems":{"cards":[],"items":[)" + items + "]}";
    return json + "}";
}

// The hub owns the box as a child and the fixture keeps only a plain pointer. A test that closes
// its box must not leave the pointer to outlive it, because TearDown looks at it again.
class MopUpBoxTest : public maptest::HubTest {
protected:
    void SetUp() override {
        HubTest::SetUp();
        hub = enterHub();
    }
    void TearDown() override {
        // A box still on the hub is closed the way the player would do it, before the base fixture
        // takes the hub down.
        if (box && box->getParent()) box->onOk();
        HubTest::TearDown();
    }
    CGameMopUpLayer* open(const std::string& sweeps) {
        // The records come in already joined by commas. Wrapping them in a data array lets the
        // parser return the list that the box is created from.
        auto* list = dynamic_cast<CCArray*>(parse(R"({"data":[)" + sweeps + "]}")->objectForKey("data"));
        box = CGameMopUpLayer::createWithResult(list, 1, true, -140);
        hub->addChild(box, 1);
        return box;
    }
    // From the box's creation to the list's first frame: the flash and the unfolding frame.
    void untilListShows() { seconds(CGameMopUpLayer::kFlashTime + CGameMopUpLayer::kFlashFadeTime +
                                   CGameMopUpLayer::kUnfoldTime + 0.05); }
    CCNode* cell(int i) { return static_cast<CCNode*>(box->getList()->getAllCells()->objectAtIndex(unsigned(i))); }
    unsigned shown() { return box->getList()->getShownCells()->count(); }

    MapScene* hub = nullptr;
    CGameMopUpLayer* box = nullptr;
};

TEST_F(MopUpBoxTest, RowsByTheirSweep) {
    // The three sweeps differ on purpose: coins and dust with five cards, dust alone with six, and
    // neither currency with no free items at all.
    open(sweepJson(5, 9, 3, 5) + "," + sweepJson(0, 9, 3, 6) + "," + sweepJson(0, 0, 3, -1));
    ASSERT_EQ(3u, box->numberOfCellsInTableView(nullptr));
    EXPECT_FLOAT_EQ(250, box->cellSizeForIndex(nullptr, 0).height);  // five cards: one line
    EXPECT_FLOAT_EQ(400, box->cellSizeForIndex(nullptr, 1).height);  // six: two lines

    auto* coins = static_cast<CGameDropItemsCell*>(box->tableCellAtIndex(nullptr, 0));
    auto* icon = dynamic_cast<CCSprite*>(coins->getChildByTag(CGameDropItemsCell::kCurrencyIcon));
    ASSERT_NE(nullptr, icon);  // coins and dust: only the coins
    // The texture cache returns the same texture for the same path, so comparing pointers tells
    // which picture the icon shows.
    EXPECT_EQ(CCTextureCache::sharedTextureCache()->addImage("Map/m_icon_coin.png"), icon->getTexture());
    // Cards are tagged upwards from kFirstCard, so offset 4 is the fifth and last card of this
    // row.
    EXPECT_NE(nullptr, coins->getChildByTag(CGameDropItemsCell::kFirstCard + 4));

    auto* dust = static_cast<CGameDropItemsCell*>(box->tableCellAtIndex(nullptr, 1));
    icon = dynamic_cast<CCSprite*>(dust->getChildByTag(CGameDropItemsCell::kCurrencyIcon));
    ASSERT_NE(nullptr, icon);
    EXPECT_EQ(CCTextureCache::sharedTextureCache()->addImage("Map/m_icon_dust.png"), icon->getTexture());
    CCNode* sixth = dust->getChildByTag(CGameDropItemsCell::kFirstCard + 5);
    ASSERT_NE(nullptr, sixth);
    // Heights count from the bottom of the 400-high row, so the card that starts the second line
    // sits at 400 - 170 - 160 = 70.
    EXPECT_EQ(ccp(220, 400 - 170 - 160), sixth->getPosition());  // the second line of cards

    auto* empty = static_cast<CGameDropItemsCell*>(box->tableCellAtIndex(nullptr, 2));
    EXPECT_NE(nullptr, empty->getChildByTag(CGameDropItemsCell::kEmpty));
    EXPECT_EQ(nullptr, empty->getChildByTag(CGameDropItemsCell::kCurrency));  // neither coins nor dust
    EXPECT_NE(nullptr, empty->getChildByTag(CGameDropItemsCell::kExp));
}

TEST_F(MopUpBoxTest, CreditsNearTheLimitHoldTheBalances) {
    CGamePlayerInfoManager* player = CGamePlayerInfoManager::getInstance();
    player->setCoins(INT_MAX - 10);
    player->setDust(INT_MAX - 10);
    // The first sweep alone would carry both balances far past INT_MAX, where a plain int sum
    // overflows. The second adds 5 to a balance already at the limit, which must stay there.
    open(sweepJson(2147483647, 2147483647, 0, 0) + "," + sweepJson(5, 5, 0, 0));
    EXPECT_EQ(INT_MAX, player->getCoins());
    EXPECT_EQ(INT_MAX, player->getDust());
}

TEST_F(MopUpBoxTest, FrameOpensThenRowsSlideInOnTheirTimetable) {
    // The rows are 250, 400 and 250 high. Counted from the list's first frame, they arrive at
    // about 1, 2.5 and 4 s, and the checks fall just before or after these moments: 0.95, 1.15,
    // 1.75, 2.65, 3.25, 4.15 and 4.75 s.
    open(sweepJson(10, 0, 0, 0) + "," + sweepJson(10, 0, 0, 6) + "," + sweepJson(10, 0, 0, 0));
    EXPECT_FALSE(box->getOkButton()->isVisible());
    EXPECT_FALSE(box->getList()->isVisible());
    untilListShows();
    EXPECT_TRUE(box->getOkButton()->isVisible());
    EXPECT_TRUE(box->getContinueButton()->isVisible());
    EXPECT_TRUE(box->getList()->isVisible());
    EXPECT_TRUE(box->isBlockingTouches());
    EXPECT_TRUE(manager->isShowing(CGameSceneManager::kBlocker));

    // Each row takes 1 s to arrive; they start 1.5 s apart.
    seconds(0.9);
    EXPECT_EQ(0u, shown());
    seconds(0.2);
    EXPECT_EQ(1u, shown());
    seconds(0.6);  // the first row rose by the height of the 400-high second one
    EXPECT_FLOAT_EQ(ShowRewardView::kRowY + 400, cell(0)->getPositionY());
    seconds(0.9);
    EXPECT_EQ(2u, shown());
    seconds(0.6);
    // The rises add up: the first row has now made room for the second (400) and the third (250),
    // the second row only for the third.
    EXPECT_FLOAT_EQ(ShowRewardView::kRowY + 400 + 250, cell(0)->getPositionY());
    EXPECT_FLOAT_EQ(ShowRewardView::kRowY + 250, cell(1)->getPositionY());
    EXPECT_TRUE(box->isBlockingTouches());
    seconds(0.9);
    EXPECT_EQ(3u, shown());
    EXPECT_FALSE(box->isBlockingTouches());  // the last row ends the block
    EXPECT_FALSE(manager->isShowing(CGameSceneManager::kBlocker));
    seconds(0.6);
    EXPECT_FLOAT_EQ(ShowRewardView::kRowY, cell(2)->getPositionY());  // the last does not rise
}

TEST_F(MopUpBoxTest, ASingleRowRisesOnlyWhenShort) {
    // With no row to follow, a 250-high row still moves up by its own height, while the 400-high
    // row of six potions stays where it arrived.
    struct Case {
        int potions;
        float y;
    } cases[] = {{0, ShowRewardView::kRowY + 250}, {6, ShowRewardView::kRowY}};
    for (const Case& c : cases) {
        open(sweepJson(1, 0, 0, c.potions));
        untilListShows();
        // Together with the 0.05 s already gone this is 1.75 s, past the arrival at 1 s and past
        // the rise.
        seconds(1.7);
        EXPECT_EQ(1u, shown());
        EXPECT_FLOAT_EQ(c.y, cell(0)->getPositionY()) << c.potions;
        box->onOk();
        // The pointer is cleared before the frame runs, since the closed box may be freed by then.
        box = nullptr;
        frames(1);
    }
}

TEST_F(MopUpBoxTest, ALevelRaisedByTheSweepsShowsOneLevelUpAfterTheRows) {
    setLevel(2);
    const int before = player->getLevel();
    // The second sweep brings no experience, but its row puts off the end of the list to 2.5 s.
    // The checks at 2.45 and 2.75 s therefore show that the level-up waits for the last row, not
    // the first.
    open(sweepJson(0, 0, 700, 0) + "," + sweepJson(0, 0, 0, 0));
    EXPECT_EQ(5, player->getLevel());  // credited at once
    untilListShows();
    seconds(2.4);
    EXPECT_FALSE(manager->isShowing(CGameSceneManager::kLevelUp));
    seconds(0.3);
    EXPECT_TRUE(manager->isShowing(CGameSceneManager::kLevelUp));
    // The single layer spans the whole climb from 2 to 5: it begins at level 3 and carries 5 as
    // its last level.
    EXPECT_EQ(before + 1, manager->getLevelUpLayer()->getLevel());
    EXPECT_EQ(5, manager->getLevelUpLayer()->getLastLevel());
}

TEST_F(MopUpBoxTest, ContinueAsksAgainAndOkOnlyCloses) {
    // The callback needs a CCObject as its target. This one lives on the stack and only counts the
    // calls.
    struct Owner : CCObject {
        int calls = 0;
        void onClosed(CCObject*) { ++calls; }
    } owner;
    open(sweepJson(1, 0, 0, 0));
    box->setCloseCallback(&owner, callfuncO_selector(Owner::onClosed));
    box->onOk();
    EXPECT_EQ(0, owner.calls);
    EXPECT_EQ(nullptr, box->getParent());
    open(sweepJson(1, 0, 0, 0));
    box->setCloseCallback(&owner, callfuncO_selector(Owner::onClosed));
    box->onContinue();
    EXPECT_EQ(1, owner.calls);
    // Clearing the pointer makes TearDown skip this box.
    box = nullptr;
}

}  // namespace
