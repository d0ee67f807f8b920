// The sell tab: the list split into packs, the checks a drop goes through and their order, the
// slot taking part of a stack, the fee, and a listing made against the game server.
#include <gtest/gtest.h>

#include "AuctionPeerTest.h"
#include "economy/AuctionSellView.h"
#include "economy/CategoryTab.h"
#include "economy/PriceSlider.h"
#include "gamedata/CGameJsonHelper.h"
#include "gamedata/text/TranslationDirector.h"
#include "home/CGameItemCard.h"
#include "home/HeroTableViewCell.h"
#include "home/HomeCard.h"
#include "support/TutorialSteps.h"
#include "ui/CGameNormalButton.h"

// Fills the player's collection, opens the sell view and moves items into its slot, through drop()
// or with touches sent to the GL view. A drop must pass the listing limit, the place it lands on
// and the checks on the item; a stack then waits for onCountChosen(). The accepted item leaves the
// view's list and its price is requested, but only onSell() offers it for sale. The list is a copy
// split into packs, so the collection stays whole until a sale is answered. Tests therefore wait
// for replies, and for animations where they read cells.
USING_NS_CC;

namespace {

// A point inside the slot. The limit test uses (300, 236) for a drop that lands on the list
// instead.
const CCPoint kOnSlot(300, 470);

class AuctionSellTest : public auctiontest::AuctionPeerTest {
protected:
    AuctionSellView* open() {
        AuctionSellView* view = AuctionSellView::create();
        if (view) root->addChild(view);
        return view;
    }
    HomeData* home() { return HomeData::getInstance(); }
    // The list entry of a type and static id, the first one.
    static HomeCardDelegate* entry(AuctionSellView* view, int type, int id) {
        CCObject* o = nullptr;
        CCARRAY_FOREACH(view->getSellList(), o) {
            auto* item = static_cast<HomeCardDelegate*>(o);
            // Packs of one stack share type and id, so this can match several entries and stops at
            // the first.
            if (item->getItemType() == type && item->getStaticId() == id) return item;
        }
        // Tests read null as the item having left the list.
        return nullptr;
    }
    // Drops a card of the entry at a point, as the table does at the end of a drag.
    static bool drop(AuctionSellView* view, HomeCardDelegate* item, const CCPoint& at = kOnSlot) {
        // The handler takes a card and not an item, so a new card is made for the entry. The
        // result says whether the drop was accepted, which for a stack comes before any count has
        // been chosen.
        HeroTableViewCell* card = HeroTableViewCell::create(item, 0, CCSize(150, 210), false, true);
        view->addChild(card);
        return view->onCardDropped(card, at);
    }
    // A finger through the GL view, in design points with y up.
    static void finger(CCTouchPhase phase, const CCPoint& at) {
        CCEGLView* glView = CCEGLView::sharedOpenGLView();
        // The same id in all phases makes them one finger; a move or an end with another id would
        // not belong to the touch that began.
        int id = 5;
        // The GL view counts y from the top of the 768 point screen, so y 470 goes in as 298.
        float x = at.x, y = 768 - at.y;
        if (phase == kCCTouchPhaseBegan) glView->handleTouchesBegin(1, &id, &x, &y);
        if (phase == kCCTouchPhaseMoved) glView->handleTouchesMove(1, &id, &x, &y);
        if (phase == kCCTouchPhaseEnded) glView->handleTouchesEnd(1, &id, &x, &y);
    }
    static CCPoint centreOf(CCNode* node) {
        // Half the size in the node's own space is its centre, whatever its anchor point or
        // parent.
        return node->convertToWorldSpace(ccp(node->getContentSize().width / 2, node->getContentSize().height / 2));
    }
    // Every cell the table shows draws the list entry of its index.
    static void expectTableShowsList(AuctionSellView* view) {
        NewTableView* table = view->getTable();
        EXPECT_EQ(view->getSellList()->count(), view->numberOfCellsInTableView(table));
        for (unsigned i = 0; i < view->getSellList()->count(); ++i) {
            auto* cell = dynamic_cast<HeroTableViewCell*>(table->cellAtIndex(i));
            if (!cell) continue;  // off screen
            SCOPED_TRACE(i);
            // Compares pointers: a cell that kept its old item after a removal or insertion would
            // draw its neighbour's entry.
            EXPECT_EQ(view->getSellList()->objectAtIndex(i), cell->getItem());
            // Cells may be hidden while a card flies, so one left invisible after the animation
            // would be a hole in the list.
            EXPECT_TRUE(cell->isVisible());
        }
    }
    // Counts what the collection holds, not what the list shows. An item that is gone counts as 0.
    int held(int type, int id) {
        HomeCardDelegate* item = HomeData::findItemById(home()->getItemList(type), id);
        return item ? item->getCount() : 0;
    }
};

TEST_F(AuctionSellTest, StacksAreSplitIntoPacksOfItemPack) {
    // The second to fourth arguments are item type, static id and count: 23 gems of type 2 with id
    // 20.
    home()->gainItem(0, 2, 20, 23, 1, 1, 0, 0);
    home()->gainItem(0, 4, 33, 7, 1, 1, 0, 0);
    AuctionSellView* view = open();
    ASSERT_NE(nullptr, view);
    std::vector<int> counts;
    CCObject* o = nullptr;
    CCARRAY_FOREACH(view->getSellList(), o) counts.push_back(static_cast<HomeCardDelegate*>(o)->getCount());
    // With packs of 10 the 23 gems become 10, 10 and 3, and the 7 of the material fit in one pack.
    EXPECT_EQ((std::vector<int>{10, 10, 3, 7}), counts);
    // The label counts entries of the list, so two stacks show as 4.
    EXPECT_EQ("4/50", std::string(view->getBagCountLabel(AuctionSellView::kItemBag)->getString()));
}

TEST_F(AuctionSellTest, AnItemPackOfZeroCountsAsOneItemAStack) {
    // Set before the view opens, because the list is split then. Taking 0 items at a time would
    // never use up a stack, so 0 is read as 1 and three gems make three entries.
    CGameJsonHelper::getInstance()->setStaticValue(CCString::create("0"), "ITEM_PACK");
    home()->gainItem(0, 2, 20, 3, 1, 1, 0, 0);
    AuctionSellView* view = open();
    ASSERT_NE(nullptr, view);
    EXPECT_EQ(3u, view->getSellList()->count());
}

TEST_F(AuctionSellTest, TheChecksRefuseInTheirOrder) {
    // Builds a hero that differs only in level and group, the two things its checks look at.
    auto hero = [](int level, int group) {
        auto* card = static_cast<HomeCard*>(HomeData::createItem(7001, 15, 14, 1, level, 1, false));
        card->setGroupId(group);
        return card;
    };
    HomeCardDelegate* coinGem = HomeData::createItem(-1, 2, 20, 1, 1, 1, false);
    HomeCardDelegate* gemGem = HomeData::createItem(-1, 2, 21, 1, 1, 1, false);
    HomeCardDelegate* boundGem = HomeData::createItem(-1, 2, 7, 1, 1, 1, false);
    // The first hero breaks two rules, being in a group and above level 20, and must be refused
    // for the group: that check comes first. Level 20 still sells and 21 does not. The gem with id
    // 21 needs a player of level 30, so 29 is refused, while the one with id 20 sells at level 1.
    struct Case {
        HomeCardDelegate* item;
        int level;
        const char* refusal;
        int kind;
    } const cases[] = {
        {hero(25, 3), 35, "trade.auction.sell.error.ingroup", 26},
        {hero(21, 0), 35, "trade.auction.sell.error.herolev", 27},
        {hero(20, 0), 35, nullptr, 0},
        {boundGem, 10, "trade.auction.sell.error", 28},
        {gemGem, 29, "trade.auction.sell.error.playerlev", 29},
        {gemGem, 30, nullptr, 0},
        {coinGem, 1, nullptr, 0},
    };
    for (const Case& c : cases) {
        // Starts as Plain, whose value is 0, so the accepted cases also show that no other kind
        // was set.
        FloatNotice kind = FloatNotice::Plain;
        const char* refusal = AuctionSellView::refusalOf(c.item, c.level, &kind);
        // EXPECT_STREQ takes two null pointers as equal, which is how an accepted item matches its
        // case.
        EXPECT_STREQ(c.refusal, refusal);
        EXPECT_EQ(c.kind, int(kind));
    }
}

TEST_F(AuctionSellTest, TheListingLimitAndADropOnTheListComeBeforeTheChecks) {
    // A bound item is used because it fails the item checks with a notice. As long as no notice
    // appears, the drop was stopped before them.
    home()->gainItem(0, 2, 7, 1, 1, 1, 0, 0);  // bound
    AuctionSellView* view = open();
    ASSERT_NE(nullptr, view);
    // Five own listings are enough to reach the limit here.
    for (int i = 0; i < 5; ++i)
        AuctionDataManager::getInstance()->addMyAuction(AuctionItemInfo::create(listing(i, kPlayer, 1, 2, 20, 1, 1)));
    EXPECT_FALSE(drop(view, entry(view, 2, 7)));
    // The limit answers with a tip and not with a floating notice.
    EXPECT_EQ(11, VIPNavigate::getInstance()->getTipKind());
    EXPECT_TRUE(notices.empty());
    AuctionDataManager::getInstance()->clearMyAuctions();
    // The limit no longer applies, but this point is on the list, so the drop is refused without a
    // word.
    EXPECT_FALSE(drop(view, entry(view, 2, 7), ccp(300, 236)));
    EXPECT_TRUE(notices.empty());
    // The same item over the slot now gets as far as the item checks, and the notice for a bound
    // item appears.
    EXPECT_FALSE(drop(view, entry(view, 2, 7)));
    ASSERT_EQ(1u, notices.size());
    EXPECT_EQ(28, notices[0].kind);
    EXPECT_EQ(nullptr, view->getSlotItem());
}

TEST_F(AuctionSellTest, ABoundWeaponStaysBoundInTheList) {
    // Two weapons of the same type and static id, told apart by their own ids. Only the last
    // argument differs, and it binds the first.
    home()->gainItem(9001, 26, 4, 1, 1, 1, 0, 1);
    home()->gainItem(9002, 26, 4, 1, 1, 1, 0, 0);
    AuctionSellView* view = open();
    ASSERT_NE(nullptr, view);
    ASSERT_EQ(2u, view->getSellList()->count());
    // Trade type 1 is bound and 2 is not. The copies in the list must take it from the weapon
    // itself, as the shared static id would give both the same.
    EXPECT_EQ(1, static_cast<HomeCardDelegate*>(view->getSellList()->objectAtIndex(0))->getTradeType());
    EXPECT_EQ(2, static_cast<HomeCardDelegate*>(view->getSellList()->objectAtIndex(1))->getTradeType());
    EXPECT_FALSE(drop(view, static_cast<HomeCardDelegate*>(view->getSellList()->objectAtIndex(0))));
    EXPECT_EQ(28, notices.at(0).kind);
}

TEST_F(AuctionSellTest, PartOfAStackGoesToTheSlotAndTheRestFollowsIt) {
    home()->gainItem(0, 2, 20, 10, 1, 1, 0, 0);
    AuctionSellView* view = open();
    ASSERT_NE(nullptr, view);
    HomeCardDelegate* stack = entry(view, 2, 20);
    // Accepted, yet nothing has moved: the drop is held as pending until a count is chosen.
    EXPECT_TRUE(drop(view, stack));
    ASSERT_NE(nullptr, view->getPendingDrop());
    view->onCountChosen(4);
    // 10 less the 4 chosen leaves 6 in the list.
    EXPECT_EQ(6, stack->getCount());
    EXPECT_EQ(4, view->getSlotItem()->getCount());
    // The slot remembers the entry it took from, and a second drop of that entry adds to the slot:
    // 4 and 6 make 10.
    EXPECT_EQ(stack, view->getSlotLink());
    EXPECT_TRUE(drop(view, stack));
    view->onCountChosen(6);
    EXPECT_EQ(10, view->getSlotItem()->getCount());
    EXPECT_EQ(nullptr, entry(view, 2, 20));
    // The entry has left the list, so the slot must not keep pointing to it.
    EXPECT_EQ(nullptr, view->getSlotLink());
    EXPECT_EQ(10, held(2, 20));  // nothing leaves the collection before the sale
    // each drop asks for the price; the second may still be on its way when the first is answered
    ASSERT_TRUE(waitUntil([&] { return requestsOf("auction", "getprice").size() >= 2; }));
    ASSERT_TRUE(waitForReplies());
    EXPECT_EQ(2u, requestsOf("auction", "getprice").size());
}

TEST_F(AuctionSellTest, TheListCellsAreHeroCellsAndBoundItemsAreMarked) {
    home()->gainItem(0, 2, 7, 1, 1, 1, 0, 0);  // bound
    home()->gainItem(0, 2, 20, 3, 1, 1, 0, 0);
    AuctionSellView* view = open();
    ASSERT_NE(nullptr, view);
    for (unsigned i = 0; i < 2; ++i) {
        auto* cell = dynamic_cast<HeroTableViewCell*>(view->getTable()->cellAtIndex(i));
        ASSERT_NE(nullptr, cell);
        EXPECT_EQ(view->getSellList()->objectAtIndex(i), cell->getItem());
        EXPECT_NE(nullptr, cell->getCard());
        // The bound gem stands at index 0, so the mark belongs on that cell and must be missing on
        // the other.
        EXPECT_EQ(i == 0, cell->getChildByTag(AuctionSellView::kBindMarkTag) != nullptr);
    }
}

// The slot card goes back to the list when it is dragged away, wherever it is let go; a tap
// leaves it in the slot, and so does a drag while a tutorial step runs.
TEST_F(AuctionSellTest, DraggingTheSlotCardAwayTakesTheItemBack) {
    home()->gainItem(0, 4, 33, 1, 1, 1, 0, 0);
    home()->gainItem(0, 2, 20, 1, 1, 1, 0, 0);
    AuctionSellView* view = open();
    // A single item goes straight into the slot; there is no count to choose.
    ASSERT_TRUE(drop(view, entry(view, 4, 33)));
    ASSERT_TRUE(waitForReplies());
    // Lets the card finish its flight, so that the centre taken below is where it rests.
    seconds(1);
    HeroTableViewCell* card = view->getSlotCard();
    ASSERT_NE(nullptr, card);
    const CCPoint at = centreOf(card);

    finger(kCCTouchPhaseBegan, at);
    finger(kCCTouchPhaseEnded, at);
    EXPECT_NE(nullptr, view->getSlotItem()) << "a tap";
    EXPECT_EQ(card, view->getSlotCard());

    finger(kCCTouchPhaseBegan, at);
    finger(kCCTouchPhaseMoved, ccp(at.x + 40, at.y - 60));
    finger(kCCTouchPhaseMoved, ccp(at.x + 80, at.y - 120));
    EXPECT_NE(nullptr, view->getSlotItem()) << "still held";
    finger(kCCTouchPhaseEnded, ccp(at.x + 80, at.y - 120));
    // The item leaves the slot when the finger lifts, not while it moves.
    EXPECT_EQ(nullptr, view->getSlotItem());
    EXPECT_EQ(nullptr, view->getSlotCard());
    ASSERT_NE(nullptr, entry(view, 4, 33));
    // The price belonged to the item, so it goes too, and without one the sell button is off.
    EXPECT_EQ(0, view->getUnitPrice());
    EXPECT_FALSE(view->getSellButton()->isEnabled());
    seconds(1);
    expectTableShowsList(view);
}

TEST_F(AuctionSellTest, TheSlotCardStaysWhileATutorialStepRuns) {
    home()->gainItem(0, 4, 33, 1, 1, 1, 0, 0);
    AuctionSellView* view = open();
    ASSERT_TRUE(drop(view, entry(view, 4, 33)));
    ASSERT_TRUE(waitForReplies());
    seconds(1);
    const CCPoint at = centreOf(view->getSlotCard());
    // The step starts only once the card lies in the slot, so the drop itself is not affected and
    // the drag alone meets it.
    tutorialtest::writeTutorial(CCFileUtils::sharedFileUtils()->getResourceRoot(), {"kFTUE_Intro_Something_Else"});
    runningStep = "kFTUE_Intro_Something_Else";
    ASSERT_TRUE(tutorialtest::runStep("kFTUE_Intro_Something_Else"));
    finger(kCCTouchPhaseBegan, at);
    finger(kCCTouchPhaseMoved, ccp(at.x + 80, at.y - 120));
    finger(kCCTouchPhaseEnded, ccp(at.x + 80, at.y - 120));
    seconds(1);  // the card flies back into the slot
    EXPECT_NE(nullptr, view->getSlotItem());
    ASSERT_NE(nullptr, view->getSlotCard());
    // The item must be in one place only: still in the slot means not in the list.
    EXPECT_EQ(nullptr, entry(view, 4, 33));
    // Ends the step in the shared tutorial manager before the next test.
    FTUEManager::purge();
}

// A whole item in the slot goes back to its place when a stack comes in: its card flies into
// the list, and once the cells have moved the table draws the list as it is.
TEST_F(AuctionSellTest, TheListAnimatesItsRemovalsAndInsertions) {
    home()->gainItem(0, 4, 33, 1, 1, 1, 0, 0);
    home()->gainItem(0, 2, 20, 5, 1, 1, 0, 0);
    home()->gainItem(0, 2, 21, 1, 1, 1, 0, 0);
    home()->gainItem(9002, 26, 4, 1, 1, 1, 0, 0);  // after the material: its cell closes up
    AuctionSellView* view = open();
    ASSERT_EQ(4u, view->getSellList()->count());
    HomeCardDelegate* material = entry(view, 4, 33);
    // Noted before the removal, to check later that the item comes back to the same place.
    const int materialAt = int(view->getSellList()->indexOfObject(material));
    ASSERT_TRUE(drop(view, material));
    // The list is already one entry shorter while the cells still move, so the table takes no
    // touches until they match again.
    EXPECT_FALSE(view->getTable()->isTouchEnabled()) << "the removal plays";
    seconds(1);
    EXPECT_TRUE(view->getTable()->isTouchEnabled());
    EXPECT_EQ(3u, view->getSellList()->count());
    expectTableShowsList(view);

    ASSERT_TRUE(drop(view, entry(view, 2, 20)));
    // Two changes at once: the material leaves the slot for its old place, and the stack gives 2
    // of its 5, which leaves 3.
    view->onCountChosen(2);
    EXPECT_EQ(33, static_cast<HomeCardDelegate*>(view->getSellList()->objectAtIndex(unsigned(materialAt)))->getStaticId());
    EXPECT_EQ(3, entry(view, 2, 20)->getCount());
    EXPECT_FALSE(view->getTable()->isTouchEnabled()) << "the insertion plays";
    seconds(1);
    EXPECT_TRUE(view->getTable()->isTouchEnabled());
    expectTableShowsList(view);
    EXPECT_EQ(2, view->getSlotItem()->getCount());
    ASSERT_NE(nullptr, view->getSlotCard());
    // The card in the slot must belong to the new item and not to the one that just went back.
    EXPECT_EQ(view->getSlotItem(), view->getSlotCard()->getItem());

    ASSERT_TRUE(drop(view, entry(view, 2, 20)));
    view->onCountChosen(3);  // the rest of the stack: its entry closes up
    seconds(1);
    EXPECT_EQ(nullptr, entry(view, 2, 20));
    // The 2 already in the slot and the remaining 3 are joined again.
    EXPECT_EQ(5, view->getSlotItem()->getCount());
    expectTableShowsList(view);
    ASSERT_TRUE(waitForReplies());
}

TEST_F(AuctionSellTest, TheFeeIsTheTotalTimesTheRateTruncated) {
    home()->gainItem(0, 2, 20, 3, 1, 1, 0, 0);
    AuctionSellView* view = open();
    ASSERT_NE(nullptr, view);
    EXPECT_TRUE(drop(view, entry(view, 2, 20)));
    view->onCountChosen(3);
    ASSERT_TRUE(waitForReplies());  // the fixture's price 333
    EXPECT_EQ(333, view->getUnitPrice());
    // 3 gems at 333 each.
    EXPECT_EQ(999, view->getTotalPrice());
    // Cut and not rounded: at a rate of 0.05, for example, 999 gives 49.95 and so 49.
    EXPECT_EQ(49, view->getFee());
    EXPECT_TRUE(view->getSellButton()->isEnabled());
    EXPECT_EQ(TranslationDirector::getText("trade.Depot.sell"), std::string(view->getSellButton()->getLabel()->getString()));
    auto sent = requestsOf("auction", "getprice");
    ASSERT_EQ(1u, sent.size());
    // The price is asked for by type and static id, without the count; the view multiplies by it
    // afterwards.
    EXPECT_EQ("2", peer.param(sent[0], "ItemType"));
    EXPECT_EQ("20", peer.param(sent[0], "ItemID"));
}

TEST_F(AuctionSellTest, AFailedPriceRequestPutsTheItemBack) {
    home()->gainItem(0, 4, 33, 1, 1, 1, 0, 0);
    answer("auction", "getprice", "{}", "false");
    AuctionSellView* view = open();
    ASSERT_NE(nullptr, view);
    EXPECT_TRUE(drop(view, entry(view, 4, 33)));
    // The item leaves the list at the drop, before the price is known, so a failed request has to
    // undo that.
    EXPECT_EQ(nullptr, entry(view, 4, 33));
    ASSERT_TRUE(waitForReplies());
    EXPECT_EQ(1u, errors.size());
    EXPECT_EQ(nullptr, view->getSlotItem());
    ASSERT_NE(nullptr, entry(view, 4, 33));
    EXPECT_FALSE(view->getSellButton()->isEnabled());
    // No price is left over from the failed request, so there is no fee and nothing can be sold.
    EXPECT_EQ(0, view->getFee());
}

TEST_F(AuctionSellTest, ASaleMakesAWaitingListingAndTakesTheItemAndTheFee) {
    home()->gainItem(0, 2, 20, 3, 1, 1, 0, 0);
    // The server keeps its own holdings and must have the three gems too, or it would refuse the
    // listing.
    peer.player(R"({"stacks":{"2":{"20":3}}})");
    AuctionSellView* view = open();
    ASSERT_NE(nullptr, view);
    drop(view, entry(view, 2, 20));
    view->onCountChosen(3);
    ASSERT_TRUE(waitForReplies());
    view->onSell(nullptr);
    ASSERT_TRUE(waitForReplies());
    auto sent = requestsOf("auction", "sell");
    ASSERT_EQ(1u, sent.size());
    // Stacked items have no id of their own, so ItemID is -1 and the static id in ID says what is
    // sold.
    EXPECT_EQ("-1", peer.param(sent[0], "ItemID"));
    EXPECT_EQ("20", peer.param(sent[0], "ID"));
    EXPECT_EQ("3", peer.param(sent[0], "Count"));
    // The price sent is the total, 3 * 333, not the price of one.
    EXPECT_EQ("999", peer.param(sent[0], "Price"));
    AuctionDataManager* store = AuctionDataManager::getInstance();
    ASSERT_EQ(1, store->getMyAuctionCount());
    AuctionItemInfo* listing = store->getMyAuction(0);
    EXPECT_EQ(701, listing->getAuctionID());
    EXPECT_EQ(AuctionItemInfo::kWaiting, listing->getStatus());
    EXPECT_EQ(300, listing->getRemainingTime());
    EXPECT_EQ(999, listing->getPrice());
    EXPECT_EQ(kPlayer, listing->getSellerID());
    EXPECT_EQ(10000 - 49, coins);
    // The gems leave the collection with the reply; until then they were missing only from the
    // view's list.
    EXPECT_EQ(0, held(2, 20));
    EXPECT_EQ(nullptr, view->getSlotItem());
    EXPECT_EQ(30, notices.back().kind);
}

// The screen holds the gems and the fee; the server lacks one of them and refuses the listing:
// its error shows, the gems stay in the slot's stack, and neither side's holdings change.
TEST_F(AuctionSellTest, AListingTheServerRefusesKeepsTheItemAndTheFee) {
    // In the first case the server has 1 gem of the 3 offered and answers 130014. In the second it
    // has the gems but 10 coins, less than the fee of 49, and answers 130010.
    const struct {
        const char* server;
        int errcode;
    } cases[] = {{R"({"coins":10000,"collection":{"items":{"2":{"20":1}}}})", 130014},
                 {R"({"coins":10,"collection":{"items":{"2":{"20":3}}}})", 130010}};
    // Gained once for both cases: the second finds its three gems only if the first refusal took
    // none.
    home()->gainItem(0, 2, 20, 3, 1, 1, 0, 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.errcode);
        peer.player(c.server);
        errors.clear();
        // The server's whole holdings are compared before and after, so a partial change would
        // show as well.
        const Json::Value before = peer.holdings();
        AuctionSellView* view = open();
        ASSERT_NE(nullptr, view);
        drop(view, entry(view, 2, 20));
        view->onCountChosen(3);
        ASSERT_TRUE(waitForReplies());
        view->onSell(nullptr);
        ASSERT_TRUE(waitForReplies());
        EXPECT_EQ(std::vector<int>{c.errcode}, errors);
        EXPECT_EQ(10000, coins);
        EXPECT_EQ(3, held(2, 20));
        EXPECT_EQ(0, AuctionDataManager::getInstance()->getMyAuctionCount());
        EXPECT_EQ(before, peer.holdings());
        view->removeFromParent();
    }
}

