// The gacha: the machines' free rules from the check reply, the draws against the local server
// and what each reply changes, the purple counter, and the reveal of single and ten draws.
#include "GachaPeerTest.h"
#include "economy/GachaLayer.h"
#include "economy/GachaLayerList.h"
#include "economy/GachaRules.h"
#include "home/HomeCard.h"
#include "home/HeroTableViewCell.h"
#include "social/CGameFriendDataManger.h"
#include "support/TestClock.h"
#include "ui/CGameMsgboxLayer.h"
#include "ui/CGameNormalButton.h"
#include "ui/CGameShelterLayer.h"
#include "ui/TimerLabel.h"

// Checks the free rules on plain MachineState values first, then drives a GachaLayer against the
// local server. A screen test opens the layer with a check reply, presses a draw button through
// onDrawButton, lets the reply arrive and runs frames through the draw animation into the reveal;
// a tap on the shelter then collects the cards and brings the machines back for another draw.
// Replies can be set in advance with answer() or turned into refusals with peer.override(). The
// wall clock is replaced by g_now, which stands still unless a test moves it, so elapsed time
// comes from frames.
USING_NS_CC;

namespace {

using economytest::GachaPeerTest;

// Milliseconds: pressWithReplyAfter adds 60000 for one minute. Being global, it is set anew in
// SetUp for each test.
long long g_now = 0;
long long fixedNow() {
    return g_now;
}

CCDictionary* dict(const std::string& json) {
    return CGameJsonHelper::parseDictionary(json.c_str());
}

// A button without a label gives an empty string, so the comparison fails with a readable message
// instead of a crash.
std::string labelOf(CGameNormalButton* button) {
    return button->getLabel() ? button->getLabel()->getString() : "";
}

// For the ten and gem draws -1 means free, 0 means neither free nor counting down, and a positive
// number is the seconds left. With -1 the ten keeps -1 as its seconds while the gem is set to 0.
// The coin draw is free for "true" and "1", but not for "0", "false" or an empty text. Free
// machines use buttons 0 and 4, priced ones 1 and 3.
TEST(GachaRulesTest, TheCheckReplySetsEachMachinesFreeRule) {
    const struct {
        const char* json;
        bool coinFree, tenFree, gemFree;
        int tenSeconds, gemSeconds, coinButton, gemButton;
    } cases[] = {
        {R"({"time_ten":"-1","time_yuanbao":"-1","free":"true"})", true, true, true, -1, 0, 0, 4},
        {R"({"time_ten":"0","time_yuanbao":"0","free":"0"})", false, false, false, 0, 0, 1, 3},
        {R"({"time_ten":"30","time_yuanbao":"45","free":"false"})", false, false, false, 30, 45, 1, 3},
        {R"({"time_ten":"30","time_yuanbao":"45","free":""})", false, false, false, 30, 45, 1, 3},
        {R"({"time_ten":"30","time_yuanbao":"45","free":"1"})", true, false, false, 30, 45, 0, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        gacha::MachineState s = gacha::MachineState::fromCheck(dict(c.json), 10);
        EXPECT_EQ(c.coinFree, s.coinDrawFree);
        EXPECT_EQ(c.tenFree, s.tenDrawFree);
        EXPECT_EQ(c.gemFree, s.gemDrawFree);
        EXPECT_EQ(c.tenSeconds, s.tenFreeSeconds);
        EXPECT_EQ(c.gemSeconds, s.gemFreeSeconds);
        EXPECT_EQ(c.coinButton, s.coinButton());
        EXPECT_EQ(c.gemButton, s.gemButton());
    }
    // The counter of gem draws: down by one, and a draw at 0 starts the next cycle.
    gacha::MachineState s = gacha::MachineState::fromCheck(dict(R"({"niudan_times":"5"})"), 10);
    std::vector<int> counts;
    for (int i = 0; i < 7; ++i) {
        s.countGemDraw();
        counts.push_back(s.purpleCountdown);
    }
    // Starting at 5, the fifth draw reaches 0 and stays there until the sixth sets 10. Zero is
    // thus a state of its own, not skipped on the way to the next cycle.
    EXPECT_EQ((std::vector<int>{4, 3, 2, 1, 0, 10, 9}), counts);
    // Rarities outside the six rows take the nearest.
    EXPECT_EQ(0, gacha::rarityIndex(0));
    EXPECT_EQ(5, gacha::rarityIndex(9));
    EXPECT_EQ(3, gacha::rarityIndex(4));
}

class GachaScreenTest : public GachaPeerTest {
protected:
    void SetUp() override {
        GachaPeerTest::SetUp();
        g_now = 1000000;
        testsupport::installClock([] { return double(fixedNow()); });
    }
    // The clock and the friend data manager outlive a single test. Without this a gachaTaskId or a
    // fixed time would carry over into the next one.
    void TearDown() override {
        testsupport::uninstallClock();
        CGameFriendDataManger::purgeInstance();
        GachaPeerTest::TearDown();
    }
    // The root holds the screen, the caller does not. EXPECT is used since ASSERT needs a function
    // that returns void. A test may open several screens side by side.
    GachaLayer* open(const char* json) {
        GachaLayer* screen = GachaLayer::create(dict(json));
        EXPECT_NE(nullptr, screen);
        root->addChild(screen);
        return screen;
    }
    // Presses a draw button and lets the reply arrive.
    void press(GachaLayer* screen, CGameNormalButton* button) {
        screen->onDrawButton(button);
        settle();
    }
    // Presses a draw button; its reply is handed over after that many seconds of frames.
    void pressWithReplyAfter(GachaLayer* screen, CGameNormalButton* button, double replyAfter) {
        auto* client = extension::CCHttpClient::getInstance();
        // The client hands over finished replies from its scheduled update. Pausing that keeps the
        // reply in its queue while the request itself goes on in the client's own thread.
        director->getScheduler()->pauseTarget(client);
        // Moved before the press, so a draw timed by the wall clock instead of frames would end
        // far too early or late and fail the test.
        g_now += 60000;
        screen->onDrawButton(button);
        seconds(replyAfter);
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        // Waits in real time for the request to finish, at most 30 seconds. No frames run in this
        // loop, so for the game the delay stays exactly replyAfter.
        while (client->getFinishedCount() == 0 && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        ASSERT_EQ(1u, client->getFinishedCount());
        // The reply is handed over on the client's next update, hence in the frames that the
        // caller runs afterwards.
        director->getScheduler()->resumeTarget(client);
    }
    // Lets the draw animation's two seconds pass and the reveal run on for more.
    void reveal(double secondsAfter = 10) { seconds(GachaLayer::kDrawAnimationSeconds + 0.1 + secondsAfter); }
};

TEST_F(GachaScreenTest, TheMachinesShowTheirFreeRules) {
    GachaLayer* free = open(R"({"time_ten":"-1","time_yuanbao":"-1","free":"true","niudan_times":"3"})");
    EXPECT_EQ("Gacha.title.4", labelOf(free->getTenButton()));
    // A free ten draw has no countdown object at all, whereas the gem countdown exists and is
    // hidden, so the two are checked in different ways.
    EXPECT_EQ(nullptr, free->getTenCountdown());
    EXPECT_STREQ("Gacha.title.10", free->getCentreText()->getString());
    EXPECT_EQ(4, free->getGemButton()->getButtonIndex());
    EXPECT_FALSE(free->getGemCountdown()->isVisible());
    EXPECT_EQ(0, free->getCoinButton()->getButtonIndex());
    EXPECT_STREQ("3 draws to purple", free->getGuaranteeText()->getString());

    // Ten at 0 is not free and has nothing to wait for: the button shows its price and there is no
    // countdown. The reply has no niudan_times, so the purple text falls back to its general line.
    GachaLayer* paid = open(R"({"time_ten":"0","time_yuanbao":"45","free":"false"})");
    EXPECT_EQ("280", labelOf(paid->getTenButton()));
    EXPECT_EQ(nullptr, paid->getTenCountdown());
    EXPECT_EQ("30", labelOf(paid->getGemButton()));
    EXPECT_EQ("5000", labelOf(paid->getCoinButton()));
    EXPECT_STREQ("Gacha.title.9", paid->getGuaranteeText()->getString());

    // A ten countdown: its caption and "Gacha.title.12"; at its end the button turns free.
    GachaLayer* waiting = open(R"({"time_ten":"30","time_yuanbao":"45","free":"false"})");
    ASSERT_NE(nullptr, waiting->getTenCountdown());
    EXPECT_STREQ("Gacha.title.12", waiting->getCentreText()->getString());
    EXPECT_EQ("280", labelOf(waiting->getTenButton()));
    // Calls the handler that the label would call at its end, so the test need not run 30 seconds
    // of frames. The countdown is removed and the draw becomes free without a new check reply.
    waiting->onCountdownFinished(waiting->getTenCountdown());
    EXPECT_EQ(nullptr, waiting->getTenCountdown());
    EXPECT_EQ("Gacha.title.4", labelOf(waiting->getTenButton()));
    EXPECT_TRUE(waiting->machines().tenDrawFree);
    // The gem countdown's end frees the gem draw.
    waiting->onCountdownFinished(waiting->getGemCountdown());
    EXPECT_EQ(4, waiting->getGemButton()->getButtonIndex());
    EXPECT_FALSE(waiting->getGemCountdown()->isVisible());
}

TEST_F(GachaScreenTest, EachDrawChargesTracksAndClearsItsBadge) {
    const struct {
        const char* check;
        int button;  // 0 coin, 1 ten, 2 gem
        const char* action;
        // An empty text stands for a request without this parameter. The coin draw has separate
        // actions for free and paid, while ten and gem use one action and tell them apart by "1"
        // or "0".
        const char* freeParam;
        int coinsPaid, gemsPaid, cards;
        // Null for the paid draws, for which no badge is checked.
        const char* badge;
        const char* counter;
    } cases[] = {
        {R"({"time_ten":"0","time_yuanbao":"45","free":"true"})", 0, "niudan/free", "", 0, 0, 1, "notify_free_niudan", "free_draw"},
        {R"({"time_ten":"0","time_yuanbao":"45","free":"false"})", 0, "niudan/gold", "", 5000, 0, 1, nullptr, "coin_draw"},
        {R"({"time_ten":"-1","time_yuanbao":"45","free":"false"})", 1, "niudan/auto", "1", 0, 0, 3, "notify_ten_niudan", "_free_ten_draw"},
        {R"({"time_ten":"0","time_yuanbao":"45","free":"false"})", 1, "niudan/auto", "0", 0, 280, 3, nullptr, "ten_draw"},
        {R"({"time_ten":"0","time_yuanbao":"-1","free":"false"})", 2, "niudan/yuanbao", "1", 0, 0, 1, "notify_niudan", "free_diamon_draw"},
        {R"({"time_ten":"0","time_yuanbao":"45","free":"false"})", 2, "niudan/yuanbao", "0", 0, 30, 1, nullptr, "diamond_draw"},
    };
    answer("niudan", "free", R"({"card":{"id":"501","cid":"11","level":"1","skill":"1"}})");
    answer("niudan", "gold", R"({"card":{"id":"502","cid":"11","level":"2","skill":"1"}})");
    answer("niudan", "yuanbao", R"({"card":{"id":"503","cid":"12","level":"1","skill":"1"},"next_time":"600"})");
    // Three cards however many a ten draw is meant to hold: the price is paid once.
    answer("niudan", "auto", R"({"card_list":[{"id":"504","cid":"11","level":"1","skill":"1"},)"
                             R"({"id":"505","cid":"12","level":"1","skill":"1"},{"id":"506","cid":"11","level":"1","skill":"1"}]})");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.counter);
        // Starts a fresh record of requests. Two cases send niudan/auto and two niudan/yuanbao, so
        // without this the count of exactly one would fail at the second of each pair.
        peer.reset();
        answer("niudan", "free", R"({"card":{"id":"501","cid":"11","level":"1","skill":"1"}})");
        answer("niudan", "gold", R"({"card":{"id":"502","cid":"11","level":"2","skill":"1"}})");
        answer("niudan", "yuanbao", R"({"card":{"id":"503","cid":"12","level":"1","skill":"1"},"next_time":"600"})");
        answer("niudan", "auto", R"({"card_list":[{"id":"504","cid":"11","level":"1","skill":"1"},)"
                                 R"({"id":"505","cid":"12","level":"1","skill":"1"},{"id":"506","cid":"11","level":"1","skill":"1"}]})");
        setBadges(R"({"notify_free_niudan":"1","notify_ten_niudan":"1","notify_niudan":"1"})");
        // Enough for the dearest draws, 5000 coins or 280 gems. The paid ten draw must leave 500 -
        // 280 = 220 gems and the paid coin draw 6000 - 5000 = 1000 coins.
        coins = 6000;
        cash = 500;
        counters.clear();
        // Taken before the draw for each case, because the cards of earlier cases may still be in
        // the bag.
        const int held = HomeData::getInstance()->getCardCount();
        GachaLayer* screen = open(c.check);
        CGameNormalButton* buttons[] = {screen->getCoinButton(), screen->getTenButton(), screen->getGemButton()};
        press(screen, buttons[c.button]);
        ASSERT_EQ(1, timesSent(c.action));
        EXPECT_EQ(c.freeParam, paramOf(c.action, "free"));
        EXPECT_EQ(6000 - c.coinsPaid, coins);
        EXPECT_EQ(500 - c.gemsPaid, cash);
        EXPECT_EQ(held + c.cards, HomeData::getInstance()->getCardCount());
        EXPECT_EQ(unsigned(c.cards), screen->getDrawnCards()->count());
        if (c.badge) {
            EXPECT_EQ(0, NotifyManager::getInstance()->getBadgeCount(c.badge));
            // Clearing the badge locally is not enough: the server must be told as well, under the
            // same name.
            EXPECT_EQ(c.badge, paramOf("notice/clear", "notice"));
        }
        // Other counters may be recorded along with this one, so the list is searched for the name
        // instead of being compared as a whole.
        bool counted = false;
        for (const auto& [name, metadata] : counters) counted = counted || name == c.counter;
        EXPECT_TRUE(counted);
        // The reply is in but the animation has not run its two seconds, so input must still be
        // blocked.
        EXPECT_TRUE(screen->getInputShelter()->isActive());
        screen->removeFromParent();
    }
}

TEST_F(GachaScreenTest, TheFreeGemDrawRestartsItsCountdownAndThePurpleTextFollowsEveryDraw) {
    // This reply leaves out next_time on purpose, to reach the default wait.
    answer("niudan", "yuanbao", R"({"card":{"id":"601","cid":"12","level":"1","skill":"1"}})");
    GachaLayer* screen = open(R"({"time_ten":"0","time_yuanbao":"-1","free":"false","niudan_times":"1"})");
    // Covers the two paid draws that follow the free one: 100 stays 100, then becomes 70, then 40.
    cash = 100;
    press(screen, screen->getGemButton());
    // No next time in the reply: 100 seconds; the button shows the price again.
    EXPECT_EQ(100, screen->machines().gemFreeSeconds);
    EXPECT_EQ(3, screen->getGemButton()->getButtonIndex());
    EXPECT_EQ("30", labelOf(screen->getGemButton()));
    EXPECT_EQ(100, cash);
    // The counter went from 1 to 0, and at 0 the general line replaces the number. The next draw
    // starts the cycle at 10.
    EXPECT_STREQ("Gacha.title.9", screen->getGuaranteeText()->getString());
    reveal();
    // The cards must be collected before the next press, since that is what brings the machines
    // back; the four seconds let the movement finish.
    screen->onShelterTouched();
    seconds(4);
    EXPECT_TRUE(screen->areMachinesShown());
    EXPECT_TRUE(screen->getGemCountdown()->isVisible());

    press(screen, screen->getGemButton());
    EXPECT_EQ(70, cash);
    EXPECT_STREQ("10 draws to purple", screen->getGuaranteeText()->getString());
    reveal();
    screen->onShelterTouched();
    seconds(4);
    // Every later draw counts down on screen too.
    press(screen, screen->getGemButton());
    EXPECT_STREQ("9 draws to purple", screen->getGuaranteeText()->getString());
}

TEST_F(GachaScreenTest, TooFewCoinsOrGemsShowTheTipAndSendNothing) {
    GachaLayer* screen = open(R"({"time_ten":"0","time_yuanbao":"45","free":"false"})");
    // One coin below the price of 5000 and one gem below the price of 30, so a check that is off
    // by one would let a draw through.
    coins = 4999;
    cash = 29;
    screen->onDrawButton(screen->getCoinButton());
    EXPECT_EQ(3, VIPNavigate::getInstance()->getTipKind());
    screen->onDrawButton(screen->getGemButton());
    EXPECT_EQ(15, VIPNavigate::getInstance()->getTipKind());
    // Gives a request that was sent by mistake the time to show up before the list is found empty.
    settle();
    EXPECT_TRUE(actionsSeen().empty());
    EXPECT_TRUE(screen->areMachinesShown());
    EXPECT_FALSE(screen->getInputShelter()->isActive());
}

TEST_F(GachaScreenTest, ARefusedDrawBringsTheMachinesBackAndAFullBagOffersTheDepot) {
    GachaLayer* screen = open(R"({"time_ten":"0","time_yuanbao":"45","free":"true"})");
    // This code leads to the bag box and is kept out of the error list, while 140011 below takes
    // the ordinary error path. In both cases the refused draw must not use up the free one.
    peer.override(R"({"module":"niudan","action":"free","reply":{"optcode":"false","errcode":"140006"}})");
    press(screen, screen->getCoinButton());
    ASSERT_NE(nullptr, screen->getBagFullBox());
    EXPECT_TRUE(errors.empty());
    EXPECT_TRUE(screen->machines().coinDrawFree);
    EXPECT_FALSE(screen->getInputShelter()->isActive());
    seconds(1);
    EXPECT_TRUE(screen->areMachinesShown());

    // The same screen draws again, which shows that the first refusal left it usable. The list was
    // still empty, so exactly one error may be in it now.
    peer.override(R"({"module":"niudan","action":"free","reply":{"optcode":"false","errcode":"140011"}})");
    press(screen, screen->getCoinButton());
    EXPECT_EQ(std::vector<int>{140011}, errors);
    EXPECT_FALSE(screen->isDrawing());
}

// The screen holds enough to draw, the server does not: its refusal shows, no card arrives, and
// neither side's coins, gems or cards change.
TEST_F(GachaScreenTest, ADrawTheServerCannotChargeChangesNeitherSide) {
    const struct {
        int button;  // 0 coin, 1 ten, 2 gem
        // What the server holds, each time below the price: 100 coins against 5000, then 10 gems
        // against 280 and against 30.
        const char* server;
        int errcode;
    } cases[] = {{0, R"({"coins":100,"cash":500})", 130010},
                 {1, R"({"coins":6000,"cash":10})", 130011},
                 {2, R"({"coins":6000,"cash":10})", 130011}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        coins = 6000;
        cash = 500;
        peer.player(c.server);
        errors.clear();
        // Must follow peer.player(), which sets the holdings; a copy taken earlier would differ
        // even if the draw changed nothing.
        const Json::Value before = peer.holdings();
        const int held = HomeData::getInstance()->getCardCount();
        GachaLayer* screen = open(R"({"time_ten":"0","time_yuanbao":"45","free":"false"})");
        CGameNormalButton* buttons[] = {screen->getCoinButton(), screen->getTenButton(), screen->getGemButton()};
        press(screen, buttons[c.button]);
        EXPECT_EQ(std::vector<int>{c.errcode}, errors);
        EXPECT_EQ(6000, coins);
        EXPECT_EQ(500, cash);
        EXPECT_EQ(held, HomeData::getInstance()->getCardCount());
        EXPECT_FALSE(screen->isDrawing());
        EXPECT_EQ(before, peer.holdings());
        screen->removeFromParent();
    }
}

TEST_F(GachaScreenTest, TheTenDrawSendsTheTaskOnceAndAnnouncesRareCards) {
    // A task waiting in the shared manager goes along with the draw and is then set back to 0, so
    // a later draw does not send it again.
    CGameFriendDataManger::getInstance()->gachaTaskId = 77;
    // Cid 13 is the rarity-4 card and 12 the rarity-3 one. The best of 4, 3 and 4 gives row index
    // 3.
    answer("niudan", "auto", R"({"card_list":[{"id":"701","cid":"13","level":"1","skill":"1"},)"
                             R"({"id":"702","cid":"12","level":"1","skill":"1"},{"id":"703","cid":"13","level":"4","skill":"2"}]})");
    GachaLayer* screen = open(R"({"time_ten":"-1","time_yuanbao":"45","free":"false"})");
    press(screen, screen->getTenButton());
    EXPECT_EQ("77", paramOf("niudan/auto", "taskId"));
    EXPECT_EQ(0, CGameFriendDataManger::getInstance()->gachaTaskId);
    // Two rarity-4 cards, two announcements; the rarity-3 card none.
    ASSERT_EQ(2u, chat.size());
    // A find result of 0 means that the message starts with this text, not merely contains it.
    EXPECT_EQ(0u, chat[0].find("3:"));
    EXPECT_EQ(3, screen->getBestRarityIndex());
}

TEST_F(GachaScreenTest, TheRevealWaitsTwoSecondsOfTheGamesFramesFromThePress) {
    // The wall clock leaps a minute at every press: only the frames run the draw's animation.
    const struct {
        double replyAfter;  // seconds of frames before the reply is handed over
        double stillDrawingAt, revealedBy;  // seconds after the press
    } cases[] = {
        {0.3, 1.9, 2.2},  // a quick reply still waits for two seconds from the press
        {3.0, 3.05, 3.2},  // a late one reveals at the next check
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.replyAfter);
        answer("niudan", "gold", R"({"card":{"id":"801","cid":"20","level":"1","skill":"1"}})");
        GachaLayer* screen = open(R"({"time_ten":"0","time_yuanbao":"45","free":"false"})");
        coins = 9000;
        pressWithReplyAfter(screen, screen->getCoinButton(), c.replyAfter);
        // The helper has already run replyAfter seconds of frames, so just the rest is added. For
        // the first case that is 1.6 seconds up to 1.9, then 0.3 more up to 2.2; for the second
        // 0.05 and then 0.15.
        seconds(c.stillDrawingAt - c.replyAfter);
        EXPECT_TRUE(screen->isDrawing());
        seconds(c.revealedBy - c.stillDrawingAt);
        EXPECT_FALSE(screen->isDrawing());
        screen->removeFromParent();
    }
}

