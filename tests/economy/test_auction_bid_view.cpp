// The own listings tab against the game server: collecting a sale's coins, taking back what did
// not sell, withdrawing a listing, and the failures that change nothing.
#include <gtest/gtest.h>

#include <climits>

#include "AuctionPeerTest.h"
#include "economy/AuctionBidView.h"
#include "economy/AuctionItemView.h"
#include "gamedata/text/TranslationDirector.h"
#include "home/HomeCard.h"
#include "player/CGamePlayerInfoManager.h"
#include "ui/CGameNormalButton.h"
#include "ui/CGameStrokeLabel.h"

// Presses the cell buttons of an own-listings tab against the test peer and checks what the reply
// did to the coins, the collection, the listing store and the grid. Listings go into the shared
// AuctionDataManager first, then the view is built and its cells are found by grid index. A press
// calls the view's handler directly and waits for the reply, so the checks after it see the
// settled state. Replies are set with answer or override before the press that asks for them.
USING_NS_CC;

namespace {

// The server, the coins of 10000 at the start and the recorded errors and notices come from the
// base fixture; this class adds the steps on the view itself.
class AuctionBidViewTest : public auctiontest::AuctionPeerTest {
protected:
    // The listings are stored before the view is created, so it opens with them already there. The
    // result is null when creation fails, which callers check before they touch a cell.
    AuctionBidView* open(std::initializer_list<CCDictionary*> listings) {
        for (CCDictionary* d : listings) AuctionDataManager::getInstance()->addMyAuction(AuctionItemInfo::create(d));
        AuctionBidView* view = AuctionBidView::create();
        if (view) root->addChild(view);
        return view;
    }
    // The grid holds plain nodes, so the cell has to be looked up from its node. The index is not
    // checked here and must be below the grid's count.
    static AuctionItemView* cell(AuctionBidView* view, unsigned i) {
        return AuctionItemView::cellOfGridNode(static_cast<CCNode*>(view->getGrid()->getItems()->objectAtIndex(i)));
    }
    // The ASSERT leaves only this helper: on a timeout the test records a failure but goes on to
    // its own checks.
    void press(AuctionBidView* view, unsigned i) {
        view->onCellButton(cell(view, i)->getButton());
        ASSERT_TRUE(waitForReplies());
    }
    // An item the collection does not have counts as 0, so a test can check that nothing came back
    // without first looking for null.
    int held(int type, int id) {
        HomeCardDelegate* item = HomeData::findItemById(HomeData::getInstance()->getItemList(type), id);
        return item ? item->getCount() : 0;
    }
};

TEST_F(AuctionBidViewTest, CollectingASaleAddsThePriceTheServerNames) {
    CCDictionary* sold = listing(502, kPlayer, 3, 4, 31, 5, 800);
    // A finished listing (status 3) offers its coins only with a result of 1; without it the same
    // status offers the goods back.
    put(sold, "AuctionResult", 1);
    AuctionBidView* view = open({sold});
    ASSERT_NE(nullptr, view);
    EXPECT_EQ(TranslationDirector::getText("trade.auction.getmoney"),
              std::string(cell(view, 0)->getButton()->getStrokeLabel()->getString()));
    press(view, 0);
    ASSERT_EQ(1u, requestsOf("auction", "getmyauction").size());
    EXPECT_EQ("502", peer.param(requestsOf("auction", "getmyauction")[0], "auctionID"));
    EXPECT_EQ(10500, coins);  // the fixture's 500, not the listing's 800
    // The store drops the listing as soon as the reply is handled, while the grid is checked only
    // after another half second.
    EXPECT_EQ(0, AuctionDataManager::getInstance()->getMyAuctionCount());
    seconds(0.5);
    EXPECT_EQ(0u, view->getGrid()->getItems()->count());
    EXPECT_EQ(nullptr, view->getPendingCell());
    ASSERT_EQ(1u, notices.size());
    EXPECT_EQ(9, notices[0].kind);
    ASSERT_FALSE(counters.empty());
}

// The takings the server names may be any number: past the long range or below 0 they add
// nothing, and a sum past the int range holds the purse at the limit.
TEST_F(AuctionBidViewTest, TakingsAtTheLimitsNeitherWrapNorTakeCoins) {
    // The fourth case would sum to 2147493647, which is past INT_MAX. The last starts with a full
    // purse and adds the largest 64-bit number, so even a 64-bit sum would overflow. Numbers and
    // strings are both tried as the price.
    const struct {
        const char* reply;
        int held, expected;
    } cases[] = {
        {R"({"AuctionResult":"1","Price":1e308})", 10000, 10000},
        {R"({"AuctionResult":"1","Price":-1e308})", 10000, 10000},
        {R"({"AuctionResult":"1","Price":"-2147483648"})", 10000, 10000},
        {R"({"AuctionResult":"1","Price":"2147483647"})", 10000, INT_MAX},
        {R"({"AuctionResult":"1","Price":"9223372036854775807"})", INT_MAX, INT_MAX},
    };
    // The ids run from 701 to 705, so no round reuses the listing of an earlier one.
    int id = 700;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply);
        CGamePlayerInfoManager::getInstance()->setCoins(c.held);
        answer("auction", "getmyauction", c.reply);
        CCDictionary* sold = listing(++id, kPlayer, 3, 4, 31, 5, 800);
        put(sold, "AuctionResult", 1);
        AuctionBidView* view = open({sold});
        ASSERT_NE(nullptr, view);
        press(view, 0);
        EXPECT_EQ(c.expected, coins);
        // The next round builds its own view over the same store, and its index 0 is the new
        // listing only because this round's sale has been collected.
        view->removeFromParent();
    }
}

