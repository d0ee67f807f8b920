// The recharge list: its packages from the server's list, the names handed to the store, and a
// purchase round trip through the store's stand-in and the local server.
#include <climits>

#include "ShopScreenTest.h"
#include "economy/ShopProductInfo.h"
#include "economy/ChargeItemView.h"
#include "economy/EconomyReply.h"
#include "economy/ShopCashView.h"

// Drives the recharge page through its own table methods, with a recorded store and canned server
// answers. The set-up queues the product list first, then adds the page to the root and settles,
// so each test that uses the page starts with its tiles filled. A touch on a cell goes to the
// store, which records what it was asked, and the player's holdings then follow from the server's
// next reply. The tile can also be built alone from a product filled in by hand, which is how
// extreme buy counts are tried.
USING_NS_CC;
USING_NS_CC_EXT;

namespace {

using economytest::ShopScreenTest;

class RechargeTest : public ShopScreenTest {
protected:
    void SetUp() override {
        ShopScreenTest::SetUp();
        // The answer has to be queued before the page asks for its list. Id 99 stands between two
        // known ids on purpose: dropping it must leave no gap, so id 2 moves up to index 1.
        answer("pay", "userProductList",
               R"([{"id":"1","buyTimes":"0","days":"12"},{"id":"99","buyTimes":"0","days":"0"},)"
               R"({"id":"2","buyTimes":"0","days":"0"}])");
        page = ShopCashView::create();
        ASSERT_NE(nullptr, page);
        root->addChild(page);
        settle();
    }
    // Gives null both when the table has no cell at the index and when the cell carries no tile,
    // so callers assert on the result before they use it.
    ChargeItemView* tileAt(unsigned index) {
        CCTableViewCell* cell = page->getTable()->cellAtIndex(index);
        return cell ? dynamic_cast<ChargeItemView*>(cell->getChildByTag(ShopCashView::kTileTag)) : nullptr;
    }
    ShopCashView* page = nullptr;
};

TEST_F(RechargeTest, PackagesWithARowBecomeTilesAndTheLastCellStaysEmpty) {
    ASSERT_EQ(2u, page->getProducts()->count());  // 99 has no row
    EXPECT_EQ(3u, page->numberOfCellsInTableView(page->getTable()));
    ChargeItemView* monthly = tileAt(0);
    ASSERT_NE(nullptr, monthly);
    ASSERT_NE(nullptr, monthly->getDaysLabel());
    EXPECT_EQ(std::string("trade.shop.LeftDays"), monthly->getDaysLabel()->getString());
    EXPECT_EQ(nullptr, monthly->getTape());
    ChargeItemView* limited = tileAt(1);
    ASSERT_NE(nullptr, limited);
    ASSERT_NE(nullptr, limited->getTape());  // times 1, none bought
    EXPECT_EQ(std::string("trade.shop.Recharge.Name2.double"), limited->getNameLabel()->getString());
    // Clearing the limit hides the tape but keeps the node, so getTape() still returns it here,
    // and the name goes back to the key without the double ending.
    limited->clearBuyLimit();
    EXPECT_FALSE(limited->getTape()->isVisible());
    EXPECT_EQ(std::string("trade.shop.Recharge.Name2"), limited->getNameLabel()->getString());
    EXPECT_EQ(nullptr, limited->getDaysBand());
}

// The list's buy counts may be anything an int holds: the purchases left never wrap.
TEST_F(RechargeTest, BuyCountsAtTheIntLimitsKeepTheTapeRight) {
    // The tape shows when times less bought is above zero. In 32 bits 1 less INT_MIN would wrap to
    // a negative number and lose the tape, and INT_MIN less INT_MAX would wrap to 1 and show one
    // wrongly.
    const struct {
        int times, bought;
        bool tape;
    } cases[] = {{1, INT_MIN, true}, {1, INT_MAX, false}, {INT_MIN, INT_MAX, false},
                 {INT_MAX, INT_MIN, true}, {INT_MIN, 0, false}, {2, 1, true}};
    for (const auto& c : cases) {
        ShopProductInfo* product = ShopProductInfo::create();
        product->id = 2;
        product->currency = ShopProductInfo::kMoney;
        product->itemType = 12;
        product->times = c.times;
        product->bought = c.bought;
        ChargeItemView* tile = ChargeItemView::create(product, nullptr, nullptr, -131);
        ASSERT_NE(nullptr, tile);
        EXPECT_EQ(c.tape, tile->getTape() != nullptr) << c.times << " less " << c.bought;
    }
}

TEST_F(RechargeTest, APurchaseGoesToTheStoreAndTheServerCreditsIt) {
    page->tableCellTouched(page->getTable(), page->getTable()->cellAtIndex(1));
    ASSERT_EQ(1u, MVPurchaseService::purchases().size());
    // A reference into the store's list, so it is read before the second touch adds another
    // purchase.
    const MVPurchaseService::Purchase& asked = MVPurchaseService::purchases()[0];
    EXPECT_EQ("qor.gems.300", asked.storeProductId);
    EXPECT_EQ("trade.shop.Recharge.Name2.double.mirva", asked.name);
    EXPECT_FLOAT_EQ(30, asked.price);
    EXPECT_EQ(1000, cash);  // nothing credited on the device
    // The reply carries totals, not amounts to add: 1300 replaces the 1000 held, and 300 becomes
    // the VIP experience.
    answer("user", "info", R"({"diamond":"1300","rmb_yuanbao":"300"})");
    ASSERT_TRUE(waitUntil([this] { return cash == 1300; }));
    settle();
    EXPECT_EQ(1300, cash);
    EXPECT_EQ(300, vip().getVipExp());
    const auto seen = actionsSeen();
    // Without this check the index size() - 2 below could fall outside the list. The order matters
    // too: the holdings are asked for first, then the product list again.
    ASSERT_GE(seen.size(), 3u);
    EXPECT_EQ("user/info", seen[seen.size() - 2]);
    EXPECT_EQ("pay/userProductList", seen.back());
    EXPECT_EQ(loadingShown, loadingHidden);

    // The plain name once the bonus purchases are used up; a refused purchase asks the server nothing.
    MVPurchaseService::setOutcome(MVPurchaseService::kRefused);
    // Counted just before the touch, so an equal count afterwards proves that the refused purchase
    // sent no request.
    const size_t sent = actionsSeen().size();
    page->tableCellTouched(page->getTable(), page->getTable()->cellAtIndex(0));
    frames(2);
    settle();
    EXPECT_EQ("trade.shop.Recharge.Name1.mirva", MVPurchaseService::purchases().back().name);
    EXPECT_EQ(sent, actionsSeen().size());
    EXPECT_EQ("trade.shop.Recharge.failed", notices.back());
    EXPECT_EQ(loadingShown, loadingHidden);
}

}  // namespace
