// The corps scene's shop and depot pages: tiles, locks and prices of the shop, its purchases and
// refreshes; the depot's list in packs, its rule order, its locks, a donation and a take against
// the game server.
#include <gtest/gtest.h>

#include "AuctionPeerTest.h"
#include "support/ButtonParts.h"
#include "player/CGamePlayerInfoManager.h"
#include "economy/CGameCorpsDepotLayer.h"
#include "economy/CGameCorpsShopLayer.h"
#include "economy/ProductItemView.h"
#include "economy/ShopDataManager.h"
#include "economy/ShopProductInfo.h"
#include "gamedata/CGameJsonHelper.h"
#include "home/CGameItemCard.h"
#include "home/HeroTableViewCell.h"
#include "home/HomeCard.h"
#include "social/CGameCorpsScene.h"
#include "ui/CGameNormalButton.h"

// Tests the corps shop and depot pages against the test peer. Each test sets the corps level, the
// balances and any fixed reply first, opens a page, which asks the server for its content, and
// then calls the page's handlers as a tap or a drag would. Balances exist twice, in the player
// manager the page reads and in the peer's own world, and the tests set them apart to show which
// side refuses. Replies must be waited for and drained before results are read.
USING_NS_CC;

namespace {

class CorpsPagesTest : public auctiontest::AuctionPeerTest {
protected:
    // Unlock rows with type 1 belong to the shop, where position 4 opens at 40002. Those with type
    // 2 belong to the depot, whose pairs 1 to 4 have the levels 40001 to 40004. The refresh row
    // prices the second refresh at 30.
    std::string databaseSql() override {
        return AuctionPeerTest::databaseSql() +
               // 1 limited to one, 2 priced 50.5 without limit, 3 real money, 4 unlocked from 40002.
               "INSERT INTO GuildShopProducts VALUES (1,50,4,4,33,1,1,0),(2,50.5,4,2,20,1,0,0),"
               "(3,100,3,12,0,10,0,0),(4,30,4,4,33,1,0,0);"
               "CREATE TABLE GuildUnlockInfo(LevelID INTEGER, LockType INTEGER, LockIndex INTEGER);"
               "INSERT INTO GuildShopRefreshPrice VALUES (2,30);"
               "INSERT INTO GuildUnlockInfo VALUES (40002,1,4),(40001,2,1),(40002,2,2),(40003,2,3),(40004,2,4);";
    }
    // The base class goes first, since the unlock table is loaded from the database it sets up.
    // The player manager is then given the fixture's cash, because the pages pay from the manager.
    void SetUp() override {
        AuctionPeerTest::SetUp();
        CGameCorpsScene::loadGuildUnlockInfo();
        me()->setCash(cash);
    }
    // Open requests are drained and the pages removed while the shop data still exists; the shared
    // shop data is dropped after that, so that nothing carries over to the next test.
    void TearDown() override {
        drainRequests();
        root->removeAllChildren();
        frames(2);
        ShopDataManager::purgeInstance();
        AuctionPeerTest::TearDown();
    }
    // Opens a page and returns once its first requests are answered, so a test sees it filled. A
    // page that could not be made comes back as null.
    template <typename T>
    T* open() {
        T* page = T::create();
        if (page) root->addChild(page);
        waitForReplies();
        drainRequests();
        return page;
    }
    void answerMall(const std::string& products, const char* action = "mall") {
        answer("corps", action, R"({"Products":)" + products + R"(,"RefreshCD":"600","RefreshTimes":"0"})");
    }
    // Builds the product list of a reply. The text starts as "[", so a size above 1 means that an
    // entry is already there and a comma is due.
    static std::string products(std::initializer_list<int> ids) {
        std::string out = "[";
        for (int id : ids) out += std::string(out.size() > 1 ? "," : "") + R"({"ProductID":")" + std::to_string(id) + R"(","Times":"0"})";
        return out + "]";
    }
    // Makes the peer refuse one action with the given code.
    void fail(const std::string& module, const std::string& action, int code) {
        peer.override(R"({"module":")" + module + R"(","action":")" + action +
                      R"(","reply":{"optcode":"false","errcode":")" + std::to_string(code) + R"("}})");
    }
    static CGameNormalButton* buyButton(ProductItemView* tile) { return tile ? tile->getBuyButton() : nullptr; }
    // Reads a parameter of the latest matching request: later requests overwrite earlier ones, so
    // it must be read before the same action is sent again. With no match the result is empty.
    std::string param(const std::string& action, const std::string& key) {
        std::string value;
        for (const Json::Value& r : peer.requests()) {
            if (r["module"].asString() + "/" + r["action"].asString() != action) continue;
            for (const Json::Value& p : r["params"])
                if (p[0].asString() == key) value = p[1].asString();
        }
        return value;
    }
    static std::vector<int> counts(CCArray* list) {
        std::vector<int> out;
        CCObject* o = nullptr;
        CCARRAY_FOREACH(list, o) out.push_back(static_cast<HomeCardDelegate*>(o)->getCount());
        return out;
    }
    // Sets how many items one list entry may hold. The list is cut up when it is built, so this
    // comes before opening the depot or before buildLists().
    static void setPack(const char* value) {
        CGameJsonHelper::getInstance()->setStaticValue(CCString::create(value), "ITEM_PACK");
    }
    // A list card dropped on the middle of a grid, as the table does at the end of a drag.
    static bool dropOnGrid(CGameCorpsDepotLayer* page, HomeCardDelegate* item, int grid) {
        CGameItemCard* card = CGameItemCard::create(item, false, -16, false);
        page->addChild(card);
        // The drop point is the grid's centre turned into world coordinates, so it hits the grid
        // wherever the page has placed it.
        DepotGrid* target = page->getGrid(grid);
        const CCPoint at = target->convertToWorldSpace(
            ccp(target->getContentSize().width / 2, target->getContentSize().height / 2));
        return page->onListCardDropped(card, at);
    }

    // The player the corps pages read and pay from.
    static CGamePlayerInfoManager* me() { return CGamePlayerInfoManager::getInstance(); }
};