TEST_F(GachaScreenTest, ARareCardIsRevealedAndCollectedIntoTheBag) {
    answer("niudan", "gold", R"({"card":{"id":"801","cid":"20","level":"1","skill":"1"}})");
    GachaLayer* screen = open(R"({"time_ten":"0","time_yuanbao":"45","free":"false"})");
    coins = 9000;
    press(screen, screen->getCoinButton());
    // Stops right after the animation to see that drawing has ended; the light, the chip and the
    // shelters are checked four seconds later, once the reveal has played.
    reveal(0);
    EXPECT_FALSE(screen->isDrawing());
    // Rarity 6: its light goes dark, the gem chip sits there mirrored.
    EXPECT_EQ(5, screen->getBestRarityIndex());
    seconds(4);
    EXPECT_FALSE(screen->getRarityLight(5)->isVisible());
    EXPECT_TRUE(screen->getGemChip()->isVisible());
    EXPECT_FLOAT_EQ(-1, screen->getGemChip()->getScaleX());
    EXPECT_TRUE(chat.empty());  // coin draws never announce
    // The shelters change over: the one that blocked input during the draw is off, and the one
    // that waits for the collecting tap is on.
    EXPECT_TRUE(screen->getTapShelter()->isActive());
    EXPECT_FALSE(screen->getInputShelter()->isActive());

    // A tap anywhere collects the card into the bag and brings the machines back.
    screen->onShelterTouched();
    seconds(4);
    EXPECT_EQ(0u, screen->getCardWidgets()->count());
    EXPECT_TRUE(screen->getRarityLight(5)->isVisible());
    EXPECT_TRUE(screen->areMachinesShown());
}

