// The item shop: tiles and their shown prices, purchases and refreshes against the local server,
// and what each kind of purchase grants.
#include <climits>

#include "ShopScreenTest.h"
#include "economy/ProductItemView.h"
#include "economy/ShopDataManager.h"
#include "economy/ShopItemView.h"
#include "economy/ShopCashView.h"
#include "economy/ShopScene.h"
#include "economy/VipInfoView.h"
#include "home/Gem.h"
#include "home/ItemCardInfoLayer.h"
#include "support/ButtonParts.h"
#include "support/TutorialSteps.h"
#include "ui/CGameNormalButton.h"

// Runs the shop's views against scripted server replies and compares what they show, send and
// credit with worked numbers. Where a test needs given offers, it registers the reply with answer,
// creates the page, adds it to root and calls settle; only then are there tiles to read. Balances
// are then set, and a handler such as onBuy or onRefresh is called directly in place of a tap.
// Results are read back from singletons: ShopDataManager holds the offers, HomeData the items and
// cards, and VIPNavigate the kind of the last tip. Tile prices and grants are also tested without
// a page, on offers built by hand.
USING_NS_CC;

namespace {

using economytest::ShopScreenTest;
using ItemShopTest = ShopScreenTest;

// Fills an offer without the server or its table. The id, item and quantity are fixed at 1, 5 and
// 1, so a test that needs another item or amount sets itemId or num on the result before using it.
ShopProductInfo* product(float price, int currency, int discount, int times, int bought, int itemType = 2) {
    ShopProductInfo* p = ShopProductInfo::create();
    p->id = 1;
    p->price = price;
    p->currency = currency;
    p->discount = discount;
    p->times = times;
    p->bought = bought;
    p->itemType = itemType;
    p->itemId = 5;
    p->num = 1;
    return p;
}

// A button without a label gives an empty string, so the caller's comparison fails with a readable
// message instead of crashing. The tile itself must not be null.
std::string caption(ProductItemView* tile) {
    CCLabelTTF* label = tile->getBuyButton()->getLabel();
    return label ? label->getString() : "";
}

TEST_F(ItemShopTest, TilesShowTheDiscountedPriceAndTheirLimit) {
    const buttontest::ListedPictureSizes sizes;
    // In each row, times is the purchase limit and bought the number already used. An offer sells
    // out when a positive limit is reached, as with 1 of 1; a limit of 0 or less leaves it open,
    // and so does currency 3. The price loses its discount but keeps at least a tenth: 200 at 95 %
    // off would be 10, so 20 is shown.
    const struct {
        float price;
        int currency, discount, times, bought;
        const char* shown;
        bool tape, soldOut;
    } cases[] = {
        {200, 2, 30, 0, 0, "140", true, false},   // 30 % off
        {200, 2, 95, 0, 0, "20", true, false},    // never below a tenth
        {200, 2, 0, 0, 0, "200", false, false},   // no tape without a discount
        {99, 2, 30, 0, 0, "69", true, false},     // the whole part of 69.3
        {5000, 1, 0, 1, 1, "trade.shop.SoldOut", false, true},
        {5000, 1, 0, 0, 7, "5000", false, false},  // no limit
        {6, 3, 0, 1, 1, "\xEF\xBF\xA5" "6", false, false},  // real money is never sold out
        {40, 4, 0, 0, 0, "40", false, false},      // corps coins
        // Replies and rows at the int's limits: no sum or difference wraps.
        {200, 2, INT_MIN, 0, 0, "200", false, false},              // a discount of INT_MIN takes nothing off
        {200, 2, INT_MAX, 0, 0, "20", true, false},                 // nor does INT_MAX go below a tenth
        {5000, 1, 0, INT_MIN, 0, "5000", false, false},            // a limit of INT_MIN is no limit
        {5000, 1, 0, 1, INT_MIN, "5000", false, false},            // INT_MIN bought leaves the most left
        {5000, 1, 0, INT_MIN, INT_MAX, "5000", false, false},
        {5000, 1, 0, INT_MAX, INT_MIN, "5000", false, false},
        {1e38f, 2, 0, 0, 0, "2147483647", false, false},           // a price past the int range
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.price << " at " << c.discount << "% off, " << c.bought << "/" << c.times);
        ProductItemView* tile = ProductItemView::create(product(c.price, c.currency, c.discount, c.times, c.bought),
                                                        nullptr, nullptr, -131);
        ASSERT_NE(nullptr, tile);
        // One side is a std::string, so this compares the text and not two pointers.
        EXPECT_EQ(c.shown, caption(tile));
        EXPECT_EQ(c.tape, tile->getTape() != nullptr);
        if (c.tape) {
            // The tape prints the discount as given, even where the price stops at a tenth: the
            // second row reads "95%OFF" beside a price of 20, which is really 90 % off.
            EXPECT_EQ(std::to_string(c.discount) + "%OFF", tile->getTapeLabel()->getString());
        }
        // Selling out has two signs that must agree: the button stops taking taps and a mask
        // covers the tile.
        EXPECT_EQ(c.soldOut, !tile->getBuyButton()->isEnabled());
        EXPECT_EQ(c.soldOut, tile->getMask() != nullptr);
        EXPECT_EQ(std::vector<std::string>{}, buttontest::partsOffTheirButtons(tile)) << "price and currency icon on the button";
    }
}

