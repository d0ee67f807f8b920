// The events window: one tab per event in name order with its pulsing badge, the jump table of
// the green button, the group-done badges, and the first-pay offer with its picture shown only
// when its digest matches.
#include <fstream>

#include "TaskScreensTest.h"
#include "economy/CGameEventTaskLayer.h"
#include "economy/CGameNewTaskListLayer.h"
#include "economy/ShopScene.h"
#include "home/HomeCard.h"
#include "home/HomeData.h"
#include "net/DownloadedImage.h"
#include "net/MD5.h"
#include "player/NotifyManager.h"
#include "ui/CGameNormalButton.h"
#include "ui/NewTableView.h"

// Builds event and first-pay replies as JSON text, opens the window on them and calls its handlers
// directly instead of sending touches. The fixture swaps the image download service for one that
// just records the request, so a test plays the end of a download itself: it writes the file, then
// calls onImageDownloaded. Jumps, pushed scenes and badge counts are read back from state shared
// with the window. Claims are answered asynchronously, so the tests that claim wait for
// loadingHidden before they check anything.
USING_NS_CC;

namespace {

// An event of the reply with its goals, each (id, finished).
std::string event(int jumpPage, std::vector<std::pair<int, bool>> goals) {
    // Numbers travel as quoted text. A finished goal becomes Step 1 of Total 1, an unfinished one
    // Step 0 of 1, so event(5, {{2, true}}) gives jump_page "5" and one goal with TaskID "2" ready
    // to claim. The caller puts the event's name in front.
    std::string json = R"({"info":{"sub_title":"Sub","desc":"Desc","jump_page":")" + std::to_string(jumpPage) +
                       R"("},"task":[)";
    for (size_t i = 0; i < goals.size(); ++i) {
        json += R"({"TaskID":")" + std::to_string(goals[i].first) + R"(","Step":")" + (goals[i].second ? "1" : "0") +
                R"(","Total":"1","taskTitle":"Goal","taskDesc":"Do it","taskReward":[{"type":"11","id":"0","num":"10"}]})";
        // No comma after the last goal, or the array would not be valid JSON; without goals the
        // result is an empty array.
        if (i + 1 < goals.size()) json += ",";
    }
    return json + "]}";
}

