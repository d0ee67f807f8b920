// The friend scene against the local game server: the friend page's counters and bulk energy
// buttons, a friend's page opened or found gone, the requests tab fetched once, and the requests
// page's columns, accepting, rejecting, adding and searching.
#include <fstream>

#include "FriendsPeerTest.h"
#include "player/FTUEManager.h"
#include "player/NotifyManager.h"
#include "social/CGameApplyFriendLayer.h"
#include "social/CGameChannelRoomTableViewCell.h"
#include "social/CGameFriendHomeLayer.h"
#include "social/CGameFriendInforLayer.h"
#include "social/CGameFriendLayer.h"
#include "social/CGameFriendList.h"
#include "social/CGameNewFriendList.h"
#include "social/ChatMessage.h"
#include "ui/CGameMsgboxLayer.h"
#include "ui/CGameNormalButton.h"
#include "ui/NewTableView.h"

// Drives the friend scene through its page objects while a local server gives prepared replies. A
// test sets an answer or a failure, calls the page's handler or taps a button, waits for the
// reply, then checks the page, the stored records and what the player would be told. Opening the
// scene comes first, since the requests page is reached through the home layer's second tab. The
// opening helpers reset the peer when they finish, so the requests a test then counts or indexes
// are its own.
USING_NS_CC;
USING_NS_CC_EXT;