TEST_F(AuctionBidViewTest, AnUnsoldFinishedListingComesBackToTheCollection) {
    // Taking goods back uses the same action as collecting coins; the result of 0 in the reply
    // makes it a return. The stack of 5 comes back and the price of 800 is not paid.
    answer("auction", "getmyauction", R"({"AuctionResult":"0","Ucid":"0"})");
    AuctionBidView* view = open({listing(504, kPlayer, 3, 4, 31, 5, 800)});
    ASSERT_NE(nullptr, view);
    EXPECT_EQ(TranslationDirector::getText("trade.auction.getback"),
              std::string(cell(view, 0)->getButton()->getStrokeLabel()->getString()));
    press(view, 0);
    EXPECT_EQ(5, held(4, 31));
    EXPECT_EQ(10000, coins);
    EXPECT_EQ(0, AuctionDataManager::getInstance()->getMyAuctionCount());
}

// The listed card id is 7301 but the reply names 8855, and the card must be found under the
// latter. Its static id, level and skill level come from the listing, since the reply carries only
// the new id.
TEST_F(AuctionBidViewTest, WithdrawingAWaitingHeroGivesANewCardWithTheServersCardId) {
    CCDictionary* hero = listing(503, kPlayer, 1, 15, 7301, 1, 9000);
    put(hero, "ShowTime", 240);
    put(hero, "ID", 14);
    put(hero, "Level", 12);
    put(hero, "SkillLv", 2);
    answer("auction", "cancel", R"({"Ucid":"8855"})");
    AuctionBidView* view = open({hero});
    ASSERT_NE(nullptr, view);
    press(view, 0);
    EXPECT_EQ("503", peer.param(requestsOf("auction", "cancel")[0], "auctionID"));
    HomeCard* card = HomeData::getInstance()->findCard(8855);
    ASSERT_NE(nullptr, card);
    EXPECT_EQ(14, card->getStaticId());
    EXPECT_EQ(12, card->getLevel());
    EXPECT_EQ(2, card->getSkillLevel());
    EXPECT_EQ(0, AuctionDataManager::getInstance()->getMyAuctionCount());
}