TEST_F(GachaScreenTest, OpenAllOpensTheRestOfTheTenPacksOnce) {
    GachaLayer* screen = open(R"({"time_ten":"-1","time_yuanbao":"45","free":"false"})");
    answer("niudan", "auto", R"({"card_list":[)"
                             R"({"id":"901","cid":"11","level":"1","skill":"1"},{"id":"902","cid":"11","level":"1","skill":"1"},)"
                             R"({"id":"903","cid":"11","level":"1","skill":"1"},{"id":"904","cid":"11","level":"1","skill":"1"},)"
                             R"({"id":"905","cid":"11","level":"1","skill":"1"},{"id":"906","cid":"11","level":"1","skill":"1"},)"
                             R"({"id":"907","cid":"11","level":"1","skill":"1"},{"id":"908","cid":"11","level":"1","skill":"1"}]})");
    press(screen, screen->getTenButton());
    reveal(1.5);
    // Ten packs land whatever the reply holds, here eight cards.
    ASSERT_EQ(10, screen->getLandedPacks());
    ASSERT_NE(nullptr, screen->getOpenAllButton());
    EXPECT_TRUE(screen->getOpenAllButton()->isVisible());
    // Three packs tapped, then the rest opened together.
    for (int i = 0; i < 3; ++i) {
        // Index 0 each time, because an opened pack leaves the array and the next one moves up.
        // Three taps thus open three different packs and leave 7.
        auto* pack = static_cast<GachaLayerList*>(screen->getPacks()->objectAtIndex(0));
        ASSERT_TRUE(pack->isTouchEnabled());
        pack->ccTouchEnded(nullptr, nullptr);
    }
    EXPECT_EQ(7u, screen->getPacks()->count());
    // The three tapped packs are still opening when the rest are told to open, so a pack counted
    // by both ways would push the total above 10.
    seconds(1);
    screen->onOpenAll();
    seconds(6);
    // Eight cards for ten packs: the last two open empty, and each pack counts once.
    EXPECT_EQ(10, screen->getOpenedPacks());
    EXPECT_EQ(0u, screen->getPacks()->count());
    EXPECT_TRUE(screen->getTapShelter()->isActive());
    auto* cell = dynamic_cast<HeroTableViewCell*>(screen->getCardWidgets()->objectAtIndex(0));
    ASSERT_NE(nullptr, cell);
    EXPECT_TRUE(cell->isTouchEnabled());
    // A revealed card can be touched but must not be dragged out of its place.
    EXPECT_FALSE(screen->shouldStartMove(cell, CCPointZero));
}

}  // namespace
