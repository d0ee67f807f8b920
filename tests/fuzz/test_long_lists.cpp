// Every list a reply fills, fed 20,000 entries through its reply handler on a running game over
// the sample data: the screens it opens hold a bounded number of nodes afterwards (their cells
// built lazily by a table view, or the list capped), not one cell per entry. Work is counted in
// nodes, not seconds.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "cocos2d.h"
#include "economy/AuctionBidView.h"
#include "economy/AuctionScene.h"
#include "economy/AuctionSearchView.h"
#include "economy/CGameCorpsShopLayer.h"
#include "economy/CGameNewTaskLayer.h"
#include "economy/ShopItemView.h"
#include "fuzz/FuzzSupport.h"
#include "gamedata/CGameJsonHelper.h"
#include "pvp/battleRecordScene.h"
#include "session/CGameSceneManager.h"
#include "social/CGameFriendDataManger.h"
#include "social/CGameNoticeListLayer.h"

// Each row of kLists pairs a function that makes the target, the selector of its reply handler and
// a function that builds the reply text, and the one parameterized test runs them in that order.
// Nodes are counted before the target exists and again ten frames after the reply, so the
// difference includes the screen itself. Replies are JSON text joined from one entry function and
// wrapped in a common envelope. The game is started before the target is made and ended after it
// is released.
USING_NS_CC;

namespace {

constexpr int kEntries = 20000;
// A screen with its frame, tabs and a page or two of cells stays well under this; a cell per
// entry is 20,000 and more.
constexpr int kMostNodes = 4000;

// Joins entry(0) to entry(kEntries - 1) without brackets, so the caller adds them. The comma goes
// before each entry but the first, which leaves no trailing comma for the JSON reader. The 64
// bytes per entry, 1,280,000 in all, are only a starting size: auction entries are longer and the
// string grows past it.
std::string repeated(const std::function<std::string(int)>& entry) {
    std::string out;
    out.reserve(size_t(kEntries) * 64);
    for (int i = 0; i < kEntries; ++i) {
        if (i) out += ',';
        out += entry(i);
    }
    return out;
}

// The data is pasted in as it stands, so it must already be a complete JSON value.
std::string ok(const std::string& data) { return R"({"optcode":"true","errcode":"0","data":)" + data + "}"; }

// Counts the node itself plus its descendants by recursion, so a node with two leaf children gives
// 3. A leaf whose child array was never created gives 1, because CCARRAY_FOREACH skips a null
// array.
int nodesUnder(CCNode* node) {
    if (!node) return 0;
    int n = 1;
    CCObject* child = nullptr;
    CCARRAY_FOREACH(node->getChildren(), child) n += nodesUnder(static_cast<CCNode*>(child));
    return n;
}

// Every node of the running scene and of the scenes stacked under it.
int nodesOnStage() {
    // A set, because the running scene may also be in the manager's stack and would then be
    // counted twice. A null running scene adds 0.
    std::set<CCNode*> scenes{CCDirector::sharedDirector()->getRunningScene()};
    if (CGameSceneManager* manager = CGameSceneManager::existingInstance())
        for (CCScene* scene : manager->getSceneStack()) scenes.insert(scene);
    int n = 0;
    for (CCNode* scene : scenes) n += nodesUnder(scene);
    return n;
}

// Ids run from 1000 to 20999, so no two listings share one.
std::string auctionListing(int i) {
    return R"({"auctionID":")" + std::to_string(1000 + i) +
           R"(","AuctionStatus":"1","EndTime":"3600","ShowTime":"0","AuctionResult":"0","ItemType":"2",)"
           R"("ItemID":"5","Count":"3","Price":"450","SellerID":"2002"})";
}

// The members are plain function pointers, so the lambdas in the table cannot capture, and no
// screen or reply is built until the test calls them with the game running.
struct LongList {
    const char* name;
    CCObject* (*target)();
    // callfuncO_selector casts away the handler's class, so target must return an object of the
    // class named in the selector.
    SEL_CallFuncO selector;
    std::string (*reply)();
    // What shows the list once the reply is in, when the target itself does not.
    void (*show)(CCObject* target) = nullptr;
};