// With no id in the reply, reading a missing number as 0 would create a card that no later request
// could name. The view falls back on the listed id, 7302, instead.
TEST_F(AuctionBidViewTest, AWithdrawalReplyWithoutDataGivesTheListedCardBackNotCardZero) {
    CCDictionary* hero = listing(505, kPlayer, 2, 15, 7302, 1, 9000);
    put(hero, "ID", 14);
    put(hero, "Level", 9);
    peer.override(R"({"module":"auction","action":"cancel","reply":{"optcode":"true","errcode":"0"}})");
    AuctionBidView* view = open({hero, listing(506, kPlayer, 1, 4, 31, 5, 800)});
    ASSERT_NE(nullptr, view);
    press(view, 0);
    EXPECT_EQ(nullptr, HomeData::getInstance()->findCard(0));
    HomeCard* card = HomeData::getInstance()->findCard(7302);
    ASSERT_NE(nullptr, card) << "the card comes back under the id it was listed with";
    EXPECT_EQ(9, card->getLevel());
    // The hero's listing is gone by now, so index 0 is the stack of listing 506.
    press(view, 0);
    EXPECT_EQ(5, held(4, 31)) << "a stack comes back whole";
    EXPECT_EQ(0, AuctionDataManager::getInstance()->getMyAuctionCount());
}

TEST_F(AuctionBidViewTest, FailuresShowTheCodeAndKeepTheListing) {
    // The last argument makes the reply a refusal, although it arrives like a normal one.
    answer("auction", "cancel", "{}", "false");
    AuctionBidView* view = open({listing(501, kPlayer, 1, 2, 20, 10, 1200)});
    ASSERT_NE(nullptr, view);
    press(view, 0);
    EXPECT_EQ(1u, errors.size());
    EXPECT_EQ(1, AuctionDataManager::getInstance()->getMyAuctionCount());
    EXPECT_EQ(1u, view->getGrid()->getItems()->count());
    // The pending cell is cleared after a refusal just as after a success, so the view does not
    // hold on to a request that has ended.
    EXPECT_EQ(nullptr, view->getPendingCell());
    EXPECT_EQ(0, held(2, 20));
}

// A withdrawal can fall back on the listing when the data is missing, but a collect cannot:
// without the data nobody knows whether coins or goods are due. The listing stays, so the player
// can press again.
TEST_F(AuctionBidViewTest, ACollectWithoutDataChangesNothing) {
    peer.override(R"({"module":"auction","action":"getmyauction","reply":{"optcode":"true","errcode":"0"}})");
    AuctionBidView* view = open({listing(502, kPlayer, 3, 4, 31, 5, 800)});
    ASSERT_NE(nullptr, view);
    press(view, 0);
    EXPECT_EQ(1, AuctionDataManager::getInstance()->getMyAuctionCount());
    EXPECT_EQ(1u, view->getGrid()->getItems()->count());
    EXPECT_EQ(10000, coins);
}

TEST_F(AuctionBidViewTest, NoListingsShowsTheEmptyText) {
    AuctionBidView* view = open({});
    ASSERT_NE(nullptr, view);
    EXPECT_TRUE(view->getGrid()->getEmptyLabel()->isVisible());
    EXPECT_EQ(TranslationDirector::getText("trade.auction.bid.empty"),
              std::string(view->getGrid()->getEmptyLabel()->getString()));
}

// On a wider frame (1280x720: 1366 design units) the own listings' grid keeps to the 1024-wide
// background, centred, rather than start at the frame's left edge and run past its right side.
TEST_F(AuctionBidViewTest, TheListingsKeepToTheBackgroundOnAWiderFrame) {
    CCEGLView* glView = CCEGLView::sharedOpenGLView();
    glView->setFrameSize(1280, 720);
    // The frame size has to be set first, because the design width is worked out from it: 720 /
    // 768 gives a scale of 0.9375, and 1280 / 0.9375 rounds up to 1366. The centred grid then
    // starts at (1366 - 1024) / 2 = 171.
    glView->setDesignResolutionSize(1024, 768, kResolutionFixedHeight);
    director->setOpenGLView(glView);
    AuctionBidView* view = open({});
    ASSERT_NE(nullptr, view);
    EXPECT_NEAR(171, view->getGrid()->getPositionX(), 1);
    EXPECT_FLOAT_EQ(1024, view->getGrid()->getViewSize().width);
}

}  // namespace
