// The auction scene against the game server: the own listings loaded and ordered on opening,
// the three tabs made once and refreshed, the tutorial's hold on its buttons, and closing.
#include <gtest/gtest.h>

#include "AuctionPeerTest.h"
#include "economy/AuctionBidView.h"
#include "economy/AuctionScene.h"
#include "economy/AuctionSearchView.h"
#include "economy/AuctionSellView.h"
#include "gamedata/text/TranslationDirector.h"
#include "support/TutorialSteps.h"
#include "ui/CGameNormalButton.h"

// Opens the auction scene under the test's root node and works it by calling its button handlers
// with a null sender, without touches. Opening asks the server for the player's own listings, so
// open() waits for the replies before a test reads the store. The tests then look at the view
// under the scene's tab tag, the tab buttons, the requests sent and the errors and scene pops
// recorded. The listings live in the shared AuctionDataManager, which closing the scene must
// empty.
USING_NS_CC;

namespace {

class AuctionSceneTest : public auctiontest::AuctionPeerTest {
protected:
    // May return null, so callers assert on the result. The wait is only an EXPECT because
    // GoogleTest's ASSERT macros cannot be used in a function that returns a value.
    AuctionScene* open() {
        AuctionScene* scene = AuctionScene::create();
        if (scene) root->addChild(scene);
        EXPECT_TRUE(waitForReplies());
        return scene;
    }
    // A button without a label reads as an empty string, so a test fails on the comparison and
    // does not crash.
    static std::string label(CGameNormalButton* b) { return b->getLabel() ? b->getLabel()->getString() : ""; }
    static std::string tr(const char* key) { return TranslationDirector::getText(key); }
};

TEST_F(AuctionSceneTest, OpensOnTheSearchTabWithTheOwnListingsSortedSoldFirst) {
    // The tutorial has to be in place before the scene opens, since it is the opening that starts
    // this step.
    tutorialtest::writeTutorial(CCFileUtils::sharedFileUtils()->getResourceRoot(), {"kFTUE_Intro_Auction_info"});
    AuctionScene* scene = open();
    ASSERT_NE(nullptr, scene);
    EXPECT_EQ(AuctionScene::kSearchTab, scene->getCurrentTab());
    EXPECT_EQ(scene->getSearchView(), scene->getChildByTag(AuctionScene::kTabViewTag));
    EXPECT_EQ(1u, requestsOf("auction", "myauction").size());
    // The fixture's selling 501, sold 502 and waiting 503.
    AuctionDataManager* store = AuctionDataManager::getInstance();
    ASSERT_EQ(3, store->getMyAuctionCount());
    // Sold 502 comes first, then waiting 503, then selling 501, so the ids do not come out in
    // rising order.
    EXPECT_EQ(502, store->getMyAuction(0)->getAuctionID());
    EXPECT_EQ(503, store->getMyAuction(1)->getAuctionID());
    EXPECT_EQ(501, store->getMyAuction(2)->getAuctionID());
    EXPECT_TRUE(FTUEManager::getInstance()->isCurrentStep("kFTUE_Intro_Auction_info"));
    // The marker stands under the chosen tab.
    EXPECT_FLOAT_EQ(scene->getTabButton(1)->getPositionX(), scene->getMarker()->getPositionX());
}

TEST_F(AuctionSceneTest, AFailedLoadLeavesTheOwnListingsAsTheyWere) {
    // Put in before the scene opens: it would be lost if the scene emptied the store without a
    // good reply to fill it from.
    AuctionDataManager::getInstance()->addMyAuction(AuctionItemInfo::create(listing(9, kPlayer, 1, 2, 20, 1, 10)));
    answer("auction", "myauction", "{}", "false");
    ASSERT_NE(nullptr, open());
    ASSERT_EQ(1, AuctionDataManager::getInstance()->getMyAuctionCount());
    EXPECT_EQ(9, AuctionDataManager::getInstance()->getMyAuction(0)->getAuctionID());
    // This failure is silent; the listings stay and no error is shown to the player.
    EXPECT_TRUE(errors.empty());
}

TEST_F(AuctionSceneTest, TabsAreMadeOnceAndShownAgain) {
    AuctionScene* scene = open();
    ASSERT_NE(nullptr, scene);
    scene->onBidTab(nullptr);
    AuctionBidView* bids = scene->getBidView();
    ASSERT_NE(nullptr, bids);
    EXPECT_EQ(3u, bids->getGrid()->getItems()->count());
    scene->onSellTab(nullptr);
    EXPECT_EQ(AuctionScene::kSellTab, scene->getCurrentTab());
    AuctionSellView* sell = scene->getSellView();
    scene->onSearchTab(nullptr);
    scene->onBidTab(nullptr);
    scene->onSellTab(nullptr);
    // The same pointers after leaving and coming back show that the scene keeps its views, so what
    // a view holds outlasts a change of tab.
    EXPECT_EQ(bids, scene->getBidView());
    EXPECT_EQ(sell, scene->getSellView());
    EXPECT_EQ(sell, scene->getChildByTag(AuctionScene::kTabViewTag));
    EXPECT_EQ(nullptr, scene->getChildByTag(AuctionScene::kTabViewTag + 1));
    // Tab buttons are numbered from 1. The chosen sell tab, 3, has an opaque label, and the bid
    // tab just left, 2, is dimmed to 123.
    EXPECT_EQ(255, scene->getTabButton(3)->getLabel()->getOpacity());
    EXPECT_EQ(123, scene->getTabButton(2)->getLabel()->getOpacity());
}

TEST_F(AuctionSceneTest, ATutorialStepHoldsEveryButtonButTheSellTabInItsOwnStep) {
    AuctionScene* scene = open();
    ASSERT_NE(nullptr, scene);
    // Written after the scene has opened, so the opening itself runs without these steps and the
    // test starts them by hand.
    tutorialtest::writeTutorial(CCFileUtils::sharedFileUtils()->getResourceRoot(),
                                {"kFTUE_Intro_Something_Else", "kFTUE_Intro_Sell_Item_Click"});
    runningStep = "kFTUE_Intro_Something_Else";
    ASSERT_TRUE(tutorialtest::runStep("kFTUE_Intro_Something_Else"));
    scene->onBidTab(nullptr);
    scene->onSellTab(nullptr);
    scene->onClose(nullptr);
    EXPECT_EQ(AuctionScene::kSearchTab, scene->getCurrentTab());
    // Closing is held back as well: no scene was popped while the foreign step ran.
    EXPECT_TRUE(pops.empty());
    runningStep = "kFTUE_Intro_Sell_Item_Click";
    ASSERT_TRUE(tutorialtest::runStep("kFTUE_Intro_Sell_Item_Click"));
    scene->onBidTab(nullptr);
    EXPECT_EQ(AuctionScene::kSearchTab, scene->getCurrentTab());
    // The one button this step lets through. The press both changes the tab and finishes the step.
    scene->onSellTab(nullptr);
    EXPECT_EQ(AuctionScene::kSellTab, scene->getCurrentTab());
    EXPECT_TRUE(tutorialtest::finished("kFTUE_Intro_Sell_Item_Click"));
    // The tutorial manager is shared between tests, so it is purged here to keep the steps from
    // reaching the next one.
    FTUEManager::purge();
}

TEST_F(AuctionSceneTest, TheSearchTabLeadsBackFromTheResultsOnce) {
    AuctionScene* scene = open();
    ASSERT_NE(nullptr, scene);
    AuctionSearchView* search = scene->getSearchView();
    search->onSearch(nullptr);
    ASSERT_TRUE(waitForReplies());
    EXPECT_TRUE(search->areResultsShown());
    // While results are shown the first tab button serves as the way back, with another text and
    // an icon.
    EXPECT_EQ(tr("trade.auction.back"), label(scene->getTabButton(1)));
    EXPECT_NE(nullptr, scene->getTabButton(1)->getIcon());
    // The search tab is already the current one, so this press leaves the results and changes no
    // tab. Half a second lets the panels finish sliding before their positions are read.
    scene->onSearchTab(nullptr);
    seconds(0.5);
    EXPECT_FALSE(search->areResultsShown());
    EXPECT_EQ(tr("trade.auction.search"), label(scene->getTabButton(1)));
    EXPECT_EQ(nullptr, scene->getTabButton(1)->getIcon());
    EXPECT_FLOAT_EQ(0, search->getFilterPanel()->getPositionX());
    EXPECT_EQ(0u, search->getGrid()->getItems()->count());
    // With no results to leave, a second press must not slide the filter panel away from 0.
    scene->onSearchTab(nullptr);
    seconds(0.5);
    EXPECT_FLOAT_EQ(0, search->getFilterPanel()->getPositionX());
}

TEST_F(AuctionSceneTest, ClosingPopsTheSceneAndEmptiesBothLists) {
    AuctionScene* scene = open();
    ASSERT_NE(nullptr, scene);
    // Gives the search list something to lose; the own list already holds the fixture's three.
    AuctionDataManager::getInstance()->addSearchResult(AuctionItemInfo::create(listing(7, 2002, 1, 2, 20, 1, 10)));
    scene->onClose(nullptr);
    // Exactly one pop, recorded with the value 0.25.
    EXPECT_EQ((std::vector<float>{0.25f}), pops);
    EXPECT_EQ(0, AuctionDataManager::getInstance()->getMyAuctionCount());
    EXPECT_EQ(0, AuctionDataManager::getInstance()->getSearchCount());
}

}  // namespace