TEST_F(CorpsPagesTest, RealMoneyTakesAPlaceWithoutATileAndTheFourthUnlocksAtItsLevel) {
    const buttontest::ListedPictureSizes sizes;
    answerMall(products({1, 2, 3, 4}));
    me()->setCorpsLevelId(40001);
    CGameCorpsShopLayer* shop = open<CGameCorpsShopLayer>();
    ASSERT_NE(nullptr, shop);
    EXPECT_EQ(4u, shop->getProducts()->count());
    ASSERT_EQ(3u, shop->getGrid()->getItems()->count()) << "no tile for the real-money product";
    EXPECT_EQ(nullptr, shop->tileAt(0)->getMask());
    // Product 3 has no tile, so tile index 2 shows product 4. The lock still goes by the place
    // among the products, which is why this third tile carries the lock of position 4.
    EXPECT_NE(nullptr, shop->tileAt(2)->getMask()) << "position 4 is locked below 40002";
    EXPECT_FALSE(buyButton(shop->tileAt(2))->isEnabled());
    EXPECT_EQ("10", std::string(shop->getRefreshPriceLabel()->getString()));
    EXPECT_EQ(std::vector<std::string>{}, buttontest::partsOffTheirButtons(shop)) << "tiles and the refresh bar";
    CGameNormalButton* refresh = shop->getRefreshButton();
    ASSERT_NE(nullptr, refresh);
    const CCPoint centre = refresh->convertToWorldSpace(CCPointZero);
    const CCSize win = CCDirector::sharedDirector()->getWinSize();
    // The button's origin is its centre, so half its width to the right is its edge, which must
    // lie 20 from the screen's side.
    EXPECT_FLOAT_EQ(win.width - 20, centre.x + refresh->getButtonSize().width / 2) << "the bar's right edge";
    EXPECT_GT(centre.y - refresh->getButtonSize().height / 2, 0) << "the whole button on the screen";
    // The new level shows on the tiles once the mall has been read again.
    me()->setCorpsLevelId(40002);
    shop->reloadMall();
    waitForReplies();
    EXPECT_EQ(nullptr, shop->tileAt(2)->getMask()) << "equal to its level: unlocked";
}

