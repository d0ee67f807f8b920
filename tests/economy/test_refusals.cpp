// Purchases the game server refuses although the screen believes the player can pay: the server's
// error is shown, nothing is credited, and neither the screen's holdings nor the server's change.
// And a reply that reports a holding below zero is an error, not a balance.
#include <functional>

#include "ShopScreenTest.h"
#include "economy/ProductItemView.h"
#include "economy/ShopDataManager.h"
#include "economy/ShopItemView.h"
#include "gamedata/ServerReply.h"
#include "ui/CGameNormalButton.h"

USING_NS_CC;

namespace {

class RefusalTest : public economytest::ShopScreenTest {
protected:
    void SetUp() override {
        ShopScreenTest::SetUp();
        // The server prices as the screen's database does.
        peer.staticTables(databaseSql());
    }
    // Buys the first tile of a shop page whose index offers the one product.
    void buyOffer(const char* productId, const char* times) {
        answer("mall", "index", std::string(R"({"Products":[{"ProductID":")") + productId + R"(","Times":")" + times +
                                    R"(","Discount":"0"}],"RefreshCD":"60","RefreshTimes":"0"})");
        ShopItemView* page = ShopItemView::create();
        root->addChild(page);
        settle();
        ASSERT_NE(nullptr, page->tileAt(0));
        page->onBuy(page->tileAt(0)->getBuyButton());
        settle();
    }
    // What the screen holds, and the item bag's size.
    std::vector<int> screenHoldings() {
        return {int(coins), int(cash), int(energy), int(HomeData::getInstance()->getItemList(2)->count())};
    }
};

TEST_F(RefusalTest, APurchaseTheServerCannotChargeChangesNeitherSide) {
    const struct Case {
        const char* name;
        const char* serverHoldings;  // less than the screen shows
        int errcode;
        std::function<void()> buy;
    } cases[] = {
        {"a gem offer", R"({"coins":10000,"cash":10,"energy":10})", 130011,
         [this] { buyOffer("1", "3"); }},
        {"a coin offer", R"({"coins":100,"cash":1000,"energy":10})", 130010,
         [this] { buyOffer("2", "0"); }},
        {"energy", R"({"coins":10000,"cash":10,"energy":10})", 130011,
         [this] {
             vip().setEnergyBuysLeft(1);
             VIPNavigate* tips = VIPNavigate::getInstance();
             tips->showTip(VipTip::BuyEnergy, 0);
             tips->confirm();
             settle();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        peer.player(c.serverHoldings);
        const Json::Value before = peer.holdings();
        const std::vector<int> shown = screenHoldings();
        errors.clear();
        notices.clear();
        c.buy();
        EXPECT_EQ(std::vector<int>{c.errcode}, errors);
        EXPECT_TRUE(notices.empty());
        EXPECT_EQ(shown, screenHoldings());
        EXPECT_EQ(before, peer.holdings());
        root->removeAllChildren();
    }
}

// The energy purchase's reply names the holdings after it: the screen takes them; a holding below
// zero in it is shown as an unreadable reply and changes nothing.
TEST_F(RefusalTest, AnEnergyPurchaseTakesTheHoldingsItsReplyReports) {
    peer.player(R"({"cash":500,"energy":10})");
    cash = 450;  // the screen is behind the server
    vip().setEnergyBuysLeft(1);
    VIPNavigate* tips = VIPNavigate::getInstance();
    tips->showTip(VipTip::BuyEnergy, 0);
    tips->confirm();
    settle();
    ASSERT_EQ(std::vector<std::string>{"vip/buyenergy"}, actionsSeen());
    const Json::Value held = peer.holdings();
    EXPECT_EQ(held["gems"].asInt(), int(cash));
    EXPECT_EQ(held["energy"].asInt(), int(energy));
    EXPECT_LT(int(cash), 500);

    answer("vip", "buyenergy", R"({"energy":"-1","diamond":"5"})");
    vip().setEnergyBuysLeft(1);
    const std::vector<int> shown = screenHoldings();
    tips->showTip(VipTip::BuyEnergy, 0);
    tips->confirm();
    settle();
    EXPECT_EQ(std::vector<int>{ServerReply::kNotAReply}, errors);
    EXPECT_EQ(shown, screenHoldings());
    EXPECT_EQ(1, vip().getEnergyBuysLeft());
}

}  // namespace
