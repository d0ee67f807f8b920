// Shop products from their tables, the refresh counters and prices, the fast-buy price tables and
// the tile pictures.
#include <climits>

#include "EconomyPeerTest.h"
#include "gamedata/CGamePurgeSteps.h"

// Checks the shop's data without any screen: products built from table rows, the manager's refresh
// counters and cooldowns, the fast-buy offers and the product list. Products come from three
// factories, each with its own table, and the manager holds the list and counters that a server
// reply would set. Time comes from the fixture's clock, which the tests move by hand to reach the
// exact second a cooldown ends.
USING_NS_CC;

namespace {

using ShopDataTest = economytest::EconomyPeerTest;

TEST_F(ShopDataTest, ProductsReadTheirRowsAndMissingOnesYieldNone) {
    // The second argument is the number already bought and ends up in that field unchanged, while
    // the limit of 3 comes from the row.
    ShopProductInfo* gem = ShopProductInfo::createShopProduct(1, 2);
    ASSERT_NE(nullptr, gem);
    EXPECT_FLOAT_EQ(120, gem->price);
    EXPECT_EQ(2, gem->currency);
    EXPECT_EQ(5, gem->itemId);
    EXPECT_EQ(3, gem->times);
    EXPECT_EQ(2, gem->bought);
    EXPECT_EQ(0, gem->countdown);
    ShopProductInfo* pack = ShopProductInfo::createRechargeProduct(1, 0, 12, 1);
    ASSERT_NE(nullptr, pack);
    EXPECT_EQ(3, pack->currency);
    EXPECT_EQ(12, pack->itemType);
    EXPECT_EQ(60, pack->num);
    EXPECT_EQ(6, pack->additional);
    EXPECT_EQ(12, pack->leftDays);
    EXPECT_EQ("qor.gems.60", pack->storeProductId);
    ShopProductInfo* corps = ShopProductInfo::createGuildProduct(9, 1);
    ASSERT_NE(nullptr, corps);
    EXPECT_EQ(4, corps->currency);
    EXPECT_EQ(5, corps->num);
    EXPECT_EQ(2, corps->times);
    EXPECT_EQ(nullptr, ShopProductInfo::createShopProduct(77, 0));
    // Id 1 exists, but not together with a last argument of 2, so both have to match a row. Id 1
    // is also a shop product and yet no guild product, as each factory reads its own table.
    EXPECT_EQ(nullptr, ShopProductInfo::createRechargeProduct(1, 0, 0, 2));
    EXPECT_EQ(nullptr, ShopProductInfo::createGuildProduct(1, 0));
}

TEST_F(ShopDataTest, RefreshPricesFollowTheTableOrderAndCountersTakeTheDailyReset) {
    ShopDataManager* shop = ShopDataManager::getInstance();
    // The price is picked by the number of refreshes already made. Past the end of the table the
    // last price holds, so 7 costs the same 100 as 2.
    const struct {
        int times, price;
    } prices[] = {{0, 20}, {1, 50}, {2, 100}, {7, 100}};
    for (const auto& c : prices) {
        shop->setRefreshTimes(c.times);
        EXPECT_EQ(c.price, shop->getRefreshPrice()) << c.times;
    }
    shop->setRefreshTimes(3);
    // The counter must accept a smaller value than it holds. Keeping the larger one would leave
    // yesterday's price in force after the daily reset.
    shop->setRefreshTimes(0);  // the new day's reply
    EXPECT_EQ(0, shop->getRefreshTimes());
    shop->setRefreshTimes(-1);
    EXPECT_EQ(0, shop->getRefreshTimes());
    shop->setGuildRefreshTimes(4);
    EXPECT_EQ(10, shop->getGuildRefreshPrice());
    shop->setGuildRefreshTimes(0);
    EXPECT_EQ(0, shop->getGuildRefreshTimes());

    clock = 5000;
    shop->setRefreshCD(90);
    shop->setGuildRefreshCD(0);
    // The cooldown is stored as an end time, 5000 + 90, and the seconds left are worked out on
    // each call: 1 at 5089 and 0 at 5090.
    EXPECT_EQ(5090, shop->getRefreshEndTime());
    clock = 5089;
    EXPECT_EQ(1, shop->getRefreshSecondsLeft());
    clock = 5090;
    EXPECT_EQ(0, shop->getRefreshSecondsLeft());
    EXPECT_EQ(0, shop->getGuildRefreshSecondsLeft());
    // A cooldown near the int limit on a clock past 2038 neither wraps nor runs out at once.
    clock = 2200000000;
    shop->setRefreshCD(INT_MAX);
    // The sum is 4347483647, beyond a 32-bit int, so the end time needs a 64-bit type. The seconds
    // left still fit an int, just.
    EXPECT_EQ(2200000000LL + INT_MAX, shop->getRefreshEndTime());
    EXPECT_EQ(INT_MAX, shop->getRefreshSecondsLeft());
    shop->setGuildRefreshCD(30);
    EXPECT_EQ(30, shop->getGuildRefreshSecondsLeft());

    // The return to login leaves the next account none of this.
    const auto& steps = CGamePurgeSteps::returnToLoginOrder();
    EXPECT_NE(steps.end(), std::find(steps.begin(), steps.end(), "ShopDataManager::purgeInstance"));
}

TEST_F(ShopDataTest, FastBuyOffersArePricedByTheDaysPurchases) {
    ShopDataManager* shop = ShopDataManager::getInstance();
    // The coins are the gems times 100 plus the purchase number: the third gives 100 * 103 = 10300
    // and the eleventh 400 * 111 = 44400. A count of 0 is priced as 1.
    const struct {
        int n, gems, coins;
    } coins[] = {{0, 50, 5050},   {1, 50, 5050},   {2, 50, 5100},   {3, 100, 10300}, {4, 100, 10400},
                 {5, 100, 10500}, {6, 100, 10600}, {7, 200, 21400}, {8, 200, 21600}, {11, 400, 44400},
                 {12, 400, 44800}};
    for (const auto& c : coins) {
        ShopProductInfo* offer = shop->getCoinsOffer(c.n);
        EXPECT_FLOAT_EQ(float(c.gems), offer->price) << c.n;
        EXPECT_EQ(c.coins, offer->num) << c.n;
        EXPECT_EQ(11, offer->itemType);
        EXPECT_EQ(-1, offer->id);
    }
    // The price is 80 times the count, with at least one counted, up to a ceiling of 300: a count
    // of 4 would come to 320 and is held there. The energy bought stays at 100.
    const struct {
        int n, gems;
    } energy[] = {{0, 80}, {1, 80}, {2, 160}, {3, 240}, {4, 300}, {20, 300}};
    for (const auto& c : energy) {
        ShopProductInfo* offer = shop->getEnergyOffer(c.n);
        EXPECT_FLOAT_EQ(float(c.gems), offer->price) << c.n;
        EXPECT_EQ(100, offer->num);
    }
    // An offer a screen holds keeps its price while the next purchase is priced.
    ShopProductInfo* first = shop->getCoinsOffer(1);
    // Each call makes a new product. A single shared one would change the price on a screen that
    // still shows the earlier offer.
    ShopProductInfo* later = shop->getCoinsOffer(11);
    EXPECT_NE(first, later);
    EXPECT_FLOAT_EQ(50, first->price);
}

TEST_F(ShopDataTest, TheListReplacesBySameIdAndPicturesFollowTheCurrency) {
    ShopDataManager* shop = ShopDataManager::getInstance();
    ShopProductInfo* a = ShopProductInfo::createShopProduct(1, 0);
    shop->addOrReplaceProduct(a);
    shop->addOrReplaceProduct(ShopProductInfo::createShopProduct(2, 0));
    ShopProductInfo* again = ShopProductInfo::createShopProduct(1, 3);
    again->discount = 20;
    // Adding a product with a known id copies its values into the object already listed, so a tile
    // that points to it sees the new count and discount. A null is ignored.
    shop->addOrReplaceProduct(again);
    shop->addOrReplaceProduct(nullptr);
    ASSERT_EQ(2, shop->getProductCount());
    EXPECT_EQ(a, shop->getProductAt(0)) << "the held object stays";
    EXPECT_EQ(3, a->bought);
    EXPECT_EQ(20, a->discount);
    EXPECT_EQ(nullptr, shop->getProductAt(2));
    EXPECT_EQ(nullptr, shop->getProductAt(-1));

    // Product 1 bought with money and product 1 of the shop get different pictures, so the id
    // alone does not decide the path.
    EXPECT_EQ("AuctionUI/ShopProductUI/s_product_102.jpg",
              ShopDataManager::getProductImagePath(ShopProductInfo::createRechargeProduct(1, 0, 0, 1)));
    EXPECT_EQ("AuctionUI/ShopProductUI/s_product_100.jpg",
              ShopDataManager::getProductImagePath(ShopProductInfo::createRechargeProduct(2, 0, 0, 1)));
    EXPECT_EQ(HomeData::getItemIconPath(2, 5, false)->m_sString, ShopDataManager::getProductImagePath(a));
    EXPECT_EQ("AuctionUI/ShopProductUI/s_product_7.jpg", ShopDataManager::getProductImagePath(shop->getProductAt(1)));
    shop->clearProducts();
    EXPECT_EQ(0, shop->getProductCount());
}

}  // namespace