TEST_F(ItemShopTest, TheIndexListsTheOffersOfTheItemShopOnly) {
    const buttontest::ListedPictureSizes sizes;
    // Registered before the page exists, because the page asks for the index by itself; the single
    // mall/index call checked below is that request. Ids and numbers arrive as strings.
    answer("mall", "index",
           R"({"Products":[{"ProductID":"1","Times":"1","Discount":"0"},{"ProductID":"77","Times":"0","Discount":"0"},)"
           R"({"ProductID":"2","Times":"0","Discount":"20"}],"RefreshCD":"600","RefreshTimes":"1"})");
    ShopItemView* page = ShopItemView::create();
    ASSERT_NE(nullptr, page);
    root->addChild(page);
    settle();
    EXPECT_EQ(std::vector<std::string>{"mall/index"}, actionsSeen());
    ShopDataManager* shop = ShopDataManager::getInstance();
    ASSERT_EQ(2, shop->getProductCount());  // 77 has no row
    EXPECT_EQ(20, shop->getProductAt(1)->discount);
    EXPECT_EQ(1, shop->getRefreshTimes());
    ASSERT_EQ(2u, page->getGrid()->getItems()->count());
    // Offer 2 costs 5000 coins undiscounted, so its 20 % off leaves 4000. The price comes from the
    // local row, as the reply carries only the discount.
    EXPECT_EQ("4000", caption(page->tileAt(1)));
    // Each loading indicator that was shown must also have been hidden, or the screen would stay
    // blocked after the reply.
    EXPECT_EQ(loadingShown, loadingHidden);
    EXPECT_EQ(std::vector<std::string>{}, buttontest::partsOffTheirButtons(page)) << "tiles and the refresh bar";

    // A reply without its list keeps the offers.
    answer("mall", "index", R"("not a list")");
    // This reply is valid JSON but a plain string, so there is no Products list to read. The two
    // tiles from the first reply must survive it.
    page->requestIndex();
    settle();
    EXPECT_EQ(2u, page->getGrid()->getItems()->count());
}

TEST_F(ItemShopTest, BuyingPaysTheShownPriceAndTheLastUnitSellsOut) {
    answer("mall", "index", R"({"Products":[{"ProductID":"1","Times":"2","Discount":"50"}],"RefreshCD":"60","RefreshTimes":"0"})");
    ShopItemView* page = ShopItemView::create();
    root->addChild(page);
    settle();
    ProductItemView* tile = page->tileAt(0);
    ASSERT_NE(nullptr, tile);
    EXPECT_EQ("60", caption(tile));  // 120 gems at half price
    // 100 gems cover the shown 60 but not the full 120, so a purchase that checked or charged the
    // undiscounted price would fail here. 100 - 60 leaves the 40 expected below.
    cash = 100;
    // The server prices the offer by its own table (2000 coins): the player holds that there.
    peer.player(R"({"coins":2000})");
    page->onBuy(tile->getBuyButton());
    settle();
    EXPECT_EQ(40, cash);
    // The offer's item 5 lands in item list 2. The cast also proves that the entry was created as
    // a Gem and not as some other item with that id.
    Gem* gem = dynamic_cast<Gem*>(HomeData::findItemById(HomeData::getInstance()->getItemList(2), 5));
    ASSERT_NE(nullptr, gem);
    EXPECT_EQ(1, gem->getCount());
    // Times in the reply counts units already bought, not units left: it starts at 2 and this
    // purchase makes it 3. That uses up the offer, so the existing tile is disabled without a new
    // index request.
    EXPECT_EQ(3, ShopDataManager::getInstance()->getProductAt(0)->bought);
    EXPECT_FALSE(tile->getBuyButton()->isEnabled());
    EXPECT_EQ(std::vector<std::string>{"trade.shop.BuyOK"}, notices);

    // Too few gems for the shown price: the gem tip, nothing sent.
    answer("mall", "index", R"({"Products":[{"ProductID":"1","Times":"0","Discount":"0"}],"RefreshCD":"60","RefreshTimes":"0"})");
    page->requestIndex();
    settle();
    // Counted after the new index has settled, so that only the following onBuy could add to it.
    // The discount is now 0, which puts the price at 120 against the 40 gems left.
    const size_t sent = actionsSeen().size();
    page->onBuy(page->tileAt(0)->getBuyButton());
    EXPECT_EQ(15, VIPNavigate::getInstance()->getTipKind());
    // Gives a wrongly sent request time to show up; without it the equal counts would prove
    // little.
    settle();
    EXPECT_EQ(sent, actionsSeen().size());
}