const LongList kLists[] = {
    {"shop", [] { return static_cast<CCObject*>(qorfuzz::onScene(ShopItemView::create())); },
     callfuncO_selector(ShopItemView::onIndexReply),
     [] {
         // Product ids cycle 1, 2, 3, 1 and so on: the list is long by repeating three products.
         return ok(R"({"Products":[)" + repeated([](int i) {
                       return R"({"ProductID":")" + std::to_string(1 + i % 3) + R"(","Times":"0","Discount":"0"})";
                   }) + R"(],"RefreshCD":"3600","RefreshTimes":"0"})");
     }},
    {"corps_shop", [] { return static_cast<CCObject*>(qorfuzz::onScene(CGameCorpsShopLayer::create())); },
     callfuncO_selector(CGameCorpsShopLayer::onMallResponse),
     [] {
         return ok(R"({"Products":[)" + repeated([](int i) {
                       return R"({"ProductID":")" + std::to_string(1 + i % 2) + R"(","Times":"0"})";
                   }) + R"(],"RefreshCD":"3600","RefreshTimes":"0"})");
     }},
    {"auction_search", [] { return static_cast<CCObject*>(qorfuzz::onScene(AuctionSearchView::create())); },
     callfuncO_selector(AuctionSearchView::onSearchResponse), [] { return ok("[" + repeated(auctionListing) + "]"); }},
    {"auction_own", [] { return static_cast<CCObject*>(qorfuzz::onScene(AuctionScene::create())); },
     callfuncO_selector(AuctionScene::onMyAuctionResponse), [] { return ok("[" + repeated(auctionListing) + "]"); },
     [](CCObject*) {
         // The bid view is made only after the reply was delivered. Its nodes add to those of the
         // AuctionScene, so both fall under the one limit.
         if (AuctionBidView* bids = qorfuzz::onScene(AuctionBidView::create())) bids->refresh();
     }},
    {"mail",
     [] {
         // Opens with one notice and a total of 20001, that one plus the 20,000 of the reply. The
         // total is written by hand and must follow kEntries.
         return static_cast<CCObject*>(qorfuzz::onScene(CGameNoticeListLayer::create(
             CGameJsonHelper::parseDictionary(
                 R"({"noticeInfo":[{"type":"1","id":"11","name":"","title":"First","content":"one"}],"totalCount":"20001"})"),
             -600100, nullptr, nullptr)));
     },
     callfuncO_selector(CGameNoticeListLayer::onPageResponse),
     [] {
         // Ids start at 20, clear of the 11 used by the notice the layer opened with.
         return ok(R"({"noticeInfo":[)" + repeated([](int i) {
                       return R"({"type":"1","id":")" + std::to_string(20 + i) + R"(","name":"","title":"T","content":"c"})";
                   }) + "]}");
     }},
    {"friends", [] { return static_cast<CCObject*>(CGameFriendDataManger::getInstance()); },
     callfuncO_selector(CGameFriendDataManger::onFriendListReply),
     [] {
         // The friendNum at the end repeats kEntries by hand, so the two change together.
         return ok(R"({"friendInfo":[)" + repeated([](int i) {
                       return R"({"userId":")" + std::to_string(100 + i) +
                              R"(","nickname":"F","headId":"5","exp":"0","level":"3"})";
                   }) + R"(],"friendNum":"20000"})");
     }},
    {"ranks", [] { return static_cast<CCObject*>(CGameFriendDataManger::getInstance()); },
     callfuncO_selector(CGameFriendDataManger::onRankListReply),
     [] {
         // Ranks run from 1 to 20000 in list order, one above the index.
         return ok(R"({"list":[)" + repeated([](int i) {
                       return R"({"userId":")" + std::to_string(100 + i) + R"(","nickname":"R","headId":"5","rank":")" +
                              std::to_string(i + 1) + R"(","score":"10","level":"3"})";
                   }) + R"(],"my_rank":"0"})");
     }},
    {"records", [] { return static_cast<CCObject*>(qorfuzz::onScene(battleRecordScene::create())); },
     callfuncO_selector(battleRecordScene::onListReply),
     [] {
         return ok(R"({"battle_records":[)" + repeated([](int i) {
                       return R"({"id":")" + std::to_string(500 + i) +
                              R"(","first_player":"A","first_id":"1001","first_rank":"3","second_player":"B",)"
                              R"("second_id":"1002","second_rank":"8","like_num":"1","result":"1","timestamp":"1766900000"})";
                   }) + "]}");
     }},
    {"tasks",
     [] {
         return static_cast<CCObject*>(
             qorfuzz::onScene(CGameNewTaskLayer::create(3, CGameNewTaskLayer::kTaskTab, nullptr, -120)));
     },
     callfuncO_selector(CGameNewTaskLayer::onMyTaskReply),
     [] {
         return ok("[" + repeated([](int i) {
                       return R"({"TaskID":")" + std::to_string(1 + i % 3) + R"(","Step":"0","Total":"1"})";
                   }) + "]");
     }},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// LongList. Without it a failing case would print the struct's raw bytes.
void PrintTo(const LongList& list, std::ostream* out) { *out << list.name; }

class LongListTest : public ::testing::TestWithParam<LongList> {};

TEST_P(LongListTest, TwentyThousandEntriesBuildABoundedScreen) {
    const LongList& list = GetParam();
    qorfuzz::startGame();
    qorfuzz::useSampleData();
    qorfuzz::wealthyPlayer();
    // Taken after the game is set up and before the target exists, so nodes already on the stage
    // cancel out.
    const int before = nodesOnStage();
    CCObject* target = list.target();
    ASSERT_TRUE(target);
    // Keeps the target alive even if the handler, a frame or the removal from its parent drops the
    // last other reference. The release near the end pairs with it.
    target->retain();
    cocos2d::extension::CCHttpClient::destroyInstance();  // its own requests stay unanswered
    qorfuzz::deliver(target, list.selector, list.reply(), true);
    if (list.show) list.show(target);
    qorfuzz::frames(10);
    const int nodes = nodesOnStage() - before;
    // The limit is strict: 3,999 nodes pass and 4,000 fail.
    EXPECT_LT(nodes, kMostNodes) << list.name << ": " << nodes << " nodes for " << kEntries << " entries";
    // A target that is not a node fails the cast and is left in place.
    if (auto* node = dynamic_cast<CCNode*>(target)) node->removeFromParentAndCleanup(true);
    target->release();
    qorfuzz::endGame();
}

// GoogleTest takes these names as test suffixes, so each name in kLists must be unique and hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Lists, LongListTest, ::testing::ValuesIn(kLists),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