TEST_F(AuctionSellTest, ASaleRepliedWithoutDataStillTakesTheItemOnce) {
    home()->gainItem(0, 2, 20, 3, 1, 1, 0, 0);
    // Reports success but carries no data, so there is no listing or fee to read from it.
    peer.override(R"({"module":"auction","action":"sell","reply":{"optcode":"true","errcode":"0"}})");
    AuctionSellView* view = open();
    drop(view, entry(view, 2, 20));
    view->onCountChosen(3);
    ASSERT_TRUE(waitForReplies());
    view->onSell(nullptr);
    ASSERT_TRUE(waitForReplies());
    EXPECT_EQ(0, held(2, 20));
    EXPECT_EQ(nullptr, view->getSlotItem());
    EXPECT_EQ(nullptr, entry(view, 2, 20));
    // The gems are gone, but without data in the reply no coins are taken.
    EXPECT_EQ(10000, coins);
}

TEST_F(AuctionSellTest, TooFewCoinsForTheFeeSendsNothing) {
    home()->gainItem(0, 2, 20, 3, 1, 1, 0, 0);
    // Less than the fee of 49 for three gems at 333.
    coins = 10;
    AuctionSellView* view = open();
    drop(view, entry(view, 2, 20));
    view->onCountChosen(3);
    ASSERT_TRUE(waitForReplies());
    view->onSell(nullptr);
    // The tip shows at once, before any reply, so the view itself compares coins and fee.
    EXPECT_EQ(3, VIPNavigate::getInstance()->getTipKind());
    // Gives a request sent by mistake the time to arrive, so that the empty list below means
    // something.
    ASSERT_TRUE(waitForReplies());
    EXPECT_TRUE(requestsOf("auction", "sell").empty());
}