class EventWindowTest : public economytest::TaskScreensTest {
protected:
    void SetUp() override {
        TaskScreensTest::SetUp();
        // Nothing is fetched here. The url is copied into a std::string, so an entry stays
        // readable after the CCString is gone.
        services.imageDownload = [this](CCString* url, const std::string& path, int page) {
            queued.push_back({url->m_sString, path, page});
        };

    }
    // The root node holds the window after addChild and the caller gets a plain pointer, so a test
    // that makes the window close must retain it first. Ten frames run before the test looks at
    // it.
    CGameEventTaskLayer* open(const std::string& dataJson, int mode, int tabs) {
        CCDictionary* data = CGameJsonHelper::parseDictionary(dataJson);
        CGameEventTaskLayer* window = CGameEventTaskLayer::create(tabs, 0, data, mode, -120);
        root->addChild(window, 1000);
        frames(10);
        return window;
    }
    // Tabs count from 0 while the pages are asked for from 1: the first event has tab 0 and page
    // 1. The cast is unchecked, so i must be a tab that exists.
    CGameNormalButton* tab(CGameEventTaskLayer* window, unsigned i) {
        return static_cast<CGameNormalButton*>(window->getFrame()->getTabButtons()->objectAtIndex(i));
    }
    bool pulsing(CGameEventTaskLayer* window, unsigned i) {
        return tab(window, i)->getChildByTag(CGameEventTaskLayer::kBadgeTag) != nullptr;
    }
    // Searches depth first and returns the first list it meets. A null node gives null, so a page
    // that does not exist fails the caller's ASSERT_NE instead of crashing here.
    CGameNewTaskListLayer* listOn(CCNode* node) {
        if (!node) return nullptr;
        if (auto* l = dynamic_cast<CGameNewTaskListLayer*>(node)) return l;
        CCObject* child = nullptr;
        CCARRAY_FOREACH(node->getChildren(), child) {
            if (CGameNewTaskListLayer* l = listOn(static_cast<CCNode*>(child))) return l;
        }
        return nullptr;
    }
    // Goal 801 is finished and 802 is not, so the gifts always have one goal to claim. The closing
    // braces end the task object and then the reply.
    std::string firstPay(bool offer, const std::string& url, const std::string& md5) {
        return R"({"first_pay":")" + std::string(offer ? "true" : "false") + R"(","first_pay_image_url":")" + url +
               R"(","first_pay_image_md5":")" + md5 + R"(","task":{"gifts":)" + event(0, {{801, true}, {802, false}}) +
               "}}";
    }
    // Stores the bytes under the path derived from the url, replacing any earlier file, and
    // returns their digest for use in a reply. The temporary stream closes at the end of its
    // statement, so the file is complete before the test goes on.
    std::string writeImage(const std::string& url, const std::string& bytes) {
        std::string path = downloaded::imagePathForUrl(url);
        std::filesystem::create_directories(downloaded::imagesDirectory());
        std::ofstream(path, std::ios::binary) << bytes;
        MD5 md5;
        md5.update(bytes.data(), unsigned(bytes.size()));
        return md5.hexdigest();
    }
    // Counts direct children alone. It tells a picture that replaced another from one laid on top
    // of it, which would give 2.
    int buttonsOn(CCNode* page) {
        int n = 0;
        CCObject* child = nullptr;
        CCARRAY_FOREACH(page->getChildren(), child) n += dynamic_cast<CGameNormalButton*>(child) != nullptr;
        return n;
    }
    struct Queued {
        std::string url, path;
        int page;
    };
    std::vector<Queued> queued;
    // A reference to the service's own list, so scenes pushed later show up here too.
    std::vector<CCScene*>& pushed = services.pushed;
};

TEST_F(EventWindowTest, EventsGetATabEachWithABadgeWhereGoalsWaitToBeClaimed) {
    // Must come before open(), because opening the window is what settles this badge: it stays at
    // 1 here, as a-spring has goals to claim.
    badges(R"({"notify_event":"1"})");
    CGameEventTaskLayer* window = open(R"({"task":{"c-winter":)" + event(0, {{1, false}}) + R"(,"a-spring":)" +
                                           event(5, {{2, true}, {3, true}}) + R"(,"b-summer":)" +
                                           event(4, {{4, false}}) + "}}",
                                       CGameEventTaskLayer::kEvents, 3);
    EXPECT_EQ((std::vector<std::string>{"a-spring", "b-summer", "c-winter"}), window->getEventNames());
    EXPECT_EQ((std::vector<bool>{true, false, false}),
              (std::vector<bool>{pulsing(window, 0), pulsing(window, 1), pulsing(window, 2)}));
    EXPECT_EQ(1, badge("notify_event"));

    // jump_page 5: the auction house; then jump_page 4 keeps that button as it was.
    CGameNormalButton* green = window->getFrame()->getActionButton();
    ASSERT_NE(nullptr, green);
    EXPECT_TRUE(green->isVisible());
    EXPECT_EQ(5, green->getButtonIndex());
    window->getFrame()->onTabButton(tab(window, 1));
    seconds(1);
    EXPECT_TRUE(green->isVisible());
    EXPECT_EQ(5, green->getButtonIndex());
    window->getFrame()->onTabButton(tab(window, 2));
    seconds(1);
    EXPECT_FALSE(green->isVisible()) << "jump_page 0 leaves the close button alone";

    // The action takes the window off its parent, which could free it; the extra reference keeps
    // getParent() callable until the release below.
    window->retain();
    // Calling the handler directly works although the button is hidden by now. Its index is still
    // the 5 set by the first event, and that is where the jump goes.
    window->onAction(green);
    EXPECT_EQ(1, services.count("jumpToPage"));
    EXPECT_TRUE(services.saw("jumpToPage:5"));
    EXPECT_EQ(nullptr, window->getParent()) << "the jump closes the window";
    window->release();
}

