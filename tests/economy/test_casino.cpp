// The casino: the price of a spin, the light's run and stop, the slot's drag and drop, and the
// spins against the local server with the prizes they apply.
#include <cmath>

#include "GachaPeerTest.h"
#include "economy/CasinoRules.h"
#include "economy/CasinoScene.h"
#include "gamedata/MessageObj.h"
#include "home/CGameItemCard.h"
#include "home/HeroTableViewCell.h"
#include "home/HomeCard.h"
#include "ui/CGameMsgboxLayer.h"
#include "ui/CGameNormalButton.h"
#include "ui/CGameStrokeLabel.h"
#include "ui/NewTableView.h"

// Tests the casino in two layers. The plain ones call the price functions and step a SpinLight by
// hand with simulated time. The screen ones open a CasinoScene on the test peer, drop one of two
// hero cards into the slot, press a pay button and run frames until the light is idle. The spin's
// outcome comes from the reply set with answer() or override(), so each reply must be in place
// before the button is pressed. What is then checked is the card, the balances, the flown prizes,
// the panels and the requests sent.
USING_NS_CC;

namespace {

using economytest::GachaPeerTest;
using casino::SpinLight;

// The exact colour of a raised value in the result panel; a near shade counts as not raised.
bool green(CCLabelTTF* label) {
    const ccColor3B c = label->getColor();
    return c.r == 52 && c.g == 255 && c.b == 58;
}

// Builds the ten chances from (stone, right) pairs. Stones count from 1 and the array from 0, so
// {7, 1000} lands at index 6, and stones not listed stay at 0. Stones must lie in 1 to 10, since
// the index is not checked.
std::array<int, 10> chances(std::initializer_list<std::pair<int, int>> stones) {
    std::array<int, 10> c{};
    for (auto [stone, right] : stones) c[size_t(stone - 1)] = right;
    return c;
}

// A right of 1000 counts a stone's whole value. An exact hundred is not raised (1200 stays 1200),
// while 1234.9 goes up to 1300. Gems are the coin price divided by 100, so the gem price is taken
// from the rounded coins: 1300 gives 13. The rarity case comes to 13000 x 4.82 = 62660, hence
// 62700.
TEST(CasinoRulesTest, ThePriceIsTheExpectedValueRoundedUpToHundreds) {
    EXPECT_EQ(0, casino::coinPrice(casino::spinValue(1, 1, 1, chances({}))));
    EXPECT_EQ(1000, casino::coinPrice(casino::spinValue(1, 1, 1, chances({{10, 1000}}))));
    EXPECT_EQ(10, casino::gemPrice(1000));
    EXPECT_EQ(1300, casino::coinPrice(1234.9f));
    EXPECT_EQ(13, casino::gemPrice(casino::coinPrice(1234.9f)));
    EXPECT_EQ(1200, casino::coinPrice(1200.0f));
    EXPECT_EQ(12, casino::gemPrice(1200));
    // Stone 1 alone: three times 200 at level 1; the level raises it by 7 % a level.
    EXPECT_EQ(600, casino::coinPrice(casino::spinValue(1, 1, 1, chances({{1, 1000}}))));
    EXPECT_EQ(700, casino::coinPrice(casino::spinValue(2, 1, 1, chances({{1, 1000}}))));  // 642
    // The rarity stone: 13000 x 4.82 per rarity above 1.
    EXPECT_EQ(62700, casino::coinPrice(casino::spinValue(1, 1, 2, chances({{7, 1000}}))));
}

// Runs a spin to its stop with the reply after replySeconds; the lit stones in order.
std::vector<int> runSpin(SpinLight& light, int target, double replySeconds, double* stoppedAfter = nullptr) {
    // Holds the first lit stone and the one after each step that did not end the spin. The final
    // stone is not added, so callers read it from litStone().
    std::vector<int> lit;
    light.start(true);
    lit.push_back(light.litStone());
    double t = 0;
    // The bound of 500 steps ends the loop if a light never stops; the caller's check for kIdle
    // then fails instead of the test hanging.
    for (int i = 0; i < 500; ++i) {
        // The wait is added before the step it leads to, so the reply is handed over just before
        // the first step at or past replySeconds. Once the light reports a reply, the target is
        // not given again.
        t += light.interval();
        if (!light.replyReceived() && t >= replySeconds) light.setTarget(target);
        if (light.step()) break;
        lit.push_back(light.litStone());
    }
    if (stoppedAfter) *stoppedAfter = t;
    return lit;
}

TEST(CasinoRulesTest, TheLightSpeedsUpRunsAnotherLapAndStopsOnTheTarget) {
    SpinLight light;
    EXPECT_EQ(SpinLight::kIdle, light.state());
    light.start(true);
    EXPECT_FALSE(light.start(true));  // a running light is not started again
    // Nine steps without a target leave the light running, with its wait down to about 0.122; a
    // light that has stopped reads 1 again.
    for (int i = 0; i < 9; ++i) light.step();
    EXPECT_EQ(SpinLight::kRunning, light.state());
    EXPECT_NEAR(0.122, light.interval(), 0.001);

    // Stones 1 and 10 are the two sides of the ring's seam, so the run and the stop are tried
    // across the wrap as well as inside the ring.
    for (int target : {1, 4, 9, 10}) {
        SCOPED_TRACE(target);
        SpinLight spin;
        const std::vector<int> lit = runSpin(spin, target, 3.0);
        EXPECT_EQ(target, spin.litStone());
        EXPECT_EQ(SpinLight::kIdle, spin.state());
        EXPECT_FLOAT_EQ(1.0f, spin.interval());
        EXPECT_EQ(0, spin.stepCount());
        EXPECT_EQ(0, spin.passCount());
        // Each step lights the next stone round the ring.
        for (size_t i = 1; i < lit.size(); ++i) EXPECT_EQ(lit[i - 1] % 10 + 1, lit[i]);
    }
    // After the reply the light passes the second stone after the target twice before slowing.
    SpinLight late;
    std::vector<int> lit = runSpin(late, 5, 3.0);
    // With target 5 the second stone after it is 7, so 7 must appear at least twice among the lit
    // stones.
    EXPECT_GE(std::count(lit.begin(), lit.end(), 7), 2);
    // A stone outside the ring still ends the spin, on stone 1.
    for (int r : {0, 11, -3}) {
        SpinLight odd;
        runSpin(odd, r, 1.0);
        EXPECT_EQ(SpinLight::kIdle, odd.state());
        EXPECT_EQ(1, odd.litStone());
    }
}

// Fixture for the scene tests: two hero cards in the home list, a scene made from a ready reply,
// and helpers that play the player's part in dragging and waiting.
class CasinoScreenTest : public GachaPeerTest {
protected:
    std::string databaseSql() override {
        // The text the coin button shows while the spin is free; CurrencyItemAndRefusedSpins reads
        // it back as "Free".
        return GachaPeerTest::databaseSql() + "INSERT INTO Localizable VALUES ('casino.btn.free_casino','Free');";
    }
    void SetUp() override {
        GachaPeerTest::SetUp();
        HomeData* home = HomeData::getInstance();
        // The 41 is the id a spin later sends as card_id, 11 is the id findItemById looks for, and
        // 19 is the level that the level prize starts from.
        first = dynamic_cast<HomeCard*>(home->gainItem(41, 15, 11, 1, 19, 1, 0, 0));
        second = dynamic_cast<HomeCard*>(home->gainItem(42, 15, 12, 1, 5, 2, 0, 0));
        ASSERT_TRUE(first && second);
        // The pointers are read again from the home list, so that later comparisons are made with
        // the very objects the list holds.
        first = dynamic_cast<HomeCard*>(HomeData::findItemById(home->getItemList(15), 11));
        second = dynamic_cast<HomeCard*>(HomeData::findItemById(home->getItemList(15), 12));
        ASSERT_TRUE(first && second);
        services.landAtOnce = true;
    }
    // Makes the scene from a dictionary shaped like the server's reply. conf goes in as raw JSON,
    // while isFree is wrapped in quotes and so arrives as a string.
    CasinoScene* open(const char* conf, const char* isFree = "false") {
        CasinoScene* scene = CasinoScene::create(CGameJsonHelper::parseDictionary(
            (std::string(R"({"optcode":"true","data":{"is_free":")") + isFree + R"(","show_help":"true","conf":)" +
             conf + "}}")
                .c_str()));
        EXPECT_NE(nullptr, scene);
        root->addChild(scene);
        frames(2);
        return scene;
    }
    // A card of the list dragged to a point.
    bool drop(CasinoScene* scene, HomeCard* card, float y) {
        // The card must still be in the scene's list: a card already in the slot has no cell to
        // drag.
        const unsigned index = scene->getCards()->indexOfObject(card);
        auto* cell = dynamic_cast<HeroTableViewCell*>(scene->getTable()->cellAtIndex(index));
        EXPECT_NE(nullptr, cell);
        CCNode* node = scene->createDragNode(cell);
        scene->addChild(node);
        // Only the height differs between the tests' drops: 200 is refused and 400 reaches the
        // slot.
        const bool taken = scene->onCardDropped(node, ccp(300, y));
        // After a refused drop the helper does what the end of a drag would do: it tells the scene
        // that the card came back, then removes the drag node. After a taken drop the node is left
        // to the scene.
        if (!taken) {
            scene->dragReturned(scene->getTable(), node, ccp(300, y));
            node->removeFromParent();
        }
        frames(10);
        return taken;
    }
    // Lets the light run until it stops (at most a minute of frames).
    void runLight(CasinoScene* scene) {
        // The request is settled first, because the light can only stop on a target once the reply
        // is in. The two frames at the end let whatever follows the stop run.
        settle();
        for (int i = 0; i < 1800 && scene->light().state() != SpinLight::kIdle; ++i) frames(1);
        frames(2);
    }
    // The button's own stroke label is skipped, and the first other stroke label in its container
    // is the price. A button without one gives an empty string.
    static std::string text(CGameNormalButton* button) {
        CCObject* o;
        CCARRAY_FOREACH(button->getContainer()->getChildren(), o) {
            auto* label = dynamic_cast<CGameStrokeLabel*>(o);
            if (label && label != button->getStrokeLabel()) return label->getString();
        }
        return "";
    }
    HomeCard* first = nullptr;
    HomeCard* second = nullptr;
    // The prizes flown to the status bar, as (type, amount).
    std::vector<std::pair<int, int>> flown() const {
        std::vector<std::pair<int, int>> seen;
        for (const economytest::Flight& f : services.flights) seen.emplace_back(f.type, f.amount);
        return seen;
    }
};

// All the chance is on the tenth stone, so the price is 1000 coins or 10 gems for a card of level
// 19 too. The stone a spin stops on comes from the reply, so stones 2, 8 and 9 can still be won
// with this table.
const char* const kTenOnly = R"([{"name":"a","right":"0"},{"name":"b","right":"0"},{"name":"c","right":"0"},)"
                             R"({"name":"d","right":"0"},{"name":"e","right":"0"},{"name":"f","right":"0"},)"
                             R"({"name":"g","right":"0"},{"name":"h","right":"0"},{"name":"i","right":"0"},)"
                             R"({"name":"gem","right":"1000"}])";

TEST_F(CasinoScreenTest, TheSlotTakesCardsDroppedAboveTheList) {
    CasinoScene* scene = open(kTenOnly);
    EXPECT_EQ(2u, scene->getCards()->count());
    // With no card in the slot the price reads 0 and the coin button cannot be pressed.
    EXPECT_EQ("0", text(scene->getCoinButton()));
    EXPECT_FALSE(scene->getCoinButton()->isEnabled());

    EXPECT_FALSE(drop(scene, first, 200));
    EXPECT_EQ(nullptr, scene->getSlotCard());
    EXPECT_EQ(2u, scene->getCards()->count());
    auto* cell = dynamic_cast<HeroTableViewCell*>(scene->getTable()->cellAtIndex(0));
    ASSERT_NE(nullptr, cell);
    // The refused drag must leave the list's card fully opaque again.
    EXPECT_EQ(255, cell->getCard()->getOpacity());

    EXPECT_TRUE(drop(scene, first, 400));
    EXPECT_EQ(first, scene->getSlotCard());
    EXPECT_EQ(1u, scene->getCards()->count());
    EXPECT_EQ("1000", text(scene->getCoinButton()));
    EXPECT_EQ("10", text(scene->getGemButton()));
    EXPECT_TRUE(scene->getGemButton()->isEnabled());

    // A second card: the first goes back to its place in the list.
    EXPECT_TRUE(drop(scene, second, 400));
    EXPECT_EQ(second, scene->getSlotCard());
    // The second card has left the list and the first is back, so the count stays at one and the
    // slot still has a single child.
    EXPECT_EQ(first, scene->getCards()->objectAtIndex(0));
    EXPECT_EQ(1u, scene->getSlot()->getChildrenCount());
    scene->returnSlotCard();
    EXPECT_EQ(2u, scene->getCards()->count());
    EXPECT_EQ("0", text(scene->getCoinButton()));
}

TEST_F(CasinoScreenTest, ALevelPrizeRaisesTheSlotCardAndShowsItsValues) {
    // Stone 2 raises the level by add_val, 19 + 3 = 22, and gold is the charge, 5000 - 1000 =
    // 4000.
    answer("casino", "GetResult", R"({"r":"2","add_val":"3","is_free":"false","gold":"1000","diamond":"0"})");
    // Notes the level carried by the level-up message. It lives on the stack, so it must be
    // unregistered before the test returns; that is done ahead of the first ASSERT, which could
    // leave early.
    struct Observer : CCObject {
        int level = 0;
        void onLevelUp(CCObject* o) { level = static_cast<JourneyMsgObj*>(o)->value; }
    } observer;
    CCNotificationCenter::sharedNotificationCenter()->addObserver(
        &observer, callfuncO_selector(Observer::onLevelUp), "MSG_HERO_LEVEL_UP", nullptr);
    CasinoScene* scene = open(kTenOnly);
    coins = 5000;
    drop(scene, first, 400);
    scene->onCoinButton();
    scene->onGemButton();  // the light runs: nothing more is sent
    runLight(scene);
    EXPECT_EQ(1, timesSent("casino/GetResult"));
    EXPECT_EQ("0", paramOf("casino/GetResult", "pay_with_diamond"));
    EXPECT_EQ("41", paramOf("casino/GetResult", "card_id"));
    EXPECT_EQ(2, scene->light().litStone());
    EXPECT_EQ(4000, coins);
    EXPECT_EQ(22, first->getLevel());
    EXPECT_EQ(22, observer.level);
    CCNotificationCenter::sharedNotificationCenter()->removeAllObservers(&observer);
    ASSERT_NE(nullptr, scene->getResultPanel());
    // The panel splits the level over rows 0 and 2: level 19 reads 1 and 19, level 22 reads 2 and
    // 2, which fits blocks of twenty. Row 2 is green although 2 is less than 19, because the level
    // as a whole went up.
    EXPECT_STREQ("1", scene->getBeforeLabel(0)->getString());
    EXPECT_STREQ("2", scene->getAfterLabel(0)->getString());
    EXPECT_TRUE(green(scene->getAfterLabel(0)));
    EXPECT_STREQ("19", scene->getBeforeLabel(2)->getString());
    EXPECT_STREQ("2", scene->getAfterLabel(2)->getString());
    EXPECT_TRUE(green(scene->getAfterLabel(2)));
    EXPECT_FALSE(green(scene->getAfterLabel(1)));  // the skill level stays

    // Continue: the card stays in the slot at its new price.
    const int price = scene->priceOf(first);
    scene->onPrizeContinue();
    EXPECT_EQ(nullptr, scene->getResultPanel());
    EXPECT_EQ(first, scene->getSlotCard());
    EXPECT_EQ(std::to_string(price), text(scene->getCoinButton()));

    // Another spin, then close: the card goes back to the list.
    scene->onCoinButton();
    runLight(scene);
    scene->onPrizeClose();
    frames(15);
    EXPECT_EQ(nullptr, scene->getSlotCard());
    EXPECT_EQ(2u, scene->getCards()->count());
    EXPECT_EQ("0", text(scene->getCoinButton()));
    EXPECT_FALSE(scene->getCoinButton()->isEnabled());
}

TEST_F(CasinoScreenTest, CurrencyItemAndRefusedSpins) {
    CasinoScene* scene = open(kTenOnly, "true");
    drop(scene, second, 400);
    EXPECT_EQ("Free", text(scene->getCoinButton()));
    setBadges(R"({"notify_casino":"1"})");

    answer("casino", "GetResult", R"({"r":"8","add_val":"2500","is_free":"false"})");
    // Even on a free spin the gem button sends pay_with_diamond as 1. The reply's is_free of false
    // then ends the free spin, and the casino badge is cleared.
    scene->onGemButton();
    runLight(scene);
    EXPECT_EQ("1", paramOf("casino/GetResult", "pay_with_diamond"));
    EXPECT_EQ((std::vector<std::pair<int, int>>{{13, 2500}}), flown());
    EXPECT_EQ(2500, dust);
    EXPECT_FALSE(scene->isSpinFree());
    EXPECT_EQ(0, NotifyManager::getInstance()->getBadgeCount("notify_casino"));
    // A currency prize flies to the status bar and opens no box; the item prize below does open
    // one.
    EXPECT_EQ(nullptr, scene->getPrizeBox());

    // The charge follows the amounts in the reply and not the button pressed: the coin button is
    // used, yet 40 gems go, 100 - 40 = 60.
    answer("casino", "GetResult", R"({"r":"9","something":{"item_type":"2","item_id":"5","item_count":"3"},"diamond":"40"})");
    cash = 100;
    scene->onCoinButton();
    runLight(scene);
    EXPECT_EQ(60, cash);
    auto* gem = HomeData::findItemById(HomeData::getInstance()->getItemList(2), 5);
    ASSERT_NE(nullptr, gem);
    EXPECT_EQ(3, gem->getCount());
    ASSERT_NE(nullptr, scene->getPrizeBox());
    // The box has to be gone before the later spins, or the last check for no box would find this
    // one.
    scene->closePrizeBox();

    // A refused spin stops on stone 1 and shows the code; nothing is charged.
    peer.override(R"({"module":"casino","action":"GetResult","reply":{"optcode":"false","errcode":"90321"}})");
    scene->onCoinButton();
    runLight(scene);
    EXPECT_EQ(1, scene->light().litStone());
    EXPECT_EQ(std::vector<int>{90321}, errors);
    EXPECT_EQ(60, cash);

    // A stone outside the ring still ends the spin, with no prize.
    answer("casino", "GetResult", R"({"r":"12","is_free":"false","gold":"0"})");
    scene->onCoinButton();
    runLight(scene);
    EXPECT_EQ(SpinLight::kIdle, scene->light().state());
    EXPECT_EQ(nullptr, scene->getPrizeBox());
}

}  // namespace