TEST_F(CorpsPagesTest, APriceIsCheckedWholeAndPaidTruncated) {
    // The server prices both products by its own table: the corps coins for them, held there.
    peer.player(R"({"corpsCoins":100000})");
    answerMall(products({1, 2}));
    CGameCorpsShopLayer* shop = open<CGameCorpsShopLayer>();
    ASSERT_EQ(2u, shop->getGrid()->getItems()->count());
    // The price of 50.5 is compared unrounded: 50 coins are too few, and no request goes out.
    me()->setCorpsCoins(50);
    shop->onBuy(buyButton(shop->tileAt(1)));
    ASSERT_EQ(1u, notices.size());
    EXPECT_EQ("Corps.shop.coin_not_enough", notices[0].text);
    EXPECT_EQ(-1, notices[0].kind);
    EXPECT_TRUE(requestsOf("corps", "buy").empty());

    shop->onBuy(buyButton(shop->tileAt(0)));
    ASSERT_TRUE(waitForReplies());
    drainRequests();
    EXPECT_EQ("1", param("corps/buy", "ProductID"));
    EXPECT_EQ(0, me()->getCorpsCoins()) << "a price equal to the coins is paid whole";
    EXPECT_FALSE(buyButton(shop->tileAt(0))->isEnabled()) << "a limit of one is reached";
    EXPECT_EQ("trade.shop.BuyOK", notices.back().text);
    // The purchase leaves three of item 1 of type 4; the refused purchase in the next test leaves
    // none.
    HomeCardDelegate* bought = HomeData::findItemById(HomeData::getInstance()->getItemList(4), 1);
    ASSERT_NE(nullptr, bought);
    EXPECT_EQ(3, bought->getCount());

    // 51 covers 50.5, the amount taken is cut to 50, and 51 - 50 leaves 1.
    me()->setCorpsCoins(51);
    shop->onBuy(buyButton(shop->tileAt(1)));
    ASSERT_TRUE(waitForReplies());
    drainRequests();
    EXPECT_EQ(1, me()->getCorpsCoins()) << "50.5 is bought with 51 and takes 50";
    EXPECT_TRUE(buyButton(shop->tileAt(1))->isEnabled()) << "no limit, never sold out";
}

// The screen holds the corps coins, the server's world none: the purchase is refused with its
// code, nothing is credited, and neither side's corps coins or items change.
TEST_F(CorpsPagesTest, APurchaseTheServerCannotChargeChangesNeitherSide) {
    peer.player(R"({"corpsCoins":0})");
    answerMall(products({1, 2}));
    CGameCorpsShopLayer* shop = open<CGameCorpsShopLayer>();
    // Enough on the screen's side for the page to send the purchase, so it is the server that
    // refuses.
    me()->setCorpsCoins(100000);
    // The peer's whole holdings are kept and compared at the end, so a change to any part of them
    // would show.
    const Json::Value before = peer.holdings();
    // Cleared so that the list compared below holds the purchase's code alone.
    errors.clear();
    shop->onBuy(buyButton(shop->tileAt(0)));
    ASSERT_TRUE(waitForReplies());
    drainRequests();
    EXPECT_EQ(std::vector<int>{130013}, errors);
    EXPECT_EQ(100000, me()->getCorpsCoins());
    EXPECT_EQ(nullptr, HomeData::findItemById(HomeData::getInstance()->getItemList(4), 1));
    EXPECT_TRUE(buyButton(shop->tileAt(0))->isEnabled());
    EXPECT_EQ(before, peer.holdings());
}