TEST_F(ItemShopTest, ACoinOfferIsCheckedAgainstCoins) {
    answer("mall", "index", R"({"Products":[{"ProductID":"2","Times":"0","Discount":"0"}],"RefreshCD":"60","RefreshTimes":"0"})");
    ShopItemView* page = ShopItemView::create();
    root->addChild(page);
    settle();
    // With no gems at all, the purchase can only go through if the check looks at coins. The offer
    // costs 5000, so 6000 becomes 1000 and the gems stay at 0.
    cash = 0;
    coins = 6000;
    page->onBuy(page->tileAt(0)->getBuyButton());
    settle();
    EXPECT_EQ(1000, coins);
    EXPECT_EQ(0, cash);
    coins = 10;
    page->onBuy(page->tileAt(0)->getBuyButton());
    // Read without settling first: the tip must be chosen inside onBuy, before any reply. Kind 3
    // is the coin tip, where a lack of gems gives 15.
    EXPECT_EQ(3, VIPNavigate::getInstance()->getTipKind());
}

TEST_F(ItemShopTest, RefreshingNeedsARefreshLeftAndTheGems) {
    ShopItemView* page = ShopItemView::create();
    root->addChild(page);
    settle();
    // No refreshes left and too few gems lead to different tips, 14 and 15. The second step
    // restores two refreshes so that the gems are the only obstacle.
    vip().setShopRefreshesLeft(0);
    page->onRefresh();
    EXPECT_EQ(14, VIPNavigate::getInstance()->getTipKind());
    vip().setShopRefreshesLeft(2);
    cash = 5;
    page->onRefresh();
    EXPECT_EQ(15, VIPNavigate::getInstance()->getTipKind());
    cash = 100;
    answer("mall", "RefreshMall",
           R"({"Products":[{"ProductID":"2","Times":"0","Discount":"0"},{"ProductID":"1","Times":"0","Discount":"0"}],)"
           R"("RefreshCD":"60","RefreshTimes":"1"})");
    // Read before the refresh, since the reply brings a new RefreshTimes and the player must be
    // charged the price in force when tapping.
    const int price = ShopDataManager::getInstance()->getRefreshPrice();
    page->onRefresh();
    settle();
    EXPECT_EQ("mall/RefreshMall", actionsSeen().back());
    EXPECT_EQ(100 - price, cash);
    // One of the two refreshes set above is used up on the client as well.
    EXPECT_EQ(1, vip().getShopRefreshesLeft());
    EXPECT_EQ(2, ShopDataManager::getInstance()->getProductCount());
}

