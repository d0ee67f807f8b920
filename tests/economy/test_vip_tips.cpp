// The VIP limit tips: the text and button of every kind of limit, the VIP page level or recharge
// tab their button opens, and the fast buys of coins and energy against the local server.
#include "ShopScreenTest.h"
#include "economy/ShopScene.h"
#include "economy/VipInfoView.h"

// Checks VIPNavigate, the single object that turns a limit into a text, a button and a way out.
// showTip settles the message, the button text and any fast buy offer at once, while the box
// itself appears after a short wait. Confirming then opens a shop tab, sends a purchase, or
// switches to another tip when the purchase cannot go ahead. The navigator is a singleton, so its
// last tip and offer stay until the next showTip.
USING_NS_CC;

namespace {

using economytest::ShopScreenTest;
using VipTipsTest = ShopScreenTest;

// One row of the limit table: kind and value are what showTip receives, the rest is what must come
// out.
struct TipCase {
    int vipLevel, kind, value;
    const char* message;
    const char* button;  // "" for the single OK box
    int tab;             // the shop tab the button opens; 0 none
    int pageLevel;       // the VIP page's level for tab 3
};

TEST_F(VipTipsTest, EveryKindNamesItsLimitAndItsWayOut) {
    // The page level is not simply the player's level plus one: kind 14 at VIP 1 leads to level 4.
    // Kind 18 also depends on the value, with 2 leading to level 5 and 6 meaning nothing more to
    // gain. Kind 15 leads to tab 2 at VIP 0 and VIP 10 alike.
    const TipCase cases[] = {
        {10, 6, 0, "vip.tips.FightBossLimit.max", "", 0, 0},
        {3, 5, 0, "vip.tips.FriendLimit", "vip.view", 3, 4},
        {3, 2, 0, "vip.tips.EnergyLimit", "vip.view", 3, 4},
        {10, 4, 0, "vip.tips.times.max", "", 0, 0},
        {0, 8, 0, "vip.tips.EnableMopUp", "vip.view", 3, 2},
        {10, 8, 0, "vip.tips.EnableMopUp", "", 0, 0},
        {1, 12, 0, "vip.tips.EnableMopUpTen", "vip.view", 3, 3},
        {1, 13, 0, "vip.tips.EnableBatchSell", "vip.view", 3, 3},
        {1, 14, 0, "vip.tips.ShopRefreshLimit", "vip.view", 3, 4},
        {0, 15, 0, "vip.tips.Diamond", "home.msg.ok", 2, 0},
        {10, 15, 0, "vip.tips.Diamond", "home.msg.ok", 2, 0},
        {0, 16, 0, "vip.tips.EnableMopUpDungeon", "vip.view", 3, 5},
        {0, 17, 0, "vip.tips.EnableMopUpBoss", "vip.view", 3, 6},
        {0, 18, 2, "vip.tips.StrengthLimitSlot", "vip.view", 3, 5},
        {0, 18, 6, "vip.tips.SlotMax", "", 0, 0},
        {0, 21, 0, "vip.tips.Max", "", 0, 0},
    };
    VIPNavigate* tips = VIPNavigate::getInstance();
    for (const TipCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " at VIP " << c.vipLevel << " value " << c.value);
        setVipLevel(c.vipLevel);
        boxes.clear();
        // The list holds a reference to each pushed scene, so these are released before the
        // pointers are dropped.
        for (CCScene* scene : pushed) scene->release();
        pushed.clear();
        ASSERT_TRUE(tips->showTip(VipTip(c.kind), c.value));
        EXPECT_EQ(c.message, tips->getMessage());
        EXPECT_EQ(c.button, tips->getButtonText());
        EXPECT_TRUE(boxes.empty()) << "the box waits 0.1 s";
        // Enough frames to pass the wait: at 1/30 s each, four make about 0.13 s.
        frames(4);
        ASSERT_EQ(1u, boxes.size());
        // A box with a way out closes by its cancel button, a single-button box by OK.
        EXPECT_EQ(c.button[0] ? "home.msg.cancel" : "home.msg.ok",
                  economytest::EconomyServices::closingButton(boxes.back()));
        if (!c.button[0]) {
            // No target means OK only closes the box, so there is nothing to confirm.
            EXPECT_EQ(nullptr, boxes.back().target);
            continue;
        }
        confirmLastBox();
        if (!c.tab) continue;
        ASSERT_EQ(1u, pushed.size());
        auto* shop = dynamic_cast<ShopScene*>(pushed.back());
        ASSERT_NE(nullptr, shop);
        EXPECT_EQ(c.tab, shop->getShownTab());
        if (c.tab == 3) {
            EXPECT_EQ(c.pageLevel, shop->getVipView()->getSelectedLevel());
        }
    }
    // An unknown kind is refused through the return value.
    EXPECT_FALSE(tips->showTip(VipTip(22), 0));
}