TEST_F(CorpsPagesTest, ARefreshWithExactlyItsPriceLeavesNoGems) {
    CGameCorpsShopLayer* shop = open<CGameCorpsShopLayer>();
    // One gem short of the first price of 10: the page refuses by itself and sends nothing.
    me()->setCash(9);
    shop->onRefresh(nullptr);
    EXPECT_TRUE(requestsOf("corps", "RefreshMall").empty());
    me()->setCash(10);
    shop->onRefresh(nullptr);
    ASSERT_TRUE(waitForReplies());
    drainRequests();
    EXPECT_EQ(0, me()->getCash());
    EXPECT_EQ("30", std::string(shop->getRefreshPriceLabel()->getString())) << "the second refresh costs more";
    EXPECT_EQ(2u, shop->getProducts()->count());
    fail("corps", "RefreshMall", 600026);
    // Exactly the second price, so the request is sent and the refusal comes from the server. The
    // gems and the two products must stay as they were.
    me()->setCash(30);
    shop->onRefresh(nullptr);
    ASSERT_TRUE(waitForReplies());
    EXPECT_EQ(30, me()->getCash()) << "a failed refresh costs nothing";
    EXPECT_EQ(2u, shop->getProducts()->count());
}

// Each rule is tried on both sides of its limit. The rarity must equal the grid's, and is checked
// before the lock: a material of rarity 2 on a locked grid of rarity 1 gets the rarity message. A
// hero of level 20 passes and one of 21 does not; an item with a gem fee needs player level 30.
TEST_F(CorpsPagesTest, DepotRulesRefuseInTheirOrder) {
    HomeCardDelegate* material = HomeData::createItem(-1, 4, 33, 1, 1, 1, false);   // rarity 2, tradable
    HomeCardDelegate* bound = HomeData::createItem(-1, 4, 32, 1, 1, 1, false);      // rarity 1, bound
    HomeCardDelegate* gemFee = HomeData::createItem(-1, 2, 21, 1, 1, 1, false);     // rarity 3, gem fee
    HomeCardDelegate* hero = HomeData::createItem(77, 15, 14, 1, 21, 1, false);     // rarity 3, level 21
    HomeCardDelegate* young = HomeData::createItem(78, 15, 14, 1, 20, 1, false);
    struct Case {
        HomeCardDelegate* item;
        int rarity;
        bool locked;
        int level;
        const char* refusal;
        int kind;
    } const cases[] = {
        {material, 1, false, 35, "Corps.depot.rarity_error", 26},
        {material, 1, true, 35, "Corps.depot.rarity_error", 26},
        {material, 2, false, 35, nullptr, 0},
        {material, 2, true, 35, "Corps.depot.unlock_error", 26},
        {bound, 1, false, 35, "trade.auction.sell.error", 28},
        {hero, 3, false, 35, "trade.auction.sell.error.herolev", 27},
        {young, 3, false, 35, nullptr, 0},
        {gemFee, 3, false, 29, "trade.auction.sell.error.playerlev", 29},
        {gemFee, 3, false, 30, nullptr, 0},
    };
    for (const Case& c : cases) {
        FloatNotice kind = FloatNotice::Plain;
        // A null refusal means that the donation is allowed. It is turned into an empty string to
        // compare as text, and the notice kind is checked only when there is a refusal.
        const char* refusal = CGameCorpsDepotLayer::donateRefusal(c.item, c.rarity, c.locked, c.level, &kind);
        EXPECT_EQ(std::string(c.refusal ? c.refusal : ""), std::string(refusal ? refusal : ""))
            << c.item->getStaticId() << " on rarity " << c.rarity;
        if (c.refusal) {
            EXPECT_EQ(c.kind, int(kind));
        }
    }
    auto* grouped = dynamic_cast<HomeCard*>(young);
    ASSERT_NE(nullptr, grouped);
    // This hero passed in the table with the same grid and level, so the group is the one thing
    // that can refuse it now.
    grouped->setGroupId(1);
    FloatNotice kind = FloatNotice::Plain;
    EXPECT_STREQ("trade.auction.sell.error.ingroup", CGameCorpsDepotLayer::donateRefusal(young, 3, false, 35, &kind));
    EXPECT_EQ(26, int(kind));
}

