// The VIP page, its gifts and the two VIP boxes: the level cells, the buy button's states, a
// purchase against the local server, the gifts a rise opens, and the boxes' cells and buttons.
#include <climits>

#include "ShopScreenTest.h"
#include "economy/GiftRewardLayer.h"
#include "economy/ShopCashView.h"
#include "economy/VIPLevelUPLayer.h"
#include "economy/VipInfoView.h"
#include "home/CGameItemCard.h"
#include "support/ButtonParts.h"
#include "ui/CGameNormalButton.h"
#include "ui/NewTableView.h"

// Drives the VIP page, its gift list and the gift and level-up boxes through the shop fixture. The
// first two tests check plain gift rules without a screen. The others set the player's level,
// experience or gems, build a layer, in most cases add it to root and let frames or the peer's
// replies run, then read labels, sizes and wallet back. Notices, message boxes and the status bar
// flag are the fixture's records, so a test can confirm one box several times under changed funds.
// State has to be set before the layer is created or the button pressed, since that is when it is
// read.
USING_NS_CC;
USING_NS_CC_EXT;

namespace {

using economytest::ShopScreenTest;
using VipPageTest = ShopScreenTest;

// The id is offset from the level and the former price is double the price, so mixing up either
// pair shows: level 2 gives id 102, price 100, former price 200.
VipGift gift(int level, bool buyable, int price = 100) {
    VipGift g;
    g.giftId = 100 + level;
    g.vipLevel = level;
    g.buyable = buyable;
    g.price = price;
    g.formerPrice = price * 2;
    return g;
}

// The texts of a cell's labels.
std::vector<std::string> texts(CCNode* cell) {
    std::vector<std::string> out;
    CCObject* o = nullptr;
    // Looks at direct children only, so a label nested inside another node is not found.
    // CCARRAY_FOREACH skips a null array, which makes a childless cell an empty list.
    CCARRAY_FOREACH(cell->getChildren(), o) {
        if (auto* label = dynamic_cast<CCLabelTTF*>(o)) out.push_back(label->getString());
    }
    return out;
}

bool has(const std::vector<std::string>& list, const std::string& text) {
    // Compares whole strings. A substring search would find "vip.locked" inside "vip.locked2" and
    // blur reached levels with locked ones.
    return std::find(list.begin(), list.end(), text) != list.end();
}

TEST_F(VipPageTest, TheBuyButtonFollowsTheGiftAndTheLevel) {
    // The buyable flag alone decides whether the button is enabled; the level only explains a
    // refusal. At player level 5 an unbuyable level 2 gift counts as bought and loses its former
    // price, while an unbuyable level 7 gift is merely out of reach and keeps it.
    const struct {
        int giftLevel;
        bool buyable;
        int playerLevel;
        bool enabled, formerPrice;
        const char* text;
        const char* image;
    } cases[] = {
        {2, false, 5, false, false, "vip.gift.hasbought", "AuctionUI/ShopProductUI/s_productVIP_button_gray.png"},
        {2, true, 5, true, true, "vip.tip.price", "AuctionUI/ShopProductUI/s_productVIP_button.png"},
        {7, false, 5, false, true, "vip.tip.price", "AuctionUI/ShopProductUI/s_productVIP_button_gray.png"},
        {7, true, 5, true, true, "vip.tip.price", "AuctionUI/ShopProductUI/s_productVIP_button.png"},
    };
    for (const auto& c : cases) {
        VipGift g = gift(c.giftLevel, c.buyable);
        VipGiftButton button = VipGiftButton::forGift(&g, c.playerLevel);
        EXPECT_TRUE(button.visible);
        EXPECT_EQ(c.enabled, button.enabled);
        EXPECT_EQ(c.formerPrice, button.showsFormerPrice);
        EXPECT_EQ(c.text, button.text);
        EXPECT_EQ(c.image, button.image);
    }
    // Without a gift for the shown level there is no button at all.
    EXPECT_FALSE(VipGiftButton::forGift(nullptr, 3).visible);
}

TEST_F(VipPageTest, ARiseOpensOnlyTheGiftsOfTheLevelsNewlyReached) {
    std::vector<VipGift> gifts;
    for (int level = 1; level <= 6; ++level) gifts.push_back(gift(level, false));
    gifts[0].buyable = false;  // level 1: bought before
    gifts[1].buyable = true;   // level 2: reached, not bought
    // A rise from 2 to 4 turns on levels 3 and 4 and leaves level 2 as it was. Level 1 must stay
    // shut, or a gift already bought could be bought again; 5 and 6 are above the new level.
    VipGift::openLevels(gifts, 2, 4);
    const bool expected[] = {false, true, true, true, false, false};
    for (size_t i = 0; i < gifts.size(); ++i) EXPECT_EQ(expected[i], gifts[i].buyable) << "level " << i + 1;
}

TEST_F(VipPageTest, ThePageShowsTheReachedTheNextAndTheLockedLevels) {
    setVipLevel(3);
    vip().setVipExp(1500);
    setVipLevel(3);
    VipInfoView* page = VipInfoView::create(4);
    ASSERT_NE(nullptr, page);
    root->addChild(page);
    frames(1);
    EXPECT_EQ(4, page->getSelectedLevel());
    EXPECT_EQ(std::string("vip.tip.level"), page->getLevelText()->getString());
    for (int level = 1; level <= 10; ++level) {
        // The table runs from the top level down: level 10 is index 0 and level 1 is index 9.
        CCTableViewCell* cell = page->getTable()->cellAtIndex(unsigned(10 - level));
        if (!cell) continue;  // off screen
        SCOPED_TRACE(level);
        const auto shown = texts(cell);
        EXPECT_EQ(level <= 3, has(shown, "vip.locked2"));
        EXPECT_EQ(level > 4, has(shown, "vip.locked"));
        // The one progress bar belongs to the next level's cell, here 4, which carries neither of
        // the two lock texts.
        EXPECT_EQ(level == 4, page->getExpBar()->getParent() == cell);
    }
    // 1500 of 3000 on a track of 280 gives 140; both sides are cut to int because the content size
    // is a float.
    EXPECT_EQ(int(1500 * 280 / 3000), int(page->getExpBar()->getContentSize().width));
    settle();
    ASSERT_EQ(3u, page->getGifts().size());  // the peer's list
}

TEST_F(VipPageTest, AtTheTopLevelThePageOpensOnTenWithoutAProgressCell) {
    setVipLevel(10);
    // Level 11 does not exist, so the page has to settle on 10.
    VipInfoView* page = VipInfoView::create(11);
    root->addChild(page);
    frames(1);
    EXPECT_EQ(10, page->getSelectedLevel());
    EXPECT_EQ(std::string("vip.tip.maxlev"), page->getLevelText()->getString());
    // With no next level no cell takes the bar, so it exists without a parent.
    EXPECT_EQ(nullptr, page->getExpBar()->getParent());
    EXPECT_EQ(280, VipInfoView::barWidth(120000, 0));  // no next threshold divides nothing
}

// Experience from the server at the int's limits: the bar's width is worked out in 64 bits and
// stays within the track, and the page showing it builds.
TEST_F(VipPageTest, ExperienceAtTheLimitsKeepsTheBarOnItsTrack) {
    const struct {
        int exp, next, width;
    } cases[] = {{INT_MAX, 3000, 280},  {INT_MAX, INT_MAX, 280}, {INT_MIN, 3000, 0},
                 {INT_MIN, INT_MAX, 0}, {1500, 3000, 140},       {INT_MAX / 2, INT_MAX, 139}};
    for (const auto& c : cases)
        EXPECT_EQ(c.width, VipInfoView::barWidth(c.exp, c.next)) << c.exp << " of " << c.next;
    for (int exp : {INT_MAX, INT_MIN, 0}) {
        setVipLevel(3);
        vip().setVipExp(exp);
        VipInfoView* page = VipInfoView::create(4);
        ASSERT_NE(nullptr, page) << exp;
        root->addChild(page);
        frames(1);
        EXPECT_GE(page->getExpBar()->getContentSize().width, 0) << exp;
        EXPECT_LE(page->getExpBar()->getContentSize().width, 280) << exp;
        page->removeFromParent();
    }
}

TEST_F(VipPageTest, BuyingAGiftChecksLevelGemsAndStateThenAppliesTheReply) {
    const buttontest::ListedPictureSizes sizes;
    setVipLevel(5);
    // Both answers are in place before the page exists, so the list it holds after settle() is
    // this one: level 2 buyable, level 7 not.
    answer("vip", "getvipgiftlist",
           R"([{"gift_id":"2","vip_level":"2","buy":"1","price":"100","info":[]},)"
           R"({"gift_id":"7","vip_level":"7","buy":"0","price":"700","info":[]}])");
    // The two rows of type 11 must be added up, 300 + 200 = 500 coins, and the type 15 row has to
    // arrive as card 5151.
    answer("vip", "BuyVipGift",
           R"([{"type":"11","id":"0","num":"300","card_id":"0","trade_type":"1"},)"
           R"({"type":"11","id":"0","num":"200","card_id":"0","trade_type":"1"},)"
           R"({"type":"15","id":"5151","num":"1","card_id":"11","trade_type":"1"}])");
    VipInfoView* page = VipInfoView::create(7);
    root->addChild(page);
    settle();
    ASSERT_EQ(2u, page->getGifts().size());
    EXPECT_EQ(200, page->getGifts()[0].formerPrice);  // the level's own column
    EXPECT_TRUE(page->getBuyButton()->isVisible());
    // The former price stands over the button, struck through, on its middle.
    EXPECT_EQ(std::vector<std::string>{}, buttontest::partsOffTheirButtons(page));
    EXPECT_FLOAT_EQ(0, page->getFormerPriceText()->getPositionX());
    // The page opened on level 7 and the player is at 5, so the refusal comes at once as a notice,
    // before any confirm box.
    page->onBuy();
    EXPECT_EQ(std::vector<std::string>{"error.160610"}, notices);

    page->showLevel(2);
    // Ten gems do not cover the price of 100, yet the confirm box still opens; the shortage is
    // noticed only on confirming.
    cash = 10;
    page->onBuy();
    ASSERT_EQ(1u, boxes.size());
    EXPECT_EQ("vip.gift.buy.confirm", boxes[0].text);
    confirmLastBox();
    EXPECT_EQ("vip.tips.Diamond", notices.back());

    // The same box is confirmed again with enough gems: 150 - 100 leaves 50. Coins start at 0 so
    // that the 500 can only be the reply's.
    cash = 150;
    coins = 0;
    confirmLastBox();
    settle();
    EXPECT_EQ("vip/BuyVipGift", actionsSeen().back());
    EXPECT_EQ(500, player()->getCoins());
    EXPECT_EQ(50, cash);
    EXPECT_NE(nullptr, HomeData::getInstance()->findCard(5151));
    EXPECT_FALSE(page->getGifts()[0].buyable);
    EXPECT_FALSE(page->getBuyButton()->isEnabled());
    // Bought and reached: the gift box stays shut.
    const unsigned children = root->getChildrenCount();
    page->onGiftBox();
    EXPECT_EQ(children, root->getChildrenCount());
    // With 500 gems the price is no obstacle, so this third confirm can only be refused because
    // the gift is already bought.
    cash = 500;
    confirmLastBox();
    EXPECT_EQ("vip.gift.hasbought.error", notices.back());
}

TEST_F(VipPageTest, TheGiftBoxShowsItsItemsAndHandsTheBuyBack) {
    // One item for each kind of cell: the first becomes a card under tag 1, the second a labelled
    // amount of 500, and the third leaves its cell empty but still counted.
    const std::vector<VipGiftItem> items = {{2, 1, 2}, {11, 0, 500}, {3, 1, 1}};
    GiftRewardLayer* box = GiftRewardLayer::create(items, -151, 300, 100);
    ASSERT_NE(nullptr, box);
    CCArray* cells = box->getGrid()->getItems();
    ASSERT_EQ(3u, cells->count());
    auto* first = static_cast<CCNode*>(cells->objectAtIndex(0));
    EXPECT_NE(nullptr, dynamic_cast<CGameItemCard*>(first->getChildByTag(1)));
    const auto coinTexts = texts(static_cast<CCNode*>(cells->objectAtIndex(1)));
    EXPECT_TRUE(has(coinTexts, "500"));
    EXPECT_TRUE(has(coinTexts, "CATY_11"));
    EXPECT_EQ(0u, static_cast<CCNode*>(cells->objectAtIndex(2))->getChildrenCount());

    struct Listener : CCObject {
        int calls = 0;
        void onBuy(CCObject*) { ++calls; }
    } listener;
    // menu_selector needs a CCObject method taking a CCObject*, which is why the listener has that
    // shape.
    box->setBuyCallback(&listener, menu_selector(Listener::onBuy));
    root->addChild(box);
    EXPECT_FALSE(statusBarVisible);
    box->onBuy(box->getBuyButton());
    EXPECT_EQ(1, listener.calls);
    // No frame runs after create(), so by the cocos2d-x autorelease rule the box can still be read
    // once it has left root.
    EXPECT_EQ(nullptr, box->getParent());
    EXPECT_TRUE(statusBarVisible);

    GiftRewardLayer* plain = GiftRewardLayer::create(items, -151, 300, 100);
    root->addChild(plain);
    // With no callback set, buying must still close the box.
    plain->onBuy(plain->getBuyButton());
    EXPECT_EQ(nullptr, plain->getParent());
}

TEST_F(VipPageTest, TheLevelUpBoxShowsTheNewLevelAndHoldsTheTouches) {
    setVipLevel(10);
    VIPLevelUPLayer* box = VIPLevelUPLayer::create();
    ASSERT_NE(nullptr, box);
    root->addChild(box);
    EXPECT_EQ(std::string("vip.tip.maxlev"), box->getLevelText()->getString());
    EXPECT_EQ(std::string("vip.info.level10"), box->getBenefitsText()->getString());
    EXPECT_FALSE(statusBarVisible);
    // Lower numbers come first in cocos2d-x touch dispatch, so the buttons get a touch before the
    // box does.
    EXPECT_EQ(VIPLevelUPLayer::kButtonPriority + 1, priorityOf(box));
    // The button and level text are checked only after a second has passed.
    seconds(1);
    EXPECT_TRUE(box->getOkButton()->isVisible());
    EXPECT_TRUE(box->getLevelText()->isVisible());
    // The benefits begin under the level text, not across it.
    EXPECT_LE(box->getBenefitsText()->boundingBox().getMaxY(), box->getLevelText()->boundingBox().getMinY());
    box->onClose();
    EXPECT_TRUE(statusBarVisible);
}

TEST_F(VipPageTest, ARiseWhileTheRechargeListIsUpAddsOneLevelUpBoxEachTime) {
    ShopCashView* page = ShopCashView::create();
    root->addChild(page);
    // Counted after the page is added, so the two extra children are the boxes alone: one for each
    // post, neither doubled nor dropped.
    const unsigned before = root->getChildrenCount();
    for (int i = 0; i < 2; ++i) CCNotificationCenter::sharedNotificationCenter()->postNotification("MSG_VIP_LEVEL_UP");
    EXPECT_EQ(before + 2, root->getChildrenCount());
}

}  // namespace
