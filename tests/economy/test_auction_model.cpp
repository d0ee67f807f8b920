// Auction listings as read from replies, their phase clocks under a fake wall clock, and the
// order of the player's own listings.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cocos2d.h"
#include "economy/AuctionDataManager.h"
#include "net/CGameSceneHttpManager.h"
#include "support/TestClock.h"

// Takes auction listings built from string dictionaries through their waiting, selling and
// finished phases without real time passing, then checks the store that keeps own listings and
// search results. The fixture puts a counter of seconds in place of the clock. A test moves it
// with pass(), which also runs the cocos2d scheduler so that a listing can notice that its phase
// is over. The player id and the store are singletons, so the fixture sets the id before a test
// and clears the store after it.
USING_NS_CC;

namespace {

long s_now = 1'000'000;
long fakeNow() {
    return s_now;
}

class AuctionModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        s_now = 1'000'000;
        // The counter is in seconds while the installed clock gives a thousand units a second,
        // hence the factor.
        testsupport::installClock([] { return fakeNow() * 1000.0; });
        // Listings with SellerID "7" count as the player's own because of this id; the sold flag
        // is read for those only.
        CGameSceneHttpManager::getInstance()->userId = 7;
    }
    void TearDown() override {
        // The store outlives the test, and its listings go while the fake clock is still
        // installed.
        AuctionDataManager::getInstance()->clearAll();
        testsupport::uninstallClock();
        CGameSceneHttpManager::getInstance()->userId = 0;
    }
    // Wall clock and scheduler move on together; the status change lands one update later.
    void pass(float seconds) {
        // The clock moves before the scheduler, so the update already reads the new time.
        // Fractions are cut off: pass(0.016f) adds 0 seconds and just runs the two updates.
        s_now += long(seconds);
        CCDirector::sharedDirector()->getScheduler()->update(seconds);
        CCDirector::sharedDirector()->getScheduler()->update(0);
    }
    // Numbers go in as strings too, so the listing's own parsing is part of what is tested. The
    // dictionary is autoreleased.
    static CCDictionary* listing(std::vector<std::pair<std::string, std::string>> keys) {
        CCDictionary* d = CCDictionary::create();
        for (auto& [k, v] : keys) d->setObject(CCString::create(v), k);
        return d;
    }
};

// Notes the status that the listing has at the moment of the call, so the vector shows both the
// order and the number of reports.
struct Listener : CCObject {
    std::vector<int> seen;
    void onChange(CCObject* o) { seen.push_back(static_cast<AuctionItemInfo*>(o)->getStatus()); }
};

TEST_F(AuctionModelTest, WaitingListingSellsForTwoDaysThenFinishes) {
    // Status 1 with a ShowTime above 0 is a waiting listing. The EndTime of 9 must not show up
    // later: selling starts with its own full length.
    AuctionItemInfo* info = AuctionItemInfo::create(listing({{"ShowTime", "120"}, {"AuctionStatus", "1"}, {"EndTime", "9"}}));
    Listener l;
    info->setStatusListener(&l, callfuncO_selector(Listener::onChange));
    EXPECT_EQ(info->getStatus(), AuctionItemInfo::kWaiting);
    EXPECT_EQ(info->getRemainingTime(), 120);
    pass(60);
    EXPECT_EQ(info->getRemainingTime(), 60);
    EXPECT_TRUE(l.seen.empty());
    pass(60);
    EXPECT_EQ(info->getStatus(), AuctionItemInfo::kSelling);
    // Two days are 2 * 86400 = 172800 seconds, counted from the moment the waiting ended.
    EXPECT_EQ(info->getRemainingTime(), 172800);
    EXPECT_EQ(l.seen, std::vector<int>{1});
    pass(172800);
    EXPECT_EQ(info->getStatus(), AuctionItemInfo::kFinished);
    // A finished listing has no clock left, which -1 stands for, while the remaining time reads 0
    // and not a negative number.
    EXPECT_EQ(info->getCountdown(), -1);
    EXPECT_EQ(info->getReferenceTime(), -1);
    EXPECT_EQ(info->getRemainingTime(), 0);
    EXPECT_EQ(l.seen, (std::vector<int>{1, 3}));
}

TEST_F(AuctionModelTest, PhasesAlreadyOverEndAtTheNextUpdates) {
    // Status 0 reads as selling; an end time of 0 finishes it within a frame or two.
    AuctionItemInfo* selling = AuctionItemInfo::create(listing({{"AuctionStatus", "0"}, {"EndTime", "0"}}));
    // A finished listing still runs its clock: the listener hears of it, the status stays.
    AuctionItemInfo* finished = AuctionItemInfo::create(listing({{"AuctionStatus", "3"}, {"EndTime", "0"}}));
    Listener l;
    finished->setStatusListener(&l, callfuncO_selector(Listener::onChange));
    selling->setStatusListener(nullptr, callfuncO_selector(Listener::onChange));  // ignored: no target
    EXPECT_EQ(selling->getStatus(), AuctionItemInfo::kSelling);
    pass(0.016f);
    EXPECT_EQ(selling->getStatus(), AuctionItemInfo::kFinished);
    EXPECT_EQ(finished->getStatus(), AuctionItemInfo::kFinished);
    EXPECT_EQ(l.seen, std::vector<int>{3});
    // Two more days bring no second report, so the listing's clock stopped after the first.
    pass(172800);
    EXPECT_EQ(l.seen, std::vector<int>{3});
}