TEST_F(ItemShopTest, EachKindOfPurchaseGrantsWhatItGives) {
    const struct {
        // num is the quantity granted, the next six fields are the balances expected afterwards,
        // and source is the number outflowSource returns for the type. Type 21 changes none of
        // these balances yet has a source, type 12 adds gems with source 0, and the unknown type
        // 99 gives nothing and also returns 0.
        int itemType, num;
        int coins, cash, dust, energy, cardBag, itemBag, source;
    } cases[] = {
        {11, 500, 500, 0, 0, 0, 0, 0, 7}, {12, 30, 0, 30, 0, 0, 0, 0, 0}, {13, 40, 0, 0, 40, 0, 0, 0, 8},
        {14, 5, 0, 0, 0, 5, 0, 0, 9},     {20, 10, 0, 0, 0, 0, 10, 0, 11}, {21, 5, 0, 0, 0, 0, 0, 0, 10},
        {22, 10, 0, 0, 0, 0, 0, 10, 12},  {99, 1, 0, 0, 0, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.itemType);
        // Each row expects absolute balances, so the player is reset first; otherwise the 500
        // coins of the first row would carry into the second.
        CGamePlayerInfoManager::purge();
        ShopProductInfo* p = product(10, 2, 0, 0, 0, c.itemType);
        p->num = c.num;
        // grant only adds and does not charge the offer: type 12 ends on 30 gems, not on 30 less
        // the price of 10. These types need neither reply data nor a list to fill.
        ShopItemView::grant(p, nullptr, nullptr);
        EXPECT_EQ(c.coins, player()->getCoins());
        EXPECT_EQ(c.cash, player()->getCash());
        EXPECT_EQ(c.dust, player()->getDust());
        EXPECT_EQ(c.energy, player()->getEnergy());
        EXPECT_EQ(c.cardBag, player()->getCardBagSize());
        EXPECT_EQ(c.itemBag, player()->getItemBagSize());
        EXPECT_EQ(c.source, ShopItemView::outflowSource(c.itemType));
    }
    // A hero card takes the card id the server made; a pack lists its items, not its currencies.
    CCDictionary* after = CCDictionary::create();
    // The card id is nested, as u_cid inside buy_after, and must be found there: the offer's own
    // itemId of 11 is not the id under which the card is stored.
    after->setObject(CCString::create("4242"), "u_cid");
    CCDictionary* heroData = CCDictionary::create();
    heroData->setObject(after, "buy_after");
    ShopProductInfo* hero = product(10, 2, 0, 0, 0, 15);
    hero->itemId = 11;
    ShopItemView::grant(hero, heroData, nullptr);
    ASSERT_NE(nullptr, HomeData::getInstance()->findCard(4242));
    CCArray* pack = CGameJsonHelper::parseArray(
        R"([{"ItemType":"4","ItemID":"1","Num":"2"},{"ItemType":"4","ItemID":"2","Num":"1"},{"ItemType":"11","ItemID":"0","Num":"500"}])");
    CCArray* listed = CCArray::create();
    // Resets the player again so that the pack's 500 coins are the whole balance.
    CGamePlayerInfoManager::purge();
    ShopItemView::grant(product(10, 2, 0, 0, 0, 19), pack, listed);
    // The two type 4 entries go into the list and the type 11 entry goes straight to the coins, so
    // three entries give a count of two.
    EXPECT_EQ(2u, listed->count());
    EXPECT_EQ(500, player()->getCoins());
}

TEST_F(ItemShopTest, TheSceneShowsATabOnceAndTheMoneySideSwitchesViews) {
    ShopScene* scene = ShopScene::create();
    ASSERT_NE(nullptr, scene);
    scene->showTab(2, 0);
    EXPECT_EQ(2, scene->getShownTab());
    ASSERT_NE(nullptr, scene->getCashView());
    ASSERT_NE(nullptr, scene->getVipView());
    EXPECT_EQ(1, scene->getVipView()->getSelectedLevel());  // VIP 0: the next level
    EXPECT_TRUE(scene->getCashView()->isVisible());
    EXPECT_FALSE(scene->getVipView()->isVisible());
    // Showing the tab that is already open must add nothing, so the child count is taken after the
    // first showTab and compared after the second.
    const unsigned children = scene->getChildrenCount();
    scene->showTab(2, 0);
    EXPECT_EQ(children, scene->getChildrenCount());
    scene->showVipTab();
    EXPECT_EQ(2, scene->getShownTab());
    EXPECT_TRUE(scene->getVipView()->isVisible());
    // The money side keeps both views and swaps them, so the tab number stays 2. The recharge list
    // is pushed far off the screen, where it can take no touches meant for the VIP view.
    EXPECT_FLOAT_EQ(-10000, scene->getCashView()->getPositionY());
    EXPECT_FLOAT_EQ(scene->getVipTabButton()->getPositionY() - 30, scene->getMarker()->getPositionY());
    // Another tab later rebuilds without adding a view twice.
    scene->showTab(1, 0);
    scene->showTab(3, 0);
    int content = 0;
    CCObject* o = nullptr;
    // The comparison is evaluated before the addition, so each child with the content tag adds 1.
    // More than two after several switches would mean that views of an earlier tab were left
    // behind.
    CCARRAY_FOREACH(scene->getChildren(), o) content += static_cast<CCNode*>(o)->getTag() == ShopScene::kContentTag;
    EXPECT_EQ(2, content);
}

}  // namespace