namespace {

using socialtest::friendJson;
using socialtest::listJson;

// Opens the scene and its requests tab and finds the cards and pages that the tests act on.
class FriendScreensTest : public socialtest::FriendsPeerTest {
protected:
    // The friend scene opened as the hub opens it, on a friend list.
    CGameFriendHomeLayer* openScene(const std::vector<std::string>& entries, int limit = 20) {
        // The limit travels in friendNum beside the entries, and becomes the second number of the
        // page's count label.
        answer("friend", "FriendList",
               R"({"friendInfo":)" + listJson(entries) + R"(,"friendNum":")" + std::to_string(limit) + R"("})");
        Services::overlays().showLoading();
        CGameFriendDataManger::getInstance()->openFriendScene();
        // The scene is pushed only once the list has arrived. A missing reply or scene gives
        // nullptr, which callers should check before using the layer.
        if (!replied("friend/FriendList") || pushed.empty()) return nullptr;
        // Forgets the list request, so that requests()[0] is the first one the test itself causes.
        peer.reset();
        frames(1);
        return dynamic_cast<CGameFriendHomeLayer*>(pushed.back()->getChildren()->objectAtIndex(0));
    }
    // Opens the second tab and waits for its one fetch, in which friendInfo carries the requests
    // and friendList the recommendations. Returns nullptr when no reply comes.
    CGameApplyFriendLayer* openRequests(CGameFriendHomeLayer* home, const std::string& requests,
                                        const std::string& recommended) {
        answer("friend", "msgList", R"({"friendInfo":)" + requests + R"(,"friendList":)" + recommended + "}");
        home->onTab(home->getTab(2));
        if (!replied("friend/msgList")) return nullptr;
        peer.reset();
        return home->getRequestsPage();
    }
    // Collects the cards from the cells now in the table's container, in the container's child
    // order, so a column without a cell there is missing from the result. The pointers are not
    // retained, so fetch them again after anything that may refill the table.
    static std::vector<CGameFriendList*> visibleCards(CCTableView* table) {
        std::vector<CGameFriendList*> cards;
        CCArray* children = table->getContainer()->getChildren();
        for (unsigned i = 0; children && i < children->count(); ++i)
            if (auto* cell = dynamic_cast<CGameNewFriendList*>(children->objectAtIndex(i)))
                for (CGameFriendList* card : cell->getCards()) cards.push_back(card);
        return cards;
    }
    // Sets the notice badges by feeding the manager a successful reply. The argument is a JSON
    // object of badge names and counts.
    static void badges(const std::string& counts) {
        NotifyManager::getInstance()->onNoticeCountsResponse(dict(R"({"optcode":"true","data":)" + counts + "}"));
    }
    // Looks for the info page among the root's own children, beside the scene and not inside the
    // home layer. Returns nullptr when none is open.
    CGameFriendInforLayer* infoPage() {
        CCArray* children = root->getChildren();
        for (unsigned i = 0; children && i < children->count(); ++i)
            if (auto* page = dynamic_cast<CGameFriendInforLayer*>(children->objectAtIndex(i))) return page;
        return nullptr;
    }
};

// Opening the page must clear its badge, show the tutorial step and cope with having no friends,
// and closing it must drop the list again.
TEST_F(FriendScreensTest, AnEmptyFriendListShowsItsLabelTheCountAndNoBulkButtons) {
    // The friend tip is a tutorial step of its own.
    std::filesystem::create_directories(dir / "Editor");
    // The unnamed stream is destroyed at the end of the statement, which writes the file out
    // before the manager is purged and asked for its steps.
    std::ofstream(dir / "Editor" / "ftue.ftue.json")
        << R"([{"ftue_id": "ftue_root", "parent_id": "", "ui_type": "9", "children": [)"
           R"({"ftue_id": "kFTUE_Tip_Friend_1", "parent_id": "ftue_root", "level": "0", "ui_type": "9"},)"
           R"({"ftue_id": "kFTUE_Tip_Friend_2", "parent_id": "ftue_root", "level": "0", "ui_type": "9"}]}])";
    // Drops the current manager so that its next use starts from the steps just written.
    FTUEManager::purge();
    // Starts the badge at 3, so the zero checked below proves that opening the page cleared it.
    badges(R"({"notify_energy":"3"})");
    // 25 differs from the helper's default of 20, so the label must have taken its limit from the
    // reply.
    CGameFriendHomeLayer* home = openScene({}, 25);
    ASSERT_NE(nullptr, home);
    CGameFriendLayer* page = home->getFriendPage();
    ASSERT_NE(nullptr, page->getEmptyLabel());
    EXPECT_TRUE(page->getEmptyLabel()->isVisible());
    EXPECT_STREQ("Friend.list.title", page->getEmptyLabel()->getString());
    EXPECT_STREQ("0/25", page->getCountLabel()->getString());
    EXPECT_FALSE(page->getCollectAllButton()->isEnabled());
    EXPECT_FALSE(page->getSendAllButton()->isEnabled());
    EXPECT_EQ(0, NotifyManager::getInstance()->getBadgeCount("notify_energy"));
    EXPECT_EQ(std::vector<int>{18}, player.infoFrames);
    EXPECT_TRUE(FTUEManager::getInstance()->isCurrentStep("kFTUE_Tip_Friend_1"));
    EXPECT_EQ(1, home->getShownPage());
    // Purges again so the steps written for this test don't stay loaded for the next one.
    FTUEManager::purge();

    home->onClose(nullptr);
    // The data manager outlives the scene, so closing has to let go of the list.
    EXPECT_EQ(nullptr, CGameFriendDataManger::getInstance()->getFriendList());
    EXPECT_EQ(std::vector<float>{0.5f}, player.pops);
    EXPECT_EQ(0, player.infoFrames.back()) << "the info frame goes";
}

// Ten players take four columns and four contacts take two, six in all, though fourteen entries in
// a single run would fit in five.
TEST_F(FriendScreensTest, PlayersAndContactsFillColumnsOfTheirOwn) {
    std::vector<std::string> entries;
    // The last two flags are "can be sent energy" and "can give energy": ids 100 to 102 have the
    // first and 100 and 101 the second, which gives the counts 3 and 2 below.
    for (int i = 0; i < 10; ++i) entries.push_back(friendJson(100 + i, "p", true, i < 3, i < 2));
    for (int i = 0; i < 4; ++i) entries.push_back(friendJson(200 + i, "c", false));
    CGameFriendHomeLayer* home = openScene(entries);
    CGameFriendLayer* page = home->getFriendPage();
    EXPECT_EQ(6u, page->numberOfCellsInTableView(page->getTable()));
    EXPECT_EQ(4u, page->getFirstSectionColumns());
    EXPECT_EQ(3, page->getCanSendCount());
    EXPECT_EQ(2, page->getCanGetCount());
    EXPECT_STREQ("14/20", page->getCountLabel()->getString());
    EXPECT_TRUE(page->getCollectAllButton()->isEnabled());
    EXPECT_TRUE(page->getSendAllButton()->isEnabled());
    // The label may be missing altogether or exist hidden, and both are fine for a filled list.
    EXPECT_FALSE(page->getEmptyLabel() && page->getEmptyLabel()->isVisible());
}

// An error reply saying that nothing is left is still news about the list: the page drops its
// count from 2 to 0 and takes the button off each card, while the error is still shown.
TEST_F(FriendScreensTest, CollectAllWithNothingLeftClearsEveryCollectButton) {
    CGameFriendHomeLayer* home = openScene({friendJson(1, "a", true, false, true), friendJson(2, "b", true, true, true)});
    CGameFriendLayer* page = home->getFriendPage();
    ASSERT_EQ(2u, visibleCards(page->getTable()).size());
    EXPECT_NE(nullptr, visibleCards(page->getTable())[0]->getEnergyButton());
    fail("friend", "AutoGetSprit", CGameFriendList::kNothingToCollect);
    page->onCollectAll(nullptr);
    ASSERT_TRUE(replied("friend/AutoGetSprit"));
    EXPECT_EQ(std::vector<int>{CGameFriendList::kNothingToCollect}, errors);
    EXPECT_EQ(0, page->getCanGetCount());
    EXPECT_FALSE(page->getCollectAllButton()->isEnabled());
    for (CGameFriendList* card : visibleCards(page->getTable())) EXPECT_EQ(nullptr, card->getEnergyButton());
    EXPECT_EQ(10, me()->getEnergy()) << "energy untouched";
}

// Both bulk actions work on the whole list, and each turns its own button off once its reply is
// in.
TEST_F(FriendScreensTest, CollectAllAndSendAllApplyTheReplyAndSpendTheirButtons) {
    CGameFriendHomeLayer* home = openScene({friendJson(1, "a", true, true, true), friendJson(2, "b", true, true, false)});
    CGameFriendLayer* page = home->getFriendPage();
    answer("friend", "AutoGetSprit", R"({"energy":"64"})");
    page->onCollectAll(nullptr);
    ASSERT_TRUE(replied("friend/AutoGetSprit"));
    // The reply's energy is the new total and replaces the old value. Adding it to the starting 10
    // would give 74.
    EXPECT_EQ(64, me()->getEnergy());
    EXPECT_EQ(std::vector<std::string>{"Social.Dialog.title.3"}, player.notices);
    EXPECT_FALSE(page->getCollectAllButton()->isEnabled());
    peer.reset();
    answer("friend", "AutoSendSprit", "{}");
    page->onSendAll(nullptr);
    ASSERT_TRUE(replied("friend/AutoSendSprit"));
    EXPECT_EQ(0, page->getCanSendCount());
    EXPECT_FALSE(page->getSendAllButton()->isEnabled());
    // The flag is cleared in the second friend's stored record as well, so a card built from that
    // record later won't offer to send again.
    EXPECT_FALSE(social::flag(static_cast<CCDictionary*>(page->getFriends()->objectAtIndex(1)), "is_can_send_energy"));
}

// A single card sends its own request, then passes the result to the page, which keeps the counts
// and the records.
TEST_F(FriendScreensTest, ACardCollectsItsOwnEnergyAndTellsThePage) {
    CGameFriendHomeLayer* home = openScene({friendJson(1, "a", true, false, true), friendJson(2, "b", true, false, true)});
    CGameFriendLayer* page = home->getFriendPage();
    // Two friends share the first column, so the second card is friend 2, whose id the request
    // must carry.
    CGameFriendList* card = visibleCards(page->getTable())[1];
    answer("friend", "GetSprit", R"({"energy":"33"})");
    card->onEnergyButton(nullptr);
    ASSERT_TRUE(replied("friend/GetSprit"));
    EXPECT_EQ("2", nettest::GameServerPeer::param(peer.requests()[0], "mubiao_id"));
    EXPECT_EQ(33, me()->getEnergy());
    EXPECT_EQ(nullptr, card->getEnergyButton());
    // Friend 1 can still give energy, so the count only falls from 2 to 1 and the bulk button
    // stays on.
    EXPECT_EQ(1, page->getCanGetCount());
    EXPECT_TRUE(page->getCollectAllButton()->isEnabled());
    EXPECT_FALSE(social::flag(static_cast<CCDictionary*>(page->getFriends()->objectAtIndex(1)), "is_can_get_energy"));
}

// When the server says the friend is gone, the page removes the entry instead of opening the info
// page. The first friend was the only one who could be sent energy, so the send count falls to 0
// and its button goes off with the entry.
TEST_F(FriendScreensTest, AFriendWhoIsGoneIsTakenOffThePage) {
    CGameFriendHomeLayer* home = openScene({friendJson(1, "a", true, true, false), friendJson(2, "b")});
    CGameFriendLayer* page = home->getFriendPage();
    fail("friend", "FriendInfo", CGameFriendLayer::kNoLongerFriend);
    page->onCardTapped(visibleCards(page->getTable())[0]);
    ASSERT_TRUE(replied("friend/FriendInfo"));
    EXPECT_EQ(std::vector<int>{CGameFriendLayer::kNoLongerFriend}, errors);
    EXPECT_EQ(1u, page->getFriends()->count());
    EXPECT_STREQ("1/20", page->getCountLabel()->getString());
    EXPECT_EQ(0, page->getCanSendCount());
    EXPECT_FALSE(page->getSendAllButton()->isEnabled());
    EXPECT_EQ(nullptr, infoPage());
}

// Opening a friend also makes that friend the chat peer in the data manager, which is where the id
// and name are checked.
TEST_F(FriendScreensTest, OpeningAFriendCoversTheSceneWithTheInfoPage) {
    CGameFriendHomeLayer* home = openScene({friendJson(5, "Bo", true, true, false)});
    CGameFriendLayer* page = home->getFriendPage();
    // The reply says energy can't be sent while the list entry says it can, so the check below
    // shows which of the two the info page follows.
    answer("friend", "FriendInfo",
           R"({"role_id":"5","user_name":"Bo","is_can_send_energy":"false","is_can_pk":"true","fight_card_list":[]})");
    page->onCardTapped(visibleCards(page->getTable())[0]);
    ASSERT_TRUE(replied("friend/FriendInfo"));
    CGameFriendInforLayer* info = infoPage();
    ASSERT_NE(nullptr, info);
    CGameFriendDataManger* data = CGameFriendDataManger::getInstance();
    EXPECT_EQ(5, data->chatPeerId);
    EXPECT_STREQ("Bo", data->chatPeerName->getCString());
    EXPECT_TRUE(info->canSendEnergy()) << "the card's flag wins over the record's";
    // The home layer is moved out of view and not removed, so going back only has to restore its
    // position and visibility.
    EXPECT_FLOAT_EQ(-1000, home->getPositionY());
    EXPECT_FALSE(page->isVisible());
    info->onBack(nullptr);
    EXPECT_FLOAT_EQ(0, home->getPositionY());
    EXPECT_TRUE(page->isVisible());
    // Going back also drops the fetched record, so nothing from this friend remains for the next
    // one opened.
    EXPECT_EQ(nullptr, data->getFriendInfo());
}

// The requests page is built on the first visit and kept. Later tab changes only swap which page
// is shown, with the other one hidden and moved down by 1000.
TEST_F(FriendScreensTest, TheRequestsTabIsFetchedOnce) {
    badges(R"({"notify_request":"2"})");
    CGameFriendHomeLayer* home = openScene({});
    CGameApplyFriendLayer* requests = openRequests(home, "[]", "[]");
    ASSERT_NE(nullptr, requests);
    EXPECT_EQ(0, NotifyManager::getInstance()->getBadgeCount("notify_request"));
    EXPECT_EQ(2, home->getShownPage());
    EXPECT_FALSE(home->getFriendPage()->isVisible());
    EXPECT_FLOAT_EQ(-1000, home->getFriendPage()->getPositionY());
    home->onTab(home->getTab(1));
    EXPECT_EQ(1, home->getShownPage());
    home->onTab(home->getTab(2));
    // Gives a second fetch time to reach the server, so that a count of zero means something.
    frames(3);
    EXPECT_EQ(requests, home->getRequestsPage());
    // Zero and not one, because openRequests reset the peer after the first fetch.
    EXPECT_EQ(0, count("friend/msgList"));
    EXPECT_EQ(2, home->getShownPage());
}

// Adding to an empty page must update the label, the counts and the buttons without a new fetch.
// The friend added here can give energy but can't be sent any, so just one of the two buttons
// comes on.
TEST_F(FriendScreensTest, ANewFriendWhoCanGiveEnergyEnablesCollectAll) {
    CGameFriendHomeLayer* home = openScene({});
    CGameFriendLayer* page = home->getFriendPage();
    page->addFriend(dict(friendJson(3, "c", true, false, true)));
    EXPECT_STREQ("1/20", page->getCountLabel()->getString());
    EXPECT_FALSE(page->getEmptyLabel()->isVisible());
    EXPECT_TRUE(page->getCollectAllButton()->isEnabled());
    EXPECT_FALSE(page->getSendAllButton()->isEnabled());
}

// Four requests make two columns and two suggestions a third. Request columns are 640 wide and
// suggestion columns 540.
TEST_F(FriendScreensTest, RequestColumnsAreWiderAndTheSuggestionsTitleFollowsThem) {
    CGameFriendHomeLayer* home = openScene({});
    std::vector<std::string> requests, recommended;
    for (int i = 0; i < 4; ++i) requests.push_back(friendJson(300 + i, "r"));
    for (int i = 0; i < 2; ++i)
        recommended.push_back(R"({"userId":")" + std::to_string(400 + i) + R"(","nickname":"n","headId":"2","exp":"0"})");
    CGameApplyFriendLayer* page = openRequests(home, listJson(requests), listJson(recommended));
    ASSERT_NE(nullptr, page);
    CCTableView* table = page->getTable();
    ASSERT_EQ(3u, page->numberOfCellsInTableView(table));
    EXPECT_FLOAT_EQ(640, page->cellSizeForIndex(table, 0).width);
    EXPECT_FLOAT_EQ(640, page->cellSizeForIndex(table, 1).width);
    EXPECT_FLOAT_EQ(540, page->cellSizeForIndex(table, 2).width);
    // Asks for the first suggestion column directly, so the title check doesn't depend on the
    // table having scrolled to it.
    page->tableCellAtIndex(table, 2);
    // The title stands 40 into its column, after two request columns: 2 * 640 + 40 = 1320.
    EXPECT_FLOAT_EQ(1320, page->getRecommendTitle()->getPositionX());
    EXPECT_FLOAT_EQ(40, page->getRequestTitle()->getPositionX());
}

// Accepting joins the two pages: the entry leaves the requests page and the friend page gains it
// without a fetch of its own.
TEST_F(FriendScreensTest, AcceptingTheLastRequestHandsTheFriendOverAndEmptiesThePage) {
    CGameFriendHomeLayer* home = openScene({});
    CGameApplyFriendLayer* page = openRequests(home, listJson({friendJson(300, "r")}), "[]");
    ASSERT_NE(nullptr, page);
    CGameFriendList* card = visibleCards(page->getTable())[0];
    // The accept reply brings the login time and energy flags. The give flag is what raises the
    // friend page's collect count to 1.
    answer("friend", "Gree", R"({"last_login_t":"50","is_can_send_energy":"true","is_can_get_energy":"true"})");
    page->onAccept(card);
    ASSERT_TRUE(replied("friend/Gree"));
    EXPECT_EQ("300", nettest::GameServerPeer::param(peer.requests()[0], "mubiao_id"));
    EXPECT_EQ(std::vector<std::string>{"Social.Dialog.title.5"}, player.notices);
    EXPECT_EQ(0, page->getRequestCount());
    EXPECT_FALSE(page->getRequestTitle()->isVisible());
    ASSERT_NE(nullptr, page->getEmptyLabel());
    EXPECT_STREQ("Friend.invite.title", page->getEmptyLabel()->getString());
    CGameFriendLayer* friends = home->getFriendPage();
    EXPECT_STREQ("1/20", friends->getCountLabel()->getString());
    EXPECT_EQ(1, friends->getCanGetCount());
    EXPECT_TRUE(friends->getCollectAllButton()->isEnabled());
}

// The limit is checked before anything is sent: with 20 of 20 friends the tip opens and the
// request stays on the page for later.
TEST_F(FriendScreensTest, AcceptingAtTheFriendLimitOpensTheTipWithoutARequest) {
    std::vector<std::string> entries;
    for (int i = 0; i < 20; ++i) entries.push_back(friendJson(100 + i, "f"));
    CGameFriendHomeLayer* home = openScene(entries, 20);
    CGameApplyFriendLayer* page = openRequests(home, listJson({friendJson(300, "r")}), "[]");
    page->onAccept(visibleCards(page->getTable())[0]);
    // Lets a few frames pass so that a request sent by mistake would be counted.
    frames(3);
    EXPECT_EQ((std::vector<std::pair<int, int>>{{5, 0}}), player.tips);
    EXPECT_EQ(0, count("friend/Gree"));
    EXPECT_EQ(1, page->getRequestCount());
}

// A request that no longer exists on the server is removed from the page although accepting it
// failed, but no friend is added.
TEST_F(FriendScreensTest, AGoneRequestLeavesThePageBeforeTheDialog) {
    CGameFriendHomeLayer* home = openScene({});
    CGameApplyFriendLayer* page =
        openRequests(home, listJson({friendJson(300, "r"), friendJson(301, "s")}), "[]");
    fail("friend", "Gree", CGameApplyFriendLayer::kRequestGone);
    // Accepts the second entry, so the check on the remaining id proves that the right one was
    // removed and not just the first.
    page->onAccept(visibleCards(page->getTable())[1]);
    ASSERT_TRUE(replied("friend/Gree"));
    EXPECT_EQ(std::vector<int>{CGameApplyFriendLayer::kRequestGone}, errors);
    ASSERT_EQ(1u, page->getEntries()->count());
    EXPECT_STREQ("300", static_cast<CCDictionary*>(page->getEntries()->objectAtIndex(0))->valueForKey("role_id")->getCString());
    EXPECT_EQ(0, home->getFriendPage()->getFriendCount()) << "nobody was added";
}

// Each action removes just its own card: after the suggestion goes, the request is still there to
// be rejected.
TEST_F(FriendScreensTest, RejectingAndAddingTakeTheirCardsOff) {
    CGameFriendHomeLayer* home = openScene({});
    CGameApplyFriendLayer* page = openRequests(home, listJson({friendJson(300, "r")}),
                                               R"([{"userId":"400","nickname":"n","headId":"2","exp":"0"}])");
    std::vector<CGameFriendList*> cards = visibleCards(page->getTable());
    ASSERT_EQ(2u, cards.size());
    // The order of the cells in the container isn't relied on. The suggestion is recognised by
    // being addressed by user id.
    CGameFriendList* suggestion = cards[0]->isByUserId() ? cards[0] : cards[1];
    answer("friend", "Send", "{}");
    page->onAdd(suggestion);
    ASSERT_TRUE(replied("friend/Send"));
    EXPECT_EQ("400", nettest::GameServerPeer::param(peer.requests()[0], "mubiao_id"));
    // Adding a suggestion uses up one of the friend allowance, 20 down to 19, unlike a search,
    // which leaves it at 20.
    EXPECT_EQ(19, me()->getVipData().getFriendLimit());
    EXPECT_EQ(0, page->getRecommendCount());
    EXPECT_FALSE(page->getRecommendTitle()->isVisible());
    peer.reset();
    answer("friend", "JuJue", "{}");
    // The cards are fetched again because removing the suggestion may have rebuilt the cells that
    // the earlier pointers came from.
    page->onReject(visibleCards(page->getTable())[0]);
    ASSERT_TRUE(replied("friend/JuJue"));
    EXPECT_EQ(0u, page->getEntries()->count());
    EXPECT_EQ((std::vector<std::string>{"Social.Dialog.title.1", "Social.Dialog.title.6"}), player.notices);
}

TEST_F(FriendScreensTest, SearchSendsTheTypedNumberOrExplainsAnEmptyBox) {
    CGameFriendHomeLayer* home = openScene({});
    CGameApplyFriendLayer* page = openRequests(home, "[]", "[]");
    EXPECT_FALSE(page->getSearchButton()->isEnabled());
    // Calls the handler directly although the button is off, to reach its own check for an empty
    // box: it shows a notice and sends nothing.
    page->onSearch(nullptr);
    EXPECT_EQ(std::vector<std::string>{"Social.Dialog.title.7"}, player.notices);
    page->getSearchBox()->setText("123456");
    // The button follows the text through this delegate call, so the test makes it explicitly
    // after setting the text.
    page->editBoxTextChanged(page->getSearchBox(), "123456");
    EXPECT_TRUE(page->getSearchButton()->isEnabled());
    answer("friend", "Send", "{}");
    page->onSearch(nullptr);
    // The box is emptied and the button turned off as soon as the search is sent, before the reply
    // is waited for, so a second press can't repeat it.
    EXPECT_STREQ("", page->getSearchBox()->getText());
    EXPECT_FALSE(page->getSearchButton()->isEnabled());
    ASSERT_TRUE(replied("friend/Send"));
    EXPECT_EQ("123456", nettest::GameServerPeer::param(peer.requests()[0], "mubiao_id"));
    EXPECT_EQ(20, me()->getVipData().getFriendLimit()) << "the allowance is not changed by a search";
    EXPECT_EQ("Social.Dialog.title.1", player.notices.back());
}

// The head of another player's chat message opens its box each time it is tapped: after the box's
// own close, after an add-friend reply and after "send chat", and in a cell reused for another
// sender, whose box then acts for that sender.
TEST_F(FriendScreensTest, TheChatHeadBoxOpensEveryTimeAndActsForTheShownSender) {
    // Notes the sender the cell shows at the moment of the callback, which is how a reused cell
    // still acting for its old sender would be noticed. The cast relies on the cell passing
    // itself.
    struct Receiver : CCObject {
        std::vector<int> senders;
        void onTap(CCNode* cell) { senders.push_back(static_cast<CGameChannelRoomTableViewCell*>(cell)->getSenderId()); }
    };
    // Sends a press and release at one point through the view, so the tap takes the real touch
    // path and not a direct handler call. Touch input counts y from the top while world space
    // counts from the bottom: a node at y 300 is touched at 468.
    auto tapNode = [](CCNode* node) {
        const CCPoint at = node->convertToWorldSpace(CCPointZero);  // a button's centre
        CCEGLView* view = CCEGLView::sharedOpenGLView();
        int id = 0;
        float x = at.x, y = 768 - at.y;
        view->handleTouchesBegin(1, &id, &x, &y);
        view->handleTouchesEnd(1, &id, &x, &y);
    };
    auto message = [](const char* sender, const char* name) {
        CCDictionary* m = CCDictionary::create();
        for (const auto& [key, value] : {std::pair<const char*, const char*>{"MT", "0"}, {"F", sender}, {"N", name},
                                         {"M", "hi"}, {"RS", "0"}})
            ChatMessage::set(m, key, value);
        return m;
    };
    // Owned by the test through the reference from new, and released at the end once the cell has
    // left the scene.
    Receiver* receiver = new Receiver();
    CGameChannelRoomTableViewCell* cell = CGameChannelRoomTableViewCell::create(-119, 500);
    cell->setMessage(message("55", "Bo"), false, false, 0);
    cell->setCallback(receiver, callfuncN_selector(Receiver::onTap));
    cell->setPosition(ccp(0, 300));
    root->addChild(cell);
    frames(1);
    // Taps the head and returns the box only if it is attached to a parent, so a box that the cell
    // still remembers but that is off screen counts as not opened. The frames let the box settle
    // before its buttons are tapped.
    auto openBox = [&]() -> CGameMsgboxLayer* {
        tapNode(cell->getHeadButton());
        CGameMsgboxLayer* box = cell->getHeadBox();
        if (box) frames(20);
        return box && box->getParent() ? box : nullptr;
    };
    // Finds the box's third button by elimination: the child button that is neither the red nor
    // the green one. Returns nullptr if there is none.
    auto chatButton = [](CGameMsgboxLayer* box) -> CGameNormalButton* {
        CCObject* child = nullptr;
        CCARRAY_FOREACH(box->getContainer()->getChildren(), child) {
            auto* b = dynamic_cast<CGameNormalButton*>(child);
            if (b && b != box->getRedButton() && b != box->getGreenButton()) return b;
        }
        return static_cast<CGameNormalButton*>(nullptr);
    };
    answer("friend", "Send", "{}");
    // Each round closes the box in three ways: its red button, a reply to the green one, and the
    // chat button. The second round's first opening follows the chat close of the first, so every
    // way of closing is followed by a new opening.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        CGameMsgboxLayer* box = openBox();
        ASSERT_NE(nullptr, box);
        tapNode(box->getRedButton());
        EXPECT_EQ(nullptr, box->getParent()) << "the box's own close";

        box = openBox();
        ASSERT_NE(nullptr, box) << "the head opens the box again after its close";
        tapNode(box->getGreenButton());
        // The peer isn't reset between rounds, so its requests add up: round 0 waits for one and
        // reads index 0, round 1 waits for two and reads index 1. The cell must also have let go
        // of its box by then, or the next tap could meet the old one.
        ASSERT_TRUE(waitUntil([&] { return peer.requests().size() == unsigned(round + 1) && !cell->getHeadBox(); }));
        EXPECT_EQ("55", nettest::GameServerPeer::param(peer.requests()[round], "mubiao_id"));
        EXPECT_EQ("Social.Dialog.title.1", player.notices.back());

        box = openBox();
        ASSERT_NE(nullptr, box);
        ASSERT_NE(nullptr, chatButton(box));
        tapNode(chatButton(box));
        EXPECT_EQ(nullptr, box->getParent());
        // Round brackets make this a count and a value: one 55 after the first round, two after
        // the second.
        EXPECT_EQ(std::vector<int>(round + 1, 55), receiver->senders);
    }
    // Fills the same cell for another sender without setting the callback again, as happens when a
    // table reuses a cell. A box kept from before would report 55 and not 66.
    cell->setMessage(message("66", "Cy"), false, false, 3);
    CGameMsgboxLayer* box = openBox();
    ASSERT_NE(nullptr, box) << "a reused cell opens its own box";
    tapNode(chatButton(box));
    EXPECT_EQ(66, receiver->senders.back());
    // Takes the cell out of the scene before its callback target is released, so no touch can
    // reach a deleted receiver.
    cell->removeFromParent();
    receiver->release();
}

}  // namespace
