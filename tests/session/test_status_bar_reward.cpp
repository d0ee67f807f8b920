// The status bar's reward fly-in (packets landing one by one, the item peeking in and going
// back, the one call at the end) and its help panel.
#include <limits>

#include "support/SceneTestSupport.h"
#include "ui/UiTestSupport.h"
#include "player/CGamePlayerInfoManager.h"
#include "session/statusbar/CGamePlayerInfoLayer.h"
#include "ui/CGameInfoFrame.h"

// Flies rewards from a point on the screen into the status bar and checks when the player's counts
// rise and when the receiver is called. Each test starts a flight, steps time with seconds(), then
// compares the player state, the bar item and the receiver's tally. The bar, the receiver and the
// player state are shared through the fixture, which makes a new receiver for each test. The last
// test covers the help panel and needs no flight.
USING_NS_CC;

namespace {

using Bar = CGamePlayerInfoLayer;

class Receiver : public CCObject {
public:
    void done() { ++calls; }
    int calls = 0;
};

class RewardTest : public uitest::UiTestOn<apptest::SceneTest> {
protected:
    void SetUp() override {
        uitest::UiTestOn<apptest::SceneTest>::SetUp();
        bar = manager->getPlayerInfoLayer();
        receiver = new Receiver();
        player = CGamePlayerInfoManager::getInstance();
    }
    void TearDown() override {
        // Gives up the fixture's own reference; a flight still under way holds another, so the
        // receiver outlives this line until that flight goes.
        receiver->release();
        CGamePlayerInfoManager::purge();
        uitest::UiTestOn<apptest::SceneTest>::TearDown();
    }
    void fly(int type, int amount) {
        bar->flyReward(ccp(500, 300), type, 0, 0, amount, receiver, callfunc_selector(Receiver::done));
    }
    // A hidden item waits 200 points above its home, so a finished peek must end at this height.
    float hiddenY(int index) { return bar->getItem(index).home.y + 200; }

    Bar* bar = nullptr;
    Receiver* receiver = nullptr;
    CGamePlayerInfoManager* player = nullptr;
};

TEST_F(RewardTest, CoinsLandPacketByPacketAndCallBackOnceAfterTheLast) {
    fly(11, 250);
    EXPECT_EQ(0, player->getCoins());
    // The item starts peeking within the call itself, while the coins are credited only on
    // landing.
    EXPECT_TRUE(bar->getItem(Bar::kCoins).peeked);
    // 250 travels as 100, 100 and 50: one packet is down by 0.35 s and all three by 0.55 s.
    seconds(0.35);
    EXPECT_EQ(100, player->getCoins());
    seconds(0.2);
    EXPECT_EQ(250, player->getCoins());
    EXPECT_EQ(0, receiver->calls);  // the last bounce is still running
    seconds(0.3);
    EXPECT_EQ(1, receiver->calls);
    // A wait well past the end shows that the call is not repeated and gives the item time to
    // slide back out.
    seconds(2);
    EXPECT_EQ(1, receiver->calls);
    EXPECT_EQ(250, player->getCoins());
    EXPECT_FALSE(bar->getItem(Bar::kCoins).peeked);
    EXPECT_FLOAT_EQ(hiddenY(Bar::kCoins), bar->getItem(Bar::kCoins).node->getPositionY());
}

TEST_F(RewardTest, AHugeRewardHoldsTheCountAtItsLargest) {
    // A reply's amount against what the player has: the sum neither wraps nor stops the flight.
    player->setCoins(std::numeric_limits<int>::max() - 10);
    fly(11, 250);
    seconds(3);
    EXPECT_EQ(std::numeric_limits<int>::max(), player->getCoins());
    EXPECT_EQ(1, receiver->calls);
}

TEST_F(RewardTest, NothingToFlyCallsBackOnceAndRestoresTheItem) {
    for (int amount : {0, -40}) {
        // Both amounts share one receiver, so the tally starts again for each.
        receiver->calls = 0;
        fly(13, amount);
        EXPECT_EQ(1, receiver->calls) << amount;
        seconds(2);
        EXPECT_EQ(1, receiver->calls) << amount;
        EXPECT_EQ(0, player->getDust());
        EXPECT_FALSE(bar->getItem(Bar::kDust).peeked);
        EXPECT_FLOAT_EQ(hiddenY(Bar::kDust), bar->getItem(Bar::kDust).node->getPositionY());
    }
}

TEST_F(RewardTest, TypeWithoutAnItemCallsBackAtOnce) {
    fly(19, 300);
    EXPECT_EQ(1, receiver->calls);
    seconds(1);
    EXPECT_EQ(1, receiver->calls);
}

TEST_F(RewardTest, TwoRewardsInTheAirKeepTheirOwnKinds) {
    fly(11, 150);
    // A receiver of its own shows which flight called back; one shared tally of 2 could also come
    // from a single flight calling twice.
    auto* second = new Receiver();
    bar->flyReward(ccp(100, 100), 13, 0, 0, 120, second, callfunc_selector(Receiver::done));
    seconds(2);
    EXPECT_EQ(150, player->getCoins());
    EXPECT_EQ(120, player->getDust());
    EXPECT_EQ(1, receiver->calls);
    EXPECT_EQ(1, second->calls);
    second->release();
}

TEST_F(RewardTest, ABounceThatNeverEndsLetsItsFlightAndTargetGo) {
    fly(11, 50);
    seconds(0.35);  // the one packet has landed; the coins bounce
    EXPECT_EQ(50, player->getCoins());
    // If the callback had already run, the checks below would prove nothing about a dropped
    // bounce.
    ASSERT_EQ(0, receiver->calls);
    // The bar goes before the bounce ends, as in a teardown: its actions are dropped.
    bar->getItem(Bar::kCoins).node->stopAllActions();
    bar->flyReward(ccp(500, 300), 19, 0, 0, 0, nullptr, nullptr);  // the bar's last flight is another
    seconds(0.1);
    EXPECT_EQ(0, receiver->calls);
    // The one reference left is the fixture's, from new.
    EXPECT_EQ(1u, receiver->retainCount());  // no flight holds it any more
}

TEST_F(RewardTest, OneHelpPanelAtATime) {
    // With the zero point the panel picks its own corner, left for 6 and right for 40; another
    // point, as for 12 below, is used as given.
    bar->showInfoFrame(6, CCPointZero);
    CCNode* first = bar->getInfoFrame();
    ASSERT_NE(nullptr, first);
    EXPECT_FLOAT_EQ(25, first->getPositionX());
    EXPECT_FLOAT_EQ(768 - 25, first->getPositionY());
    bar->showInfoFrame(40, CCPointZero);
    auto* other = dynamic_cast<CGameInfoFrame*>(bar->getInfoFrame());
    ASSERT_NE(nullptr, other);
    EXPECT_NE(first, other);
    EXPECT_FLOAT_EQ(1024 - 25, other->getPositionX());
    EXPECT_EQ(0, other->getLineCount());
    bar->showInfoFrame(12, ccp(300, 200));
    EXPECT_FLOAT_EQ(300, bar->getInfoFrame()->getPositionX());
    // getInfoFrame() returns just the current panel, so the children are counted to catch an
    // earlier one left behind.
    int frames = 0;
    CCObject* child = nullptr;
    CCARRAY_FOREACH(bar->getChildren(), child) {
        if (dynamic_cast<CGameInfoFrame*>(child)) ++frames;
    }
    EXPECT_EQ(1, frames);
    bar->removeInfoFrame();
    EXPECT_EQ(nullptr, bar->getInfoFrame());
}

}  // namespace
