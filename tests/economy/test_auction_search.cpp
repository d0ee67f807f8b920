// The search tab against the game server: pages of ten, fetching further pages, the pending
// filter other screens set, and buying.
#include <gtest/gtest.h>

#include "AuctionPeerTest.h"
#include "economy/AuctionItemView.h"
#include "economy/AuctionSearchFilter.h"
#include "economy/AuctionSearchView.h"
#include "gamedata/ServerReply.h"
#include "gamedata/text/TranslationDirector.h"
#include "ui/CGameNormalButton.h"
#include "ui/ScrollingObjectView.h"

// Opens the search view under the root node, presses its handlers directly and waits for the
// replies before reading anything. Results gather in the shared AuctionDataManager and the view
// shows them ten to a page; a full last page means that the server may have more. Buying goes from
// a cell's button through a confirm box to a request, and only the reply moves coins, item and
// listing. The filter and keyword that other screens leave behind are static, so they pass from
// test code to the next view opened.
USING_NS_CC;

namespace {

class AuctionSearchTest : public auctiontest::AuctionPeerTest {
protected:
    // Does not wait for replies: opening sends a search only when a pending filter asks for one.
    AuctionSearchView* open() {
        AuctionSearchView* view = AuctionSearchView::create();
        if (view) root->addChild(view);
        return view;
    }
    // Runs a first search with a set number of results and leaves the view at rest on them. It is
    // void because it uses ASSERT, which on failure leaves just this helper and not the calling
    // test.
    void search(AuctionSearchView* view, int results) {
        answer("auction", "search", listingsJson(results, 100));
        view->onSearch(nullptr);
        ASSERT_TRUE(waitForReplies());
        // Gives the results time to slide in; the first test reads the grid's position right
        // afterwards and expects 0.
        seconds(0.4);
        // Forgets the requests so far, so that a test which fetches a further page counts that
        // request alone. The server's purse has to be given again after the reset.
        peer.reset();
        giveServerThePurse();
    }
    static bool visible(CGameNormalButton* b) { return b && b->isVisible(); }
    // Needs at least one result on the page, as index 0 is read without a check. The grid holds
    // wrapping nodes, and cellOfGridNode finds the cell that belongs to one.
    AuctionItemView* firstCell(AuctionSearchView* view) {
        return AuctionItemView::cellOfGridNode(static_cast<CCNode*>(view->getGrid()->getItems()->objectAtIndex(0)));
    }
};

TEST_F(AuctionSearchTest, TheFirstPageCountsPagesByWhetherItWasFull) {
    // Ten results fill a page, so a second page is counted before anything of it has been fetched:
    // 10 gives 2 pages and a next button. 9 gives 1 page and no button, and an empty result still
    // counts as 1 page.
    struct Case {
        int results, pages;
        bool more, nextButton;
        unsigned shown;
    } const cases[] = {{10, 2, true, true, 10}, {9, 1, false, false, 9}, {0, 1, false, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.results);
        AuctionSearchView* view = open();
        ASSERT_NE(nullptr, view);
        // The search must replace the results of the case before: if the ten were kept, the second
        // case would have 19 and show 10 cells, not 9.
        search(view, c.results);
        EXPECT_EQ(c.pages, view->getPageCount());
        EXPECT_EQ(c.more, view->hasMorePages());
        EXPECT_EQ(c.nextButton, visible(view->getGrid()->getNextPageButton()));
        EXPECT_EQ(c.shown, view->getGrid()->getItems()->count());
        EXPECT_TRUE(view->areResultsShown());
        EXPECT_FLOAT_EQ(0, view->getGrid()->getPositionX());
        view->removeFromParent();
    }
}

TEST_F(AuctionSearchTest, TheSearchSendsTheFilterAndTheKeyword) {
    AuctionSearchView* view = open();
    ASSERT_NE(nullptr, view);
    view->getFilter()->setItemType(24);
    view->getFilter()->setSortKind(3);
    // The spaces and the ampersand test the encoding: an unescaped ampersand would end the
    // parameter after "Helm ".
    view->getKeywordBox()->setText("Helm & co");
    view->onSearch(nullptr);
    ASSERT_TRUE(waitForReplies());
    auto sent = requestsOf("auction", "search");
    ASSERT_EQ(1u, sent.size());
    EXPECT_EQ("24", peer.param(sent[0], "ItemType"));
    EXPECT_EQ("3", peer.param(sent[0], "SortBy"));
    // The server's pages count from 1, while getCurrentPage() counts from 0.
    EXPECT_EQ("1", peer.param(sent[0], "page"));
    EXPECT_EQ("Helm & co", peer.param(sent[0], "KeyWord"));
    // The server filters: none of the world's listings carries that keyword.
    EXPECT_EQ(0, AuctionDataManager::getInstance()->getSearchCount());
}

TEST_F(AuctionSearchTest, FurtherPagesComeFromTheServerWhenTheLastLocalPageIsFull) {
    AuctionSearchView* view = open();
    ASSERT_NE(nullptr, view);
    search(view, 10);
    // The reply brings 15 listings, more than one page. With the first 10 that makes 25, so 3
    // pages of 10, 10 and 5, and the view shows the second in full.
    answer("auction", "search", listingsJson(15, 200));
    view->onNextPage(nullptr);
    ASSERT_TRUE(waitForReplies());
    auto sent = requestsOf("auction", "search");
    ASSERT_EQ(1u, sent.size());
    EXPECT_EQ("2", peer.param(sent[0], "page"));
    EXPECT_EQ(3, view->getPageCount());
    // Index 1 is the second page, the one asked for as page 2.
    EXPECT_EQ(1, view->getCurrentPage());
    EXPECT_EQ(25, AuctionDataManager::getInstance()->getSearchCount());
    EXPECT_EQ(10u, view->getGrid()->getItems()->count());
    EXPECT_TRUE(visible(view->getGrid()->getPreviousPageButton()));
    view->onPreviousPage(nullptr);
    EXPECT_EQ(0, view->getCurrentPage());
}

TEST_F(AuctionSearchTest, AnEmptyFurtherPageLeavesTheViewOnTheLastPage) {
    AuctionSearchView* view = open();
    ASSERT_NE(nullptr, view);
    search(view, 10);
    answer("auction", "search", "[]");
    view->onNextPage(nullptr);
    ASSERT_TRUE(waitForReplies());
    // The full first page had promised a second one; the empty reply takes that back, from 2 pages
    // to 1.
    EXPECT_EQ(1, view->getPageCount());
    EXPECT_FALSE(view->hasMorePages());
    EXPECT_EQ(0, view->getCurrentPage());
    EXPECT_EQ(10u, view->getGrid()->getItems()->count());
    view->onNextPage(nullptr);  // nothing further to fetch or show
    EXPECT_EQ(0, view->getCurrentPage());
    // Still the one request: once the server has had nothing more to give, a further press must
    // not ask again.
    EXPECT_EQ(1u, requestsOf("auction", "search").size());
}

TEST_F(AuctionSearchTest, TheReelsStartOnAllTypesAndTakeAPendingFilter) {
    const std::string all = TranslationDirector::getText("trade.auction.search.itemType7");
    AuctionSearchView* first = open();
    ASSERT_NE(nullptr, first);
    // Entry 4 is the one for all types, the entry that item type 0 selects.
    EXPECT_EQ(4, first->getFilter()->getItemTypeIndex());
    EXPECT_EQ(0, first->getFilter()->getSortIndex());
    first->removeFromParent();
    AuctionSearchView* second = open();
    EXPECT_EQ(4, second->getFilter()->getItemTypeIndex());
    // The second view starts its sort reel on entry 5 and not on 0 as the first did, so opening a
    // view leaves something behind for the next.
    EXPECT_EQ(5, second->getFilter()->getSortIndex());
    EXPECT_TRUE(requestsOf("auction", "search").empty());
    second->removeFromParent();

    // Both are set before the view exists. The view takes them up when it opens and searches by
    // itself, which is why onSearch is not called here.
    AuctionSearchView::setPendingFilter(4, 6);
    AuctionSearchView::setPresetKeyword("Iron ore");
    AuctionSearchView* pending = open();
    ASSERT_TRUE(waitForReplies());
    auto sent = requestsOf("auction", "search");
    ASSERT_EQ(1u, sent.size());
    EXPECT_EQ("4", peer.param(sent[0], "ItemType"));
    EXPECT_EQ("6", peer.param(sent[0], "SortBy"));
    EXPECT_EQ("Iron ore", peer.param(sent[0], "KeyWord"));
    // The request is used up by the view that took it; otherwise the next search tab opened would
    // search again with the old keyword.
    EXPECT_FALSE(AuctionSearchView::pendingFilter().runSearch);
    EXPECT_TRUE(AuctionSearchView::pendingFilter().keyword.empty());
    EXPECT_NE(nullptr, pending);
}

TEST_F(AuctionSearchTest, BuyingTakesTheRepliedPriceAndGivesTheItem) {
    AuctionSearchView* view = open();
    ASSERT_NE(nullptr, view);
    view->onSearch(nullptr);  // the fixture's 611, 612 and 613
    ASSERT_TRUE(waitForReplies());
    AuctionItemView* cell = firstCell(view);
    ASSERT_EQ(611, cell->getListing()->getAuctionID());
    // The view works out the listing from the tapped button, so the test hands over the button of
    // the first cell and not a sender of its own.
    view->onBuyTapped(cell->getButton());
    ASSERT_EQ(1u, boxes.size());
    EXPECT_EQ(45, boxes[0].titleSize);
    // The box names the price the player is asked to agree to, 450 for listing 611.
    EXPECT_NE(std::string::npos, boxes[0].text.find("450"));
    pressConfirm(boxes[0]);
    ASSERT_TRUE(waitForReplies());
    EXPECT_EQ("611", peer.param(requestsOf("auction", "buy")[0], "auctionID"));
    // 10000 coins less the 450 replied.
    EXPECT_EQ(9550, coins);
    HomeCardDelegate* gem = HomeData::findItemById(HomeData::getInstance()->getItemList(2), 5);
    ASSERT_NE(nullptr, gem);
    EXPECT_EQ(3, gem->getCount());
    // The bought listing leaves the results, and the view lets go of the cell it had kept for the
    // reply.
    EXPECT_EQ(nullptr, AuctionDataManager::getInstance()->findSearchResult(611));
    EXPECT_EQ(nullptr, view->getPendingCell());
    ASSERT_EQ(1u, notices.size());
    EXPECT_EQ(10, notices[0].kind);
}

// A replied price that cannot be read, or that is more than the coins held, would leave a balance
// below zero: the reply is shown as unreadable and nothing is taken or given.
TEST_F(AuctionSearchTest, ARepliedPriceBeyondThePurseIsAnErrorNotABalance) {
    // The price is pasted into the JSON as it stands, so the quotes in the table decide between a
    // number and a string. 10001 is the smallest sum refused against 10000 coins, and 10000 is
    // just accepted and leaves 0.
    const struct {
        const char* price;
        int expected;
        bool bought;
    } cases[] = {{"1e308", 10000, false},       {"-1e308", 10000, false},
                 {"\"-450\"", 10000, false},    {"\"9223372036854775807\"", 10000, false},
                 {"\"2147483647\"", 10000, false}, {"\"10001\"", 10000, false},
                 {"\"10000\"", 0, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.price);
        // The cases share the purse, the collection and the error list, so these are put back
        // before the next one.
        CGamePlayerInfoManager::getInstance()->setCoins(10000);
        HomeData::getInstance()->getItemList(2)->removeAllObjects();
        errors.clear();
        answer("auction", "buy", std::string(R"({"auctionID":"611","Ucid":"0","Price":)") + c.price + "}");
        AuctionSearchView* view = open();
        ASSERT_NE(nullptr, view);
        view->onSearch(nullptr);
        ASSERT_TRUE(waitForReplies());
        // Drops the boxes of earlier cases, so that boxes[0] is the one opened by this tap.
        boxes.clear();
        view->onBuyTapped(firstCell(view)->getButton());
        ASSERT_EQ(1u, boxes.size());
        pressConfirm(boxes[0]);
        ASSERT_TRUE(waitForReplies());
        EXPECT_EQ(c.expected, coins);
        EXPECT_EQ(c.bought, HomeData::findItemById(HomeData::getInstance()->getItemList(2), 5) != nullptr);
        // A refused price shows exactly one error, and a good one shows none.
        EXPECT_EQ(c.bought ? std::vector<int>{} : std::vector<int>{ServerReply::kNotAReply}, errors);
        // The listing goes only together with the purchase; after an unreadable price it can still
        // be found.
        EXPECT_EQ(c.bought, AuctionDataManager::getInstance()->findSearchResult(611) == nullptr);
        view->removeFromParent();
    }
}

// The screen believes it can pay; the server holds 100 coins and refuses: its error shows, the
// listing stays, and neither side's coins or collection change.
TEST_F(AuctionSearchTest, ABuyTheServerRefusesForWantOfCoinsChangesNeitherSide) {
    // Only the server's purse is cut, to less than the 450 that listing 611 costs. The client
    // still counts 10000, so the request is sent.
    peer.player(R"({"uid":"1001","coins":100})");
    AuctionSearchView* view = open();
    ASSERT_NE(nullptr, view);
    view->onSearch(nullptr);
    ASSERT_TRUE(waitForReplies());
    view->onBuyTapped(firstCell(view)->getButton());
    ASSERT_EQ(1u, boxes.size());
    pressConfirm(boxes[0]);
    ASSERT_TRUE(waitForReplies());
    EXPECT_EQ(std::vector<int>{130010}, errors);
    EXPECT_EQ(10000, coins);
    EXPECT_EQ(nullptr, HomeData::findItemById(HomeData::getInstance()->getItemList(2), 5));
    EXPECT_NE(nullptr, AuctionDataManager::getInstance()->findSearchResult(611));
    EXPECT_TRUE(notices.empty());
    // Asks the server for its own state, since a refusal that had still taken coins or given the
    // gem would not show on the client.
    const Json::Value held = peer.holdings();
    EXPECT_EQ(100, held["coins"].asInt());
    EXPECT_FALSE(held["items"]["2"].isMember("5"));
}

TEST_F(AuctionSearchTest, ABuyOfAListingNoLongerShownChangesNothing) {
    // A successful reply that names another listing than the one asked for. 9999 is not among the
    // three results, so there is no listing to give an item from, and the coins stay as well.
    answer("auction", "buy", R"({"auctionID":"9999","Price":"450","Ucid":"0"})");
    AuctionSearchView* view = open();
    view->onSearch(nullptr);
    ASSERT_TRUE(waitForReplies());
    view->onBuyTapped(firstCell(view)->getButton());
    pressConfirm(boxes[0]);
    ASSERT_TRUE(waitForReplies());
    EXPECT_EQ(10000, coins);
    EXPECT_EQ(nullptr, HomeData::findItemById(HomeData::getInstance()->getItemList(2), 5));
    EXPECT_EQ(3, AuctionDataManager::getInstance()->getSearchCount());
}

TEST_F(AuctionSearchTest, AListingGoneFromTheServerLeavesTheResults) {
    // Codes 160105 and 160106 take the listing out of the results, from 3 to 2. After 160107 the
    // error shows too, but all three stay.
    struct Case {
        int code, left;
    } const cases[] = {{160105, 2}, {160106, 2}, {160107, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // Removes the buy reply set for the case before, so that the one set below is the only
        // one.
        peer.dropOverride("auction", "buy");
        // Starts from an empty list, so that the count at the end comes from this case's search
        // alone.
        AuctionDataManager::getInstance()->clearSearchResults();
        AuctionSearchView* view = open();
        view->onSearch(nullptr);
        ASSERT_TRUE(waitForReplies());
        peer.override(R"({"module":"auction","action":"buy","reply":{"optcode":"false","errcode":")" +
                      std::to_string(c.code) + R"("}})");
        view->onBuyTapped(firstCell(view)->getButton());
        // Boxes pile up over the cases, so the current one is the last and not the first.
        pressConfirm(boxes.back());
        ASSERT_TRUE(waitForReplies());
        EXPECT_EQ(c.code, errors.back());
        EXPECT_EQ(c.left, AuctionDataManager::getInstance()->getSearchCount());
        EXPECT_EQ(10000, coins);
        view->removeFromParent();
    }
}

}  // namespace