TEST_F(EventWindowTest, NothingToClaimClearsTheEventBadgeAndTheLastClaimOfAnEventDropsItsBadge) {
    badges(R"({"notify_event":"1"})");
    open(R"({"task":{"a":)" + event(0, {{1, false}}) + "}}", CGameEventTaskLayer::kEvents, 1);
    EXPECT_EQ(0, badge("notify_event"));

    // Opening the first window brought the count to 0, so it is set again for the second part.
    badges(R"({"notify_event":"1"})");
    CGameEventTaskLayer* window =
        open(R"({"task":{"a":)" + event(0, {{5, true}}) + R"(,"b":)" + event(0, {{6, false}}) + "}}",
             CGameEventTaskLayer::kEvents, 2);
    CGameNewTaskListLayer* list = listOn(window->getPage(1));
    ASSERT_NE(nullptr, list);
    EXPECT_EQ(CGameNewTaskListLayer::kEventGifts, list->getMode());
    // The reply has to be in place before the claim is sent. Cell 0, tile 0 is goal 5, the one
    // finished goal in either event, so claiming it empties both the tab's badge and the overall
    // count.
    answer("gift", "receiveGiftTask", R"([{"type":"11","num":"10"}])");
    list->onClaim(static_cast<CGameNewTaskTableViewCell*>(list->getTable()->cellAtIndex(0))->tileAt(0));
    ASSERT_TRUE(waitUntil([&] { return loadingHidden == 1; }));
    EXPECT_FALSE(pulsing(window, 0));
    EXPECT_EQ(0, badge("notify_event")) << "no event has a goal left to claim";
}

TEST_F(EventWindowTest, FirstPayWithoutTheOfferShowsOnlyTheGiftsWithTheirBadge) {
    CGameEventTaskLayer* window = open(firstPay(false, "http://img/offer.png", ""), CGameEventTaskLayer::kFirstPay, 2);
    EXPECT_EQ(1, window->getTabCount());
    // The gifts keep page number 2 even without the offer, although their tab is now the first and
    // has index 0.
    CGameNewTaskListLayer* list = listOn(window->getPage(2));
    ASSERT_NE(nullptr, list);
    EXPECT_EQ(CGameNewTaskListLayer::kFirstPayGifts, list->getMode());
    EXPECT_EQ(2u, list->getTasks()->count());
    EXPECT_NE(nullptr, tab(window, 0)->getChildByTag(CGameEventTaskLayer::kBadgeTag));
    EXPECT_TRUE(queued.empty());
}

TEST_F(EventWindowTest, TheOfferPictureShowsAtOnceOnlyWhenItsDigestMatches) {
    const std::string url = "http://img/offer.png";
    const std::string digest = writeImage(url, "picture bytes");
    CGameEventTaskLayer* window = open(firstPay(true, url, digest), CGameEventTaskLayer::kFirstPay, 2);
    EXPECT_TRUE(queued.empty());
    ASSERT_NE(nullptr, window->getImageButton());
    EXPECT_EQ(nullptr, window->getPage(1)->getChildByTag(CGameEventTaskLayer::kLoadingTag));

    // The picture opens the recharge list and the window goes.
    window->retain();
    // The handler gets no sender, so it must not rely on one.
    window->onImageTapped(nullptr);
    ASSERT_EQ(1u, pushed.size());
    EXPECT_NE(nullptr, dynamic_cast<ShopScene*>(pushed[0]));
    EXPECT_EQ(nullptr, window->getParent());
    window->release();
}