TEST_F(VipTipsTest, TwoTipsWithinATenthOfASecondShowOneBoxWithTheSecondText) {
    VIPNavigate::getInstance()->showTip(VipTip::BossLimit, 0);
    // One frame is shorter than the wait, so the second tip arrives while the first box is still
    // pending and must replace its text instead of adding a box.
    frames(1);
    VIPNavigate::getInstance()->showTip(VipTip::SupplyLimit, 0);
    frames(6);
    ASSERT_EQ(1u, boxes.size());
    EXPECT_EQ("vip.tips.SupplyDungeonLimit", boxes[0].text);
}

TEST_F(VipTipsTest, FastBuyOffersFollowTheDaysPurchases) {
    VIPNavigate* tips = VIPNavigate::getInstance();
    tips->showTip(VipTip::BuyEnergy, 0);
    ASSERT_NE(nullptr, tips->getPendingOffer());
    // The offer can be read without running a frame. The price climbs with the purchases already
    // made: 80 at first, 300 after three.
    EXPECT_FLOAT_EQ(80, tips->getPendingOffer()->price);
    EXPECT_EQ(100, tips->getPendingOffer()->num);
    EXPECT_EQ("home.msg.ok", tips->getButtonText());
    vip().setEnergyBuysDone(3);
    tips->showTip(VipTip::BuyEnergy, 0);
    EXPECT_FLOAT_EQ(300, tips->getPendingOffer()->price);
    // The status bar's buttons ask with value 1, which picks the shorter text.
    tips->showTip(VipTip::BuyCoins, 1);
    EXPECT_EQ("vip.fastbuy.item.1", tips->getMessage());
    tips->showTip(VipTip::BuyCoins, 0);
    EXPECT_EQ("vip.fastbuy.item", tips->getMessage());
}

TEST_F(VipTipsTest, ConfirmingAFastBuyChecksPurchasesAndGemsBeforeAsking) {
    VIPNavigate* tips = VIPNavigate::getInstance();
    // The purchase count is checked before the gems: with none left, confirming turns the tip into
    // kind 4.
    vip().setCoinBuysLeft(0);
    tips->showTip(VipTip::BuyCoins, 0);
    tips->confirm();
    EXPECT_EQ(4, tips->getTipKind());
    vip().setCoinBuysLeft(2);
    // Purchases remain now, but 40 gems are too few, so confirming leads to kind 15, the gem tip.
    cash = 40;
    tips->showTip(VipTip::BuyCoins, 0);
    tips->confirm();
    EXPECT_EQ(15, tips->getTipKind());
    // Gives a request time to go out, so the empty list proves that neither refusal reached the
    // server.
    settle();
    EXPECT_TRUE(actionsSeen().empty());
}

TEST_F(VipTipsTest, AFastBuyOfCoinsIsAppliedFromTheServersSuccess) {
    VIPNavigate* tips = VIPNavigate::getInstance();
    vip().setCoinBuysLeft(2);
    vip().setCoinBuysDone(0);
    cash = 100;
    coins = 0;
    tips->showTip(VipTip::BuyCoins, 0);
    // Confirms directly, without waiting for the box.
    tips->confirm();
    settle();
    ASSERT_EQ(std::vector<std::string>{"vip/buycoins"}, actionsSeen());
    EXPECT_EQ(5050, coins);
    // The first coin purchase costs 50 of the 100 gems. It also moves one purchase from left to
    // done, in the VIP data and in the offer still held.
    EXPECT_EQ(50, cash);
    EXPECT_EQ(1, vip().getCoinBuysLeft());
    EXPECT_EQ(1, vip().getCoinBuysDone());
    EXPECT_EQ(1, tips->getPendingOffer()->bought);
    EXPECT_EQ(std::vector<std::string>{"trade.shop.BuyOK"}, notices);

    // A refusal changes nothing and shows its code.
    peer.override(R"({"module":"vip","action":"buyenergy","reply":{"optcode":"false","errcode":"160301"}})");
    // One purchase left and 100 gems get past the local checks, so the error can only be the
    // server's.
    vip().setEnergyBuysLeft(1);
    cash = 100;
    tips->showTip(VipTip::BuyEnergy, 0);
    tips->confirm();
    settle();
    EXPECT_EQ(10, energy);
    EXPECT_EQ(100, cash);
    EXPECT_EQ(1, vip().getEnergyBuysLeft());
    EXPECT_EQ(std::vector<int>{160301}, errors);
}

}  // namespace
