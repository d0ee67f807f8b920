// Auction cells by the listing's state and seller, and how a cell follows its listing's clock.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "economy/AuctionItemView.h"
#include "gamedata/text/TranslationDirector.h"
#include "net/CGameSceneHttpManager.h"
#include "support/TestClock.h"
#include "ui/CGameNormalButton.h"
#include "ui/CGameStrokeLabel.h"
#include "ui/TimerLabel.h"
#include "support/RecordingServices.h"
#include "support/RootSceneTest.h"
#include "ui/UiTestSupport.h"

// Builds single auction cells over hand-made listings and checks their button, caption, state text
// and countdown as a fake clock moves on. The listing keeps the state and the times, and it tells
// one registered cell when its status changes; the cell then redraws itself. Whether a listing is
// the player's own depends on the seller matching the logged-in user id, which the fixture sets to
// 7, so seller 8 is another player. Time passes only through pass, which moves the clock and the
// scheduler together.
USING_NS_CC;

namespace {

// In seconds, and not reset between tests, so the tests give their times relative to now and never
// as a fixed moment.
long s_now = 5'000'000;
long fakeNow() {
    return s_now;
}

class AuctionItemViewTest : public uitest::UiTestOn<roottest::SceneTest> {
protected:
    void SetUp() override {
        uitest::UiTestOn<roottest::SceneTest>::SetUp();
        // The installed clock answers in milliseconds, hence the factor of 1000. It reads the
        // counter at each call, so a later change to it is seen at once.
        testsupport::installClock([] { return fakeNow() * 1000.0; });
        CGameSceneHttpManager::getInstance()->userId = 7;
    }
    void TearDown() override {
        testsupport::uninstallClock();
        // The manager is shared by the whole binary, so the id is put back to 0 for the tests that
        // follow.
        CGameSceneHttpManager::getInstance()->userId = 0;
        uitest::UiTestOn<roottest::SceneTest>::TearDown();
    }
    // The cells' countdowns ask the timer service.
    RecordingServices services;
    // The values are stored as strings, and showTime and endTime count seconds from now. The
    // result matters only for a finished listing: 1 means sold.
    AuctionItemInfo* listing(int seller, int status, int showTime, int endTime, int result = 0) {
        CCDictionary* d = CCDictionary::create();
        auto put = [&](const char* k, int v) { d->setObject(CCString::createWithFormat("%d", v), k); };
        put("SellerID", seller);
        put("AuctionStatus", status);
        put("ShowTime", showTime);
        put("EndTime", endTime);
        put("AuctionResult", result);
        put("ItemType", 3);
        put("ItemID", 31);
        put("Count", 2);
        put("Price", 4200);
        put("auctionID", 11);
        return AuctionItemInfo::create(d);
    }
    // Null is passed on when the cell refuses its listing; otherwise the cell joins the scene.
    AuctionItemView* cell(AuctionItemInfo* info) {
        AuctionItemView* v = AuctionItemView::create(info, &receiver, menu_selector(uitest::Receiver::onMenu), -111);
        if (v) root->addChild(v);
        return v;
    }
    // The clock moves before the scheduler, so timers that fire already read the new time. The
    // second update gives them one more tick with no time passing. Use whole seconds: a fraction
    // would be cut off for the clock but not for the scheduler.
    void pass(float seconds) {
        s_now += long(seconds);
        director->getScheduler()->update(seconds);
        director->getScheduler()->update(0);
    }
    // The texture cache returns the same object for the same path, so the tests can compare
    // pointers to tell which picture a button shows.
    static CCTexture2D* image(const char* path) { return CCTextureCache::sharedTextureCache()->addImage(path); }
    // A button without a stroke label reads as an empty caption instead of crashing the test.
    static std::string caption(AuctionItemView* v) {
        CGameStrokeLabel* l = v->getButton()->getStrokeLabel();
        return l ? l->getString() : "";
    }
    static std::string state(AuctionItemView* v) { return v->getStateLabel()->getString(); }
    static std::string tr(const char* key) { return TranslationDirector::getText(key); }

    uitest::Receiver receiver;
};

// While a listing waits, its owner can cancel it but another player's button is disabled. The last
// row has a result of 1 with a foreign seller and still reads as finished, so the sold state needs
// both the result and the player's own listing.
TEST_F(AuctionItemViewTest, RowsByStateAndSeller) {
    struct Row {
        int seller, status, showTime, result;
        const char* image;
        bool enabled;
        std::string caption;  // empty: the price
        const char* state;
        bool countdown;
    } rows[] = {
        {7, 1, 30, 0, "PublicUI/BtnTopRedSmall.png", true, "trade.auction.Cancel", "trade.auction.waiting", true},
        {8, 1, 30, 0, "PublicUI/BtnTopBlackSmall.png", false, "", "trade.auction.waiting", true},
        {7, 1, 0, 0, "PublicUI/BtnTopRedSmall.png", true, "trade.auction.Cancel", "trade.auction.selling", true},
        {8, 1, 0, 0, "PublicUI/BtnTopGreenSmall.png", true, "", "trade.auction.selling", true},
        {7, 3, 0, 1, "PublicUI/BtnTopGreenSmall.png", true, "trade.auction.getmoney", "trade.auction.sellout", false},
        {7, 3, 0, 0, "PublicUI/BtnTopGreenSmall.png", true, "trade.auction.getback", "trade.auction.finish", false},
        {8, 3, 0, 1, "PublicUI/BtnTopGreenSmall.png", true, "trade.auction.getback", "trade.auction.finish", false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.state) + " seller " + std::to_string(r.seller));
        AuctionItemView* v = cell(listing(r.seller, r.status, r.showTime, 500, r.result));
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(v->getButton()->getNormalSprite()->getTexture(), image(r.image));
        EXPECT_EQ(v->getButton()->isEnabled(), r.enabled);
        EXPECT_EQ(caption(v), r.caption.empty() ? "4200" : tr(r.caption.c_str()));
        EXPECT_EQ(state(v), tr(r.state));
        EXPECT_EQ(v->getCountdown()->isVisible(), r.countdown);
        // Only a sold listing shows its takings on the cell.
        EXPECT_EQ(v->getSoldPrice() != nullptr, r.result == 1 && r.seller == 7);
    }
    // A listing made without data gives no cell at all.
    EXPECT_EQ(AuctionItemView::create(AuctionItemInfo::create(), nullptr, nullptr, -111), nullptr);
}