TEST_F(EventWindowTest, AStalePictureIsFetchedAgainAndAWrongDownloadShowsTheErrorPicture) {
    // The path parts and the query must not reach the file name. writeImage uses the same mapping,
    // so the old bytes lie exactly where the window looks.
    const std::string url = "http://img/../../offer.png?v=2";
    writeImage(url, "old bytes");
    MD5 md5;
    // The length is that of "new bytes", 9 characters without the terminator. The digest differs
    // from that of the file on disk, which forces the download.
    md5.update("new bytes", 9);
    const std::string digest = md5.hexdigest();
    CGameEventTaskLayer* window = open(firstPay(true, url, digest), CGameEventTaskLayer::kFirstPay, 2);
    ASSERT_EQ(1u, queued.size());
    // The request carries page 100, and the same number goes back into onImageDownloaded below.
    EXPECT_EQ(100, queued[0].page);
    EXPECT_EQ(downloaded::imagesDirectory() + "offer.png", queued[0].path) << "a safe name in the images folder";
    EXPECT_EQ(window, services.eventImageListener);
    EXPECT_NE(nullptr, window->getPage(1)->getChildByTag(CGameEventTaskLayer::kLoadingTag));

    // The download brought other bytes than the digest says: the error picture, still tappable.
    window->onImageDownloaded(100, queued[0].path.c_str());
    EXPECT_EQ(nullptr, window->getPage(1)->getChildByTag(CGameEventTaskLayer::kLoadingTag));
    ASSERT_NE(nullptr, window->getImageButton());
    EXPECT_EQ(1, buttonsOn(window->getPage(1)));
    // The right bytes: the picture takes the error picture's place.
    writeImage(url, "new bytes");
    window->onImageDownloaded(100, queued[0].path.c_str());
    ASSERT_NE(nullptr, window->getImageButton());
    EXPECT_EQ(1, buttonsOn(window->getPage(1)));
}

// An event goal whose reward is a hero card, given to the server's world and claimed in the window.
class EventCardRewardTest : public EventWindowTest {
protected:
    static constexpr int kHeroCards = 15;  // the item type of hero cards
    // Adds the name of hero 40 to the base data; the claimed card is expected to show it as
    // "Brand".
    std::string databaseSql() override {
        return EventWindowTest::databaseSql() + "INSERT INTO Localizable VALUES ('hero_name_40','Brand');";
    }
};

TEST_F(EventCardRewardTest, AClaimedHeroArrivesWithTheCardIdTheServerGaveItAndItsHeroAndName) {
    const std::string goal = R"({"TaskID":"8101","Step":"1","Total":"1","taskTitle":"A hero","taskDesc":"Yours",)"
                             R"("taskReward":[{"type":"15","id":"11","num":"1"}]})";
    // The claim is answered by the local server, so it must know the same goal that the window
    // shows; one string feeds both.
    ASSERT_TRUE(peer.eventGoal(R"({"uid":"1001","event":"heroes","goal":)" + goal + "}"));
    CGameEventTaskLayer* window =
        open(R"({"task":{"heroes":{"info":{"sub_title":"Heroes","desc":"","jump_page":"0"},"task":[)" + goal + "]}}}",
             CGameEventTaskLayer::kEvents, 1);
    CGameNewTaskListLayer* list = listOn(window->getPage(1));
    ASSERT_NE(nullptr, list);
    const unsigned cardsBefore = HomeData::getInstance()->getItemList(kHeroCards)->count();
    list->onClaim(static_cast<CGameNewTaskTableViewCell*>(list->getTable()->cellAtIndex(0))->tileAt(0));
    ASSERT_TRUE(waitUntil([&] { return loadingHidden == 1; }));
    // The message is evaluated just when the assertion fails, so errors[0] is never read from an
    // empty list.
    ASSERT_TRUE(errors.empty()) << errors[0];

    expectHeroCardArrived(11, "Brand");
    EXPECT_EQ(cardsBefore + 1, HomeData::getInstance()->getItemList(kHeroCards)->count());
}

}  // namespace