TEST_F(CorpsPagesTest, StacksListInPacksAndAPackOfZeroCountsAsOne) {
    setPack("20");
    // With 20 to a pack, 35 materials make 20 and 15, and 45 gems make 20, 20 and 5. The gems are
    // gained second but listed first.
    HomeData::getInstance()->gainItem(0, 4, 33, 35, 1, 1, 0, 0);
    HomeData::getInstance()->gainItem(0, 2, 20, 45, 1, 1, 0, 0);
    CGameCorpsDepotLayer* depot = open<CGameCorpsDepotLayer>();
    ASSERT_NE(nullptr, depot);
    EXPECT_EQ((std::vector<int>{20, 20, 5, 20, 15}), counts(depot->getItemList())) << "gems, then materials";
    setPack("0");
    // With the gems gone, only the 35 materials are left, and a pack of one gives 35 entries.
    HomeData::getInstance()->removeItemById(-1, 2, 20, 45, false);
    depot->buildLists();
    EXPECT_EQ(35u, depot->getItemList()->count()) << "a pack of 0 is one a pack, never a division by zero";
}

TEST_F(CorpsPagesTest, PairsOfGridsLockUntilTheProgressPassesTheirLevel) {
    me()->setCorpsLevelId(40003);
    CGameCorpsDepotLayer* depot = open<CGameCorpsDepotLayer>();
    for (int i = 0; i < CGameCorpsDepotLayer::kGridCount; ++i) {
        // Grids 0 and 1 take rarity 1, 2 and 3 take rarity 2, and so on up to 4. Each pair has one
        // unlock level, 40001 to 40004.
        EXPECT_EQ((i + 2) / 2, depot->getGrid(i)->getRarity()) << i;
        // The level must be above the pair's own. At 40003 the third pair, grids 4 and 5, is still
        // locked, unlike a shop position, which opens at its exact level.
        EXPECT_EQ(i >= 4, depot->getGrid(i)->isLocked()) << i;
    }
    EXPECT_EQ(40004, depot->getGrid(7)->getUnlockLevel());
    EXPECT_NE(nullptr, depot->getGrid(6)->getChildByTag(DepotGrid::kLockTextTag));
    EXPECT_EQ(nullptr, depot->getGrid(0)->getChildByTag(DepotGrid::kLockTextTag));
    // The page is removed and opened again, so its locks are worked out from the new level.
    root->removeAllChildren();
    me()->setCorpsLevelId(40004);
    depot = open<CGameCorpsDepotLayer>();
    EXPECT_TRUE(depot->getGrid(6)->isLocked()) << "equal is not above";
    EXPECT_FALSE(depot->getGrid(4)->isLocked());
}