TEST_F(AuctionItemViewTest, AnotherPlayersListingGoesOnSaleThenRunsOut) {
    // The end time of 0 does not end the sale at once: when the 59 seconds of waiting are over, a
    // new period of 172800 seconds, or 48 hours, begins.
    AuctionItemInfo* info = listing(8, 1, 59, 0);
    AuctionItemView* v = cell(info);
    EXPECT_EQ(v->getCountdown()->getText()->getString(), TimerLabel::formatTime(59, 0));
    pass(59);
    EXPECT_EQ(info->getStatus(), AuctionItemInfo::kSelling);
    EXPECT_EQ(v->getButton()->getNormalSprite()->getTexture(), image("PublicUI/BtnTopGreenSmall.png"));
    EXPECT_TRUE(v->getButton()->isEnabled());
    EXPECT_EQ(caption(v), "4200");
    EXPECT_EQ(state(v), tr("trade.auction.selling"));
    EXPECT_EQ(v->getCountdown()->getText()->getString(), TimerLabel::formatTime(172800, 0));
    pass(172800);
    EXPECT_EQ(v->getButton()->getNormalSprite()->getTexture(), image("PublicUI/BtnTopBlackSmall.png"));
    EXPECT_FALSE(v->getButton()->isEnabled());
    EXPECT_EQ(caption(v), tr("trade.auction.timeover"));
    // The price gives way to the time-over text, so the icon beside it has to go as well.
    EXPECT_EQ(v->getButton()->getIcon(), nullptr);
    EXPECT_FALSE(v->getCountdown()->isVisible());
}

// End and show times at the int's limits: the countdown stays at the far end instead of wrapping
// into the past, and one of INT_MIN is already over.
TEST_F(AuctionItemViewTest, TimesAtTheIntLimits) {
    // The clock already stands at 5000000 or more, so adding INT_MAX to it does not fit an int.
    // With INT_MIN the cell still opens as selling, and the end shows only after the next tick.
    const struct {
        int showTime, endTime;
        const char* state;
        int shown;  // the countdown's seconds; -1: none to show
        const char* after;  // the state a second later
    } cases[] = {
        {0, INT_MAX, "trade.auction.selling", INT_MAX - 1, "trade.auction.selling"},
        {INT_MAX, 0, "trade.auction.waiting", INT_MAX - 1, "trade.auction.waiting"},
        {0, INT_MIN, "trade.auction.selling", -1, "trade.auction.timeover"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.showTime) + " " + std::to_string(c.endTime));
        AuctionItemView* v = cell(listing(8, 1, c.showTime, c.endTime));
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(state(v), tr(c.state));
        if (c.shown >= 0) {
            EXPECT_EQ(v->getCountdown()->getText()->getString(), TimerLabel::formatTime(c.shown, 0));
        }
        pass(1);
        // Time over is written on the button while the state label has the other states, so the
        // expected text decides which of the two is read.
        EXPECT_EQ(c.after == std::string("trade.auction.timeover") ? caption(v) : state(v), tr(c.after));
    }
}

TEST_F(AuctionItemViewTest, AGoneCellNoLongerListens) {
    AuctionItemInfo* info = listing(7, 1, 0, 5);
    // Emptying the pool below would otherwise free the listing together with the cell, and the
    // test still needs it.
    info->retain();
    cell(info)->removeFromParentAndCleanup(true);
    CCPoolManager::sharedPoolManager()->pop();  // the cell is gone now
    // If the listing still pointed to the freed cell, the status change here would call into dead
    // memory.
    pass(5);  // the listing's clock ends with no cell to tell
    EXPECT_EQ(info->getStatus(), AuctionItemInfo::kFinished);
    info->release();
}

TEST_F(AuctionItemViewTest, AnOlderCellGoingLeavesTheNewerOneListening) {
    AuctionItemInfo* info = listing(7, 1, 0, 5);
    AuctionItemView* older = cell(info);
    older->retain();
    older->removeFromParent();
    AuctionItemView* newer = cell(info);  // a grid refilled while the old cell was still held
    older->release();
    // A listing has room for one listener, and the newer cell took the place when it was created.
    // The older one may clear it only while it is still the listener itself; otherwise the visible
    // cell would stop following the clock.
    EXPECT_EQ(newer, info->getStatusListener());
    pass(5);
    EXPECT_EQ(state(newer), tr("trade.auction.finish"));
}

// Both times are 0, so the clock has run out from the start. A tick must not turn the sale into a
// plain finished listing, whose button would offer the goods back instead of the coins.
TEST_F(AuctionItemViewTest, AnOwnSaleKeepsItsCoinsToCollectWhenItsClockEnds) {
    AuctionItemView* v = cell(listing(7, 3, 0, 0, 1));
    pass(1);
    EXPECT_EQ(state(v), tr("trade.auction.sellout"));
    EXPECT_EQ(caption(v), tr("trade.auction.getmoney"));
    EXPECT_TRUE(v->getButton()->isEnabled());
}

}  // namespace
