// The result screen's reward table and card packs, its cells and hint items, and the exits
// that like or save a battle record.
#include "ResultScreenFixture.h"
#include "battle/view/result/ResultSprite.h"
#include "home/model/HomeCardDelegate.h"
#include "net/CGameSceneHttpManager.h"
#include "session/CGameSceneManager.h"
#include "ui/CGameFloatNoticeLayer.h"
#include "ui/CGameNormalButton.h"
#include "support/recording/Hub.h"
#include "support/recording/Substitute.h"
#include "ui/NewTableView.h"

using namespace cocos2d;
using resulttest::ResultScreenTest;

namespace {
using L = BattleResultLayer;

// Every value goes in as a CCString, so numbers are passed as text, "120" for 120. The dictionary
// is autoreleased and lives until the current pool drains unless something retains it.
CCDictionary* entry(std::initializer_list<std::pair<const char*, const char*>> members) {
    CCDictionary* d = CCDictionary::create();
    for (const auto& [k, v] : members) d->setObject(CCString::create(v), k);
    return d;
}

// Reply data with n material rewards, item ids 501, 502, ...
CCDictionary* rewardData(int n) {
    CCArray* items = CCArray::create();
    for (int i = 0; i < n; ++i) {
        // The named string keeps the characters behind c_str() alive until entry has copied them
        // into its own CCString.
        std::string id = std::to_string(501 + i);
        items->addObject(entry({{"typeid", "4"}, {"id", "0"}, {"itemid", id.c_str()}}));
    }
    // The item list sits one level down, under FreeItems, while coins and exp stay at the top of
    // the data.
    CCDictionary* freeItems = CCDictionary::create();
    freeItems->setObject(items, "items");
    CCDictionary* data = entry({{"coins", "120"}, {"exp", "30"}});
    data->setObject(freeItems, "FreeItems");
    return data;
}

// Cells and rewards are numbered differently: two cells stand before the chests, so reward i is in
// cell i + 2. chest() takes the cell's index, rewardId() the reward's.
class ResultRewardsTest : public ResultScreenTest {
protected:
    // A won dungeon battle whose reply brought n rewards.
    void rewards(int n) {
        // The rows are on screen before the reply arrives; the reply is what fills the cells and
        // the reward list the tests then read.
        screen(1, 2)->show();
        reply(true, 0, rewardData(n));
    }
    // Gives null when the cell at that index is not a chest, as for the information cells in front
    // or the no-drop cell.
    ResultChestSprite* chest(unsigned index) {
        return dynamic_cast<ResultChestSprite*>(layer->cells->objectAtIndex(index));
    }
    int rewardId(unsigned i) {
        return static_cast<HomeCardDelegate*>(layer->rewardItems->objectAtIndex(i))->getStaticId();
    }
    NewTableView* table() { return dynamic_cast<NewTableView*>(panel(L::kTable)); }
};

// The cell count is two plus the rewards, except that no rewards still makes three because the
// no-drop cell takes the chests' place. Up to five rewards (seven cells) fit without scrolling and
// the sixth turns it on. The x is a share of 1024, so -0.4 stands for -409.6 and -0.5 for -512.
TEST_F(ResultRewardsTest, CellsAndTablePlaceByNumberOfRewards) {
    const struct {
        int rewards;
        unsigned cells;
        float x;  // in units of the window's width
        bool scrolls;
    } cases[] = {{0, 3, -0.4f, false}, {1, 3, -0.4f, false}, {5, 7, -0.5f, false}, {6, 8, -0.5f, true}};
    for (const auto& c : cases) {
        rewards(c.rewards);
        ASSERT_TRUE(layer->cells);
        EXPECT_EQ(c.cells, layer->cells->count()) << c.rewards;
        EXPECT_EQ(c.rewards, layer->rewardCount);
        auto* info = dynamic_cast<ResultInfoSprite*>(layer->cells->objectAtIndex(1));
        ASSERT_TRUE(info);
        // Tag 5 holds the coins and tag 7 the experience, with the values rewardData put at the
        // top of the reply.
        EXPECT_STREQ("120", static_cast<CCLabelTTF*>(info->getChildByTag(5))->getString());
        EXPECT_STREQ("30", static_cast<CCLabelTTF*>(info->getChildByTag(7))->getString());
        if (c.rewards == 0) {
            auto* none = dynamic_cast<ResultInfoSprite*>(layer->cells->objectAtIndex(2));
            ASSERT_TRUE(none);
            EXPECT_EQ(ResultInfoSprite::kNoDrop, none->getKind());
        }
        ASSERT_TRUE(table());
        EXPECT_FLOAT_EQ(c.x * 1024, table()->getPositionX()) << c.rewards;
        EXPECT_EQ(c.scrolls, table()->scrollEnabled) << c.rewards;
        // A chest to open first brings the open-all button, no chest the way out.
        EXPECT_EQ(c.rewards > 0, bottom(L::kOpenAllButton) != nullptr);
        EXPECT_EQ(c.rewards == 0, bottom(L::kQuitButton) != nullptr);
        // The next pass builds a new screen, so the old one leaves the scene first and the pointer
        // is cleared with it.
        layer->removeFromParentAndCleanup(true);
        layer = nullptr;
    }
}

// With two rewards the order 501, 502 must come out as 502, 501. Five rounds are there to expose
// an order left to chance: a fair coin would pass all of them once in 32 runs.
TEST_F(ResultRewardsTest, OneRewardStaysAndTwoAlwaysSwap) {
    for (int round = 0; round < 5; ++round) {
        rewards(1);
        EXPECT_EQ(501, rewardId(0));
        layer->removeFromParentAndCleanup(true);
        rewards(2);
        EXPECT_EQ(502, rewardId(0));
        EXPECT_EQ(501, rewardId(1));
        // Widgets and items are matched by index, so lists of unequal length would put a wrong
        // picture, or none, in a chest.
        EXPECT_EQ(layer->rewardWidgets->count(), layer->rewardItems->count());
        layer->removeFromParentAndCleanup(true);
        layer = nullptr;
    }
}

TEST_F(ResultRewardsTest, ChestsOpenOnlyWhenReadyAndTheLastOneOpensAll) {
    rewards(2);
    // The test calls the touch handler itself, so it first gives the cells the indexes by which
    // the handler finds their rewards.
    chest(2)->setIdx(2);
    chest(3)->setIdx(3);
    layer->tableCellTouched(table(), chest(2));
    EXPECT_FALSE(chest(2)->isOpened());  // before the reveal has finished
    // Jumps to the end of the reveal, which makes the table touchable and lets the same touch that
    // was ignored above open the chest.
    layer->finishReveal();
    EXPECT_TRUE(table()->isTouchEnabled());
    layer->tableCellTouched(table(), chest(2));
    ASSERT_TRUE(chest(2)->isOpened());
    // Cell 2 must hold reward 0, both its item and its widget, which confirms the offset of two.
    EXPECT_EQ(layer->rewardItems->objectAtIndex(0), chest(2)->getItem());
    EXPECT_EQ(layer->rewardWidgets->objectAtIndex(0), chest(2)->getChildByTag(ResultChestSprite::kWidget));
    layer->tableCellTouched(table(), chest(3));
    EXPECT_TRUE(chest(3)->isOpened());
    EXPECT_EQ(nullptr, bottom(L::kOpenAllButton));  // the last chest ran the open-all
    EXPECT_EQ(nullptr, bottom(L::kQuitButton));
    // The wait is 0.95 s in total: at 0.9 s the quit button must still be missing, and at 1.0 s it
    // must be there.
    seconds(0.9);  // 2 x 0.1 + 0.75 s
    EXPECT_EQ(nullptr, bottom(L::kQuitButton));
    seconds(0.1);
    ASSERT_TRUE(bottom(L::kQuitButton));
    EXPECT_TRUE(bottom(L::kQuitButton)->isVisible());
    // Two rewards make four cells, too few to scroll, so the end of the open-all must not switch
    // scrolling on.
    EXPECT_FALSE(table()->scrollEnabled);  // restored to what it was
    // An opened chest's item keeps its chest as it was; the detail popup opens instead.
    CCObject* item = chest(2)->getItem();
    layer->tableCellTouched(table(), chest(2));
    EXPECT_EQ(item, chest(2)->getItem());
}

TEST_F(ResultRewardsTest, OpenAllOpensEveryChestInTurn) {
    rewards(3);
    layer->finishReveal();
    layer->openAll();
    EXPECT_EQ(nullptr, bottom(L::kOpenAllButton));
    // The chests open at 0.35, 0.45 and 0.55 s. At 0.4 s the first is open and the third is not,
    // at 0.6 s the third is too, and by 1.1 s the quit button has followed, due after 3 x 0.1 +
    // 0.75 = 1.05 s.
    seconds(0.4);  // the first after 0.1 + 0.25 s, then one every 0.1 s
    EXPECT_TRUE(chest(2)->isOpened());
    EXPECT_FALSE(chest(4)->isOpened());
    seconds(0.2);
    EXPECT_TRUE(chest(4)->isOpened());
    seconds(0.5);
    EXPECT_TRUE(bottom(L::kQuitButton) && bottom(L::kQuitButton)->isVisible());
}

TEST(ResultCells, AChestOpensOnceAndTheNoDropCellHasNoValues) {
    // This test has no fixture, so it opens its own pool for the autoreleased sprites; the pop at
    // the end frees them, and none may be used after it.
    CCPoolManager::sharedPoolManager()->push();
    ResultChestSprite* chest = ResultChestSprite::create(0);
    CCNode* first = CCNode::create();
    chest->open(first, nullptr);
    // The second call must leave the first widget in place, otherwise a repeated touch could
    // replace a reward already shown.
    chest->open(CCNode::create(), nullptr);
    EXPECT_EQ(first, chest->getChildByTag(ResultChestSprite::kWidget));
    ResultInfoSprite* none = ResultInfoSprite::create(ResultInfoSprite::kNoDrop);
    // The child count before and after setValues shows that the no-drop cell gains no labels from
    // it.
    unsigned children = none->getChildrenCount();
    none->setValues(1, 2, 3);
    EXPECT_EQ(children, none->getChildrenCount());
    ResultInfoSprite* dust = ResultInfoSprite::create(ResultInfoSprite::kDust);
    dust->setValues(40, 7, 0);  // experience, dust
    EXPECT_STREQ("40", static_cast<CCLabelTTF*>(dust->getChildByTag(7))->getString());
    EXPECT_STREQ("7", static_cast<CCLabelTTF*>(dust->getChildByTag(9))->getString());
    ResultMenuItemSprite* hint = ResultMenuItemSprite::create(0);
    // The touch area includes its edges: 150 up and 55 to the side still hit, one unit further
    // misses.
    EXPECT_TRUE(hint->containsPoint(ccp(0, 150)));
    EXPECT_FALSE(hint->containsPoint(ccp(0, 151)));
    EXPECT_TRUE(hint->containsPoint(ccp(55, -20)));
    EXPECT_FALSE(hint->containsPoint(ccp(56, 0)));
    CCPoolManager::sharedPoolManager()->pop();
}

// Hints of a lost battle.

TEST_F(ResultScreenTest, HintsForTheUnlockedFeaturesOnly) {
    data.exec(
        "CREATE TABLE LevelMachine(mid INTEGER, level INTEGER);"
        "INSERT INTO LevelMachine VALUES (2,1),(3,0),(305,0);");
    CCArray* rows = CCArray::create();
    // The rows themselves are not looked at; the query is run for its effect on the database,
    // before the screen asks for the levels.
    data.queryRows("select level from LevelMachine", rows);  // opens the fixture's database
    // A new player (level 0) is below the upgrade machine's level and at the others'.
    screen(2, 8)->show();
    reply(true, 0, nullptr);
    EXPECT_EQ(nullptr, panel(L::kHintUpgrade));
    ASSERT_TRUE(panel(L::kHintRunes));
    ASSERT_TRUE(panel(L::kHintSummon));
    // The two hints left over share the row evenly, 100 to either side of the middle, with no gap
    // for the missing upgrade hint.
    EXPECT_TRUE(panel(L::kHintRunes)->getPosition().equals(ccp(-100, -80)));
    EXPECT_TRUE(panel(L::kHintSummon)->getPosition().equals(ccp(100, -80)));
    EXPECT_EQ(nullptr, panel(L::kHintRunes)->getUserObject());  // no tutorial arrow
    ASSERT_TRUE(bottom(L::kQuitButton));
}

// Like and save.

class ResultExitTest : public ResultScreenTest {
protected:
    // Notices stay queued during a test, so the count adds up: the second refusal is seen as 2,
    // not as 1 again.
    size_t notices() { return CGameSceneManager::getInstance()->getFloatNoticeLayer()->queuedCount(); }
    // The screen leaves for the map hub.
    bool leaving() { return hub.count("replaceWithHub") > 0; }
    // Takes the hub's place while the test object lives, so leaving the screen is recorded as a
    // call that leaving() can count.
    recording::Substitute<recording::Hub> hub;
};

TEST_F(ResultExitTest, LikeSaysWhyWhenItCannotAndSendsOtherwise) {
    CGameSceneHttpManager* http = CGameSceneHttpManager::getInstance();
    screen(12, 2)->show();
    // The last opcode tells whether a request went out: unchanged after a refusal, different after
    // a like that was sent.
    int before = http->getLastOptcode();
    player->setReplayRecordId(0);  // a local record
    layer->onLike();
    EXPECT_EQ(1u, notices());
    CCArray* listed = CCArray::create();
    listed->addObject(entry({{"id", "41"}}));
    listed->addObject(entry({{"id", "42"}}));
    BattleRecordManager::getInstance()->setServerRecords(listed);
    // Marks 41 as liked by its flag alone, without an entry in likedIds, which is why that set
    // holds just one id at the end, the one for 42.
    BattleRecordManager::getInstance()->findServerRecord(41)->liked = true;
    player->setReplayRecordId(41);
    layer->onLike();
    EXPECT_EQ(2u, notices());
    EXPECT_EQ(before, http->getLastOptcode());  // neither asked the server
    player->setReplayRecordId(42);
    layer->onLike();
    EXPECT_NE(before, http->getLastOptcode());
    // The button is disabled as soon as the request is out, so a second press cannot send the like
    // again before the reply.
    EXPECT_FALSE(static_cast<CGameNormalButton*>(bottom(L::kLikeButton))->isEnabled());
    CCDictionary* ok = entry({{"optcode", "true"}});
    // The reply is handed in directly. It carries no record id, so the screen has to know by
    // itself that it was 42 that was liked.
    layer->onLikeReply(ok);
    EXPECT_TRUE(BattleRecordManager::getInstance()->findServerRecord(42)->liked);
    EXPECT_EQ(1u, BattleRecordManager::getInstance()->likedIds.size());
    EXPECT_TRUE(leaving());
}

TEST_F(ResultExitTest, SaveStoresTheRecordUnlessTheStoreIsFullOfLockedOnes) {
    battle();
    // The stored records belong to user 77, so the current user must be 77 as well for them to
    // count against the save.
    CGameSceneHttpManager::getInstance()->userId = 77;
    BattleRecordManager* store = BattleRecordManager::getInstance();
    // Three records fill the store. While all are locked none can give way, so the save ends in a
    // notice and the screen stays.
    for (int i = 0; i < 3; ++i) store->addLocalRecord(77, "Ann", 5, "Bo", 1, "x");
    for (BattleRecordEntry& e : store->localRecords) e.locked = true;
    screen(3, 8)->show();
    layer->onSave();
    EXPECT_EQ(1u, notices());
    EXPECT_FALSE(leaving());
    // With the middle record unlocked the save takes its slot: the size stays 3 and the new record
    // is at index 1, between the two locked ones.
    store->localRecords[1].locked = false;
    layer->onSave();
    ASSERT_EQ(3u, store->localRecords.size());
    const BattleRecordEntry& saved = store->localRecords[1];
    EXPECT_EQ(2, saved.result);  // a lost battle
    EXPECT_NE("x", saved.recordData);
    EXPECT_EQ("Cmdr", saved.secondName);
    EXPECT_TRUE(leaving());
    // The manager outlives the test, so the user id is put back for the tests that follow.
    CGameSceneHttpManager::getInstance()->userId = 0;
}

}  // namespace