TEST_F(AuctionSellTest, SwitchingBagsEmptiesTheSlotAndKeepsTheCollection) {
    home()->gainItem(0, 2, 20, 10, 1, 1, 0, 0);
    home()->gainItem(7001, 15, 14, 1, 5, 1, 0, 0);
    AuctionSellView* view = open();
    drop(view, entry(view, 2, 20));
    view->onCountChosen(4);
    view->onCardBag(nullptr);
    EXPECT_EQ(AuctionSellView::kCardBag, view->getBag());
    EXPECT_EQ(nullptr, view->getSlotItem());
    // The 4 in the slot were never taken from the collection, so emptying the slot has nothing to
    // give back there.
    EXPECT_EQ(10, held(2, 20));
    // The card bag shows the hero and leaves the gems out.
    ASSERT_EQ(1u, view->getSellList()->count());
    EXPECT_EQ(2, view->getCategoryTab()->getCategoryType());
    seconds(1);
    view->onItemBag(nullptr);
    // The list is made anew from the collection, so the stack is 10 again and not the 6 left after
    // the slot took 4.
    EXPECT_EQ(10, entry(view, 2, 20)->getCount());
}

TEST_F(AuctionSellTest, ChoosingTheSameCategoryTwiceSortsOnce) {
    home()->gainItem(0, 2, 20, 1, 1, 1, 0, 0);
    home()->gainItem(0, 4, 33, 1, 1, 1, 0, 0);
    AuctionSellView* view = open();
    view->onCategoryChosen(5);
    view->onCategoryChosen(5);
    // The second choice of the same category changes nothing, so it must not sort again.
    EXPECT_EQ(1, view->getSortCount());
    // Category 5 brings the material, type 4, to the front although the gem was gained first.
    EXPECT_EQ(4, static_cast<HomeCardDelegate*>(view->getSellList()->objectAtIndex(0))->getItemType());
}

}  // namespace