namespace {

TEST_F(ItemShopTest, ClosingWaitsForTheTutorialAndEnteringTheItemShopShowsItsHelp) {
    tutorialtest::writeTutorial(cocos2d::CCFileUtils::sharedFileUtils()->getResourceRoot(), {"kFTUE_Tip_Shop_1"});
    ASSERT_TRUE(tutorialtest::runStep("kFTUE_Tip_Shop_1"));
    ShopScene* scene = ShopScene::create();
    scene->showTab(1, 0);
    director->pushScene(scene);
    // pushScene takes effect on the next frame, so the help shown on entering appears only after
    // this one.
    frames(1);
    EXPECT_EQ(1, services.count("showInfoFrame"));
    EXPECT_TRUE(services.saw("showInfoFrame:12"));
    scene->onClose();
    EXPECT_EQ(0, services.count("popScene"));
    // Ends the running step. The same onClose that was ignored a moment ago must now pop the scene
    // and take the help frame away.
    FTUEManager::purge();  // the step is over
    scene->onClose();
    EXPECT_EQ(1, services.count("popScene"));
    EXPECT_EQ(1, services.count("removeInfoFrame"));
    settle();
}

TEST_F(ItemShopTest, TappingAGemPotionOrMaterialOfferShowsItsDetail) {
    answer("mall", "index",
           R"({"Products":[{"ProductID":"1","Times":"0","Discount":"0"}],"RefreshCD":"60","RefreshTimes":"0"})");
    ShopItemView* page = ShopItemView::create();
    root->addChild(page);
    settle();
    const unsigned before = root->getChildrenCount();
    // Passes the grid's own cell, as offer 1 is a gem. The detail layer is added to root, not to
    // the page, hence the child count taken beforehand.
    page->gridItemTapped(static_cast<CCNode*>(page->getGrid()->getItems()->objectAtIndex(0)));
    ASSERT_EQ(before + 1, root->getChildrenCount());
    EXPECT_NE(nullptr, dynamic_cast<ItemCardInfoLayer*>(root->getChildren()->lastObject()));
}

}  // namespace

namespace {

// On a wider frame (1280x720: 1366 design units, the height fixed) the item shop's grid, its
// refresh bar and the recharge list keep to the 1024-wide background, centred, rather than start
// at the frame's left edge; on the design's own shape they span the screen as before.
TEST_F(ItemShopTest, TheShopsTilesKeepToTheBackgroundOnAWiderFrame) {
    answer("mall", "index", R"({"Products":[{"ProductID":"1","Times":"1","Discount":"0"}],"RefreshCD":"600"})");
    answer("pay", "userProductList", R"([])");
    // left is the expected left edge of the centred background. 800x600 has the design's 4:3 shape
    // and gives 0; 1280x720 gives (1366 - 1024) / 2 = 171.
    struct Case {
        float frameWidth, frameHeight, left;
    } cases[] = {{1024, 768, 0}, {800, 600, 0}, {1280, 720, 171}};
    for (const Case& c : cases) {
        CCEGLView* view = CCEGLView::sharedOpenGLView();
        // The frame size comes first because the design resolution is scaled from it, and both
        // precede the pages, which lay themselves out for the current width.
        view->setFrameSize(c.frameWidth, c.frameHeight);
        view->setDesignResolutionSize(1024, 768, kResolutionFixedHeight);
        director->setOpenGLView(view);
        ShopItemView* page = ShopItemView::create();
        // This local is the recharge view and hides the fixture's gem balance of the same name
        // inside the loop.
        ShopCashView* cash = ShopCashView::create();
        ASSERT_TRUE(page && cash);
        root->addChild(page);
        root->addChild(cash);
        settle();
        const float right = c.left + 1024;
        EXPECT_NEAR(c.left, page->getGrid()->getPositionX(), 1) << c.frameWidth;
        EXPECT_FLOAT_EQ(1024, page->getGrid()->getViewSize().width) << c.frameWidth;
        // The bar stands as far from the background's right side as from the screen's on the
        // design's own shape.
        const CCPoint bar = page->getRefreshButton()->getParent()->convertToWorldSpace(CCPointZero);
        // On the wide frame the right edge is 171 + 1024 = 1195, which puts the bar at 935; on the
        // design's shape it stands at 764.
        EXPECT_NEAR(right - 260, bar.x, 1) << c.frameWidth;
        EXPECT_NEAR(c.left, cash->getTable()->getPositionX(), 1) << c.frameWidth;
        EXPECT_FLOAT_EQ(1024, cash->getTable()->getViewSize().width) << c.frameWidth;
        // Both views were laid out for this frame size, so they leave root before the next case
        // changes it.
        page->removeFromParent();
        cash->removeFromParent();
    }
}

}  // namespace