TEST_F(AuctionModelTest, KeysByItemTypeAndSeller) {
    struct Case {
        const char* type;
        const char* seller;
        int staticID, cardID, level, result;
    } cases[] = {
        {"3", "7", 31, -1, 0, 1},    // a gem: its static id is "ItemID"; own listing keeps "sold"
        {"15", "7", 1001, 555, 12, 1},  // a hero card: static "ID", card "ItemID", level read
        {"24", "8", 1001, 555, 12, 0},  // equipment of another player: "sold" is not ours to know
    };
    for (const Case& c : cases) {
        // The cases share their keys and differ in type, seller and ItemID. For the gem, ItemID 31
        // is the static id and ID 1001 is passed over; for types 15 and 24, ID is the static id
        // and ItemID 555 the card. The gem is sent a level of 12 as well, yet must read 0.
        AuctionItemInfo* info = AuctionItemInfo::create(
            listing({{"ItemType", c.type}, {"SellerID", c.seller}, {"ID", "1001"}, {"ItemID", c.staticID == 31 ? "31" : "555"},
                     {"Level", "12"}, {"SkillLv", "3"}, {"AuctionResult", "1"}, {"Price", "3000000000"},
                     {"Count", "4"}, {"auctionID", "90"}, {"EndTime", "50"}}));
        SCOPED_TRACE(c.type);
        EXPECT_EQ(info->getStaticID(), c.staticID);
        EXPECT_EQ(info->getCardID(), c.cardID);
        EXPECT_EQ(info->getLevel(), c.level);
        EXPECT_EQ(info->getResult(), c.result);
        EXPECT_EQ(info->getPrice(), 3000000000LL);  // whole coins, past 32 bits and exact
        EXPECT_EQ(info->getCount(), 4);
        EXPECT_EQ(info->getAuctionID(), 90);
    }
    // Without a dictionary the status stays 0, whereas a "0" read from a dictionary turns into
    // selling.
    AuctionItemInfo* plain = AuctionItemInfo::create();
    EXPECT_EQ(plain->getAuctionID(), -1);
    EXPECT_EQ(plain->getStatus(), 0);
    EXPECT_EQ(plain->getCountdown(), -1);
}

TEST_F(AuctionModelTest, OwnListingsSortSoldFinishedWaitingSellingAndListsClear) {
    AuctionDataManager* m = AuctionDataManager::getInstance();
    // Status "1" covers two phases here: a showTime of "30" makes the listing wait, "0" has it
    // selling already.
    auto add = [&](int id, const char* status, const char* result, const char* showTime) {
        m->addMyAuction(AuctionItemInfo::create(listing({{"auctionID", std::to_string(id)}, {"AuctionStatus", status},
                                                         {"AuctionResult", result}, {"SellerID", "7"},
                                                         {"ShowTime", showTime}, {"EndTime", "500"}})));
    };
    add(1, "1", "0", "0");  // selling
    add(2, "3", "1", "0");  // sold
    add(3, "1", "0", "30"); // waiting
    add(4, "3", "0", "0");  // finished unsold
    // A null is dropped; otherwise the order below would have a fifth entry.
    m->addMyAuction(nullptr);
    m->sortMyAuctions();
    std::vector<int> order;
    for (int i = 0; i < m->getMyAuctionCount(); ++i) order.push_back(m->getMyAuction(i)->getAuctionID());
    EXPECT_EQ(order, (std::vector<int>{2, 4, 3, 1}));
    EXPECT_EQ(m->getMyAuction(-1), nullptr);
    EXPECT_EQ(m->getMyAuction(4), nullptr);
    // Takes an auction id, not a position: id 4 stands at index 1 after the sort. The unknown id
    // 99 then changes nothing, which leaves 3.
    m->removeMyAuction(4);
    m->removeMyAuction(99);
    EXPECT_EQ(m->getMyAuctionCount(), 3);

    m->addSearchResult(AuctionItemInfo::create(listing({{"auctionID", "5"}})));
    m->addSearchResult(AuctionItemInfo::create(listing({{"auctionID", "6"}})));
    // The search is by id and the getter by position, so the second listing added, id 6, is found
    // at index 1.
    EXPECT_EQ(m->findSearchResult(6), m->getSearchResult(1));
    EXPECT_EQ(m->findSearchResult(7), nullptr);
    m->removeSearchResult(5);
    EXPECT_EQ(m->getSearchCount(), 1);
    m->clearAll();
    EXPECT_EQ(m->getMyAuctionCount(), 0);
    EXPECT_EQ(m->getSearchCount(), 0);
}

}  // namespace