TEST_F(CorpsPagesTest, DonatingPartOfAPackAndTakingAGridBack) {
    setPack("20");
    me()->setCorpsLevelId(40003);
    HomeData::getInstance()->gainItem(0, 4, 33, 35, 1, 1, 0, 0);
    // The server is given the same 35 materials, so both sides agree on what can be donated.
    peer.player(R"({"stacks":{"4":{"33":35}}})");
    CGameCorpsDepotLayer* depot = open<CGameCorpsDepotLayer>();
    ASSERT_NE(nullptr, depot->getGrid(2)->getItem()) << "the depot's third grid holds four";
    EXPECT_EQ(4, depot->getGrid(2)->getItem()->getCount());
    auto* fifteen = static_cast<HomeCardDelegate*>(depot->getItemList()->objectAtIndex(1));
    ASSERT_EQ(15, fifteen->getCount());

    // The material has rarity 2 and grid 0 takes rarity 1. Grid 3 takes rarity 2 and is unlocked
    // at 40003, so the next drop is accepted.
    EXPECT_FALSE(dropOnGrid(depot, fifteen, 0));
    EXPECT_EQ("Corps.depot.rarity_error", notices.back().text);
    EXPECT_TRUE(dropOnGrid(depot, fifteen, 3));
    EXPECT_NE(nullptr, depot->getChildByTag(CGameCorpsDepotLayer::kChooserTag)) << "a stack asks how many";
    // Nothing is sent until a count is chosen. Five of the 35 leave 30, which are listed as 20 and
    // 10.
    depot->onCountChosen(5);
    ASSERT_TRUE(waitForReplies());
    drainRequests();
    EXPECT_EQ("3", param("corps/packagepush", "GridIndex"));
    EXPECT_EQ("5", param("corps/packagepush", "Count"));
    EXPECT_EQ("33", param("corps/packagepush", "ItemID"));
    EXPECT_EQ("4", param("corps/packagepush", "ItemType"));
    EXPECT_EQ((std::vector<int>{20, 10}), counts(depot->getItemList()));
    ASSERT_NE(nullptr, depot->getGrid(3)->getItem());
    EXPECT_EQ(5, depot->getGrid(3)->getItem()->getCount());
    EXPECT_EQ(30, HomeData::findItemById(HomeData::getInstance()->getItemList(4), 33)->getCount());
    // -1 means that no grid is waiting for a donation; the finished reply must have reset it.
    EXPECT_EQ(-1, depot->getDragGrid());

    HeroTableViewCell* card = depot->getGrid(2)->getCardNode();
    ASSERT_NE(nullptr, card);
    EXPECT_TRUE(depot->canMoveDepotCard(card));
    // Where the card is let go decides: at height 237 it is above the list and nothing is sent, at
    // 100 it is over the list and the whole stack is taken.
    EXPECT_FALSE(depot->onCardMoveEnded(card, ccp(300, 237), false)) << "released above the list";
    EXPECT_TRUE(requestsOf("corps", "packagepull").empty());
    EXPECT_TRUE(depot->onCardMoveEnded(card, ccp(300, 100), false));
    ASSERT_TRUE(waitForReplies());
    drainRequests();
    EXPECT_EQ("2", param("corps/packagepull", "GridIndex"));
    EXPECT_EQ("4", param("corps/packagepull", "Count"));
    EXPECT_EQ(nullptr, depot->getGrid(2)->getItem()) << "all four taken";
    // The four taken from the grid are now held by the player.
    EXPECT_EQ(4, HomeData::findItemById(HomeData::getInstance()->getItemList(4), 1)->getCount());
    EXPECT_EQ(nullptr, depot->getGrid(4)->getCardNode());
    EXPECT_FALSE(depot->canMoveDepotCard(depot->getGrid(3)->getCardNode()) && depot->getGrid(3)->isLocked());
}

TEST_F(CorpsPagesTest, AFailedDonationReadsTheDepotAgain) {
    me()->setCorpsLevelId(40003);
    HomeData::getInstance()->gainItem(0, 4, 33, 1, 1, 1, 0, 0);
    CGameCorpsDepotLayer* depot = open<CGameCorpsDepotLayer>();
    fail("corps", "packagepush", 14102);
    auto* single = static_cast<HomeCardDelegate*>(depot->getItemList()->objectAtIndex(0));
    // A single item needs no count, so the drop itself sends the donation.
    EXPECT_TRUE(dropOnGrid(depot, single, 2));
    ASSERT_TRUE(waitForReplies());
    drainRequests();
    EXPECT_EQ(std::vector<int>{14102}, errors);
    // One read comes from opening the page and the second from the failure, which brings the grids
    // back in line with the server. The item stays with the player.
    EXPECT_EQ(2u, requestsOf("corps", "packageindex").size());
    EXPECT_EQ(1, HomeData::findItemById(HomeData::getInstance()->getItemList(4), 33)->getCount());
    EXPECT_EQ(-1, depot->getDragGrid());
}

}  // namespace
