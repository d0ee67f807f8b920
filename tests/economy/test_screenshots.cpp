// The tabbed notice frame, the reward list box and the auction scene drawn for real, offscreen,
// over placeholder art: each saved as a screenshot (in QOR_SCREENSHOT_DIR when set, for the
// screenshot check) and required to hold more than one colour.
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "gamedata/CGameJsonHelper.h"
#include "gamedata/CGameSceneDataManager.h"
#include "gamedata/text/TranslationDirector.h"
#include "economy/CasinoScene.h"
#include "economy/GachaLayer.h"
#include "economy/GachaLayerList.h"
#include "net/CGameHttpSettings.h"
#include "net/GameServerPeer.h"
#include "home/HeroTableViewCell.h"
#include "player/NotifyManager.h"
#include "support/TestClock.h"
#include "ui/NewTableView.h"
#include "home/HomeCard.h"
#include "economy/AuctionBidView.h"
#include "economy/AuctionDataManager.h"
#include "economy/AuctionScene.h"
#include "economy/AuctionSearchView.h"
#include "economy/CGameShowRewardMsgLayer.h"
#include "engine/LocalHttpServer.h"
#include "engine/ScreenshotTestSupport.h"
#include "home/HomeData.h"
#include "net/CGameSceneHttpManager.h"
#include "player/CGamePlayerInfoManager.h"
#include "player/FTUEManager.h"
#include "social/CGameGeneralNoticeFrameLayer.h"
#include "ui/CGameNormalButton.h"
#include "support/ButtonParts.h"
#include "support/RecordingServices.h"

// Builds whole screens, runs them for a number of frames and saves a picture of each, which must
// hold more than one colour. The plain fixture points all game server requests at a closed port
// and feeds replies straight into the screens' handlers. The fixture derived from it starts a
// local game server, loads the static data and gives client and server the same holdings, so that
// draws and spins run as full round trips. Pictures are taken only after the animation or reply
// they depend on is over, which is why frames or conditions come before each shot.
USING_NS_CC;

namespace {

// The recording services, a pushed scene handed to the test.
class PushedScenes : public recording::Scenes {
public:
    using Scenes::Scenes;
    // The push is recorded first and then handed to the hook, so the record is complete even when
    // the hook replaces the running scene. With no hook set, the push is only recorded.
    void pushScene(cocos2d::CCScene* scene, float fade) override {
        Scenes::pushScene(scene, fade);
        if (onPush) onPush(scene);
    }
    std::function<void(cocos2d::CCScene*)> onPush;
};

struct ShotServices : RecordingServices {
    // The member is already constructed when this body runs, so the services are given a live
    // object although it is declared further down.
    ShotServices() { use(pushed); }
    PushedScenes pushed{*this};
};

class ScreenshotTest : public shottest::ScreenshotTestBase {
protected:
    void SetUp() override {
        ScreenshotTestBase::SetUp();
        CGamePlayerInfoManager::purge();
        FTUEManager::purge();
        // The placeholder art takes its sizes from this listing, so layouts that depend on a
        // picture's width or height still come out in proportion.
        std::ifstream listing(QOR_SOURCE_DIR "/data/resources/image_sizes.txt");
        std::stringstream sizes;
        sizes << listing.rdbuf();
        cocos2d::CCTextureCache::addPlaceholderSizes(sizes.str(), nullptr);
        // Whatever a screen asks of the game server meets a closed local port.
        const std::string closed = "http://127.0.0.1:" + std::to_string(LocalHttpServer::closedPort());
        CGameHttpSettings::shared().setEndpoints(0, closed + "/api_open.php", closed + "/social.php");
    }
    void TearDown() override {
        // Requests still under way are drained before the singletons below go, because their
        // callbacks run from the main loop and may touch them. The loop gives up after 500 rounds
        // of 5 ms, about 2.5 seconds of sleep. The guard covers a set-up that left no director.
        if (director) {
            auto* client = extension::CCHttpClient::getInstance();
            for (int i = 0; i < 500 && (client->getPendingCount() || client->getFinishedCount()); ++i) {
                director->mainLoop();
                usleep(5000);
            }
        }
        CGameSceneHttpManager::purgeInstance();
        AuctionDataManager::purgeInstance();
        NotifyManager::purgeInstance();
        HomeData::destroyInstance();
        ScreenshotTestBase::TearDown();
        FTUEManager::purge();
        CGamePlayerInfoManager::purge();
    }

    // The shot, once every caption and icon of the screen's buttons is seen on its button.
    size_t shoot(const std::string& name) {
        // An EXPECT and not an ASSERT, so the picture is still saved when a caption sits off its
        // button and can be looked at.
        EXPECT_EQ(std::vector<std::string>{}, buttontest::partsOffTheirButtons(director->getRunningScene())) << name;
        return ScreenshotTestBase::shoot(name);
    }

    // The client's services the screens ask for, recorded.
    ShotServices services;
};

TEST_F(ScreenshotTest, TheNoticeFrameOnItsSecondTab) {
    CCScene* scene = CCScene::create();
    scene->addChild(CCLayerColor::create(ccc4(40, 70, 50, 255)));
    CCArray* titles = CCArray::create();
    for (const char* t : {"Notices", "Tasks", "Events"}) titles->addObject(CCString::create(t));
    CGameGeneralNoticeFrameLayer* frame =
        CGameGeneralNoticeFrameLayer::createWithTitles(titles, -120, kHeight - 85, 55, 2, 2);
    ASSERT_NE(nullptr, frame);
    CCNode* pages = CCNode::create();
    // The pages lie side by side, one screen width each, with page i centred at i + 0.5 widths.
    // Tab 1 therefore needs the container at minus one width: the second page's 1.5 becomes 0.5,
    // the middle of the screen.
    for (int i = 0; i < 3; ++i) {
        CCLabelTTF* page = CCLabelTTF::create(CCString::createWithFormat("Page %d", i + 1)->getCString(), "", 48);
        page->setPosition(ccp(kWidth * (i + 0.5f), kHeight / 2));
        pages->addChild(page);
    }
    frame->setContent(pages, CCPointZero);
    scene->addChild(frame);
    frame->showWithTab(1);
    frame->showSideLines(600);
    run(scene, 20);
    EXPECT_FLOAT_EQ(-kWidth, pages->getPositionX());
    EXPECT_GT(shoot("notice_frame.png"), 1u);
}

TEST_F(ScreenshotTest, TheRewardListBoxWithThreeRewards) {
    CCScene* scene = CCScene::create();
    scene->addChild(CCLayerColor::create(ccc4(60, 50, 90, 255)));
    CCArray* rewards = CGameJsonHelper::parseArray(
        R"([{"type":"11","num":"500"},{"type":"12","num":"20"},{"type":"13","num":"80"}])");
    CGameShowRewardMsgLayer* box = CGameShowRewardMsgLayer::create(rewards, CCSizeMake(kWidth, kHeight - 260), -101);
    ASSERT_NE(nullptr, box);
    scene->addChild(box);
    run(scene, 20);
    // The button appears only once the box has unfolded, so this also proves that 20 frames were
    // enough for the shot.
    EXPECT_TRUE(box->getCloseButton()->isVisible());
    EXPECT_GT(shoot("reward_list_box.png"), 1u);
}

// Wraps the data in the reply envelope of a successful request. The data is pasted in as it
// stands, so it has to be valid JSON text already.
CCDictionary* reply(const char* data) {
    return CGameJsonHelper::parseDictionary((std::string(R"({"optcode":"true","errcode":"0","data":)") + data + "}").c_str());
}

// Four different shapes of listing: running with an end time, one with a show time and no status,
// one closed with a result, and a card with its own id, level and skill. The third is sold by user
// 9, the user id both tests below set, so one listing is the player's own.
const char* const kListings = R"([
  {"auctionID":"1","AuctionStatus":"1","EndTime":"3600","ItemType":"2","ItemID":"1","Count":"3","Price":"450","SellerID":"7"},
  {"auctionID":"2","ShowTime":"90","ItemType":"4","ItemID":"2","Count":"10","Price":"800","SellerID":"8"},
  {"auctionID":"3","AuctionStatus":"3","AuctionResult":"1","ItemType":"2","ItemID":"3","Count":"1","Price":"2500","SellerID":"9"},
  {"auctionID":"4","AuctionStatus":"1","EndTime":"70","ItemType":"15","ItemID":"77","ID":"1001","Level":"5","SkillLv":"1","Count":"1","Price":"9000","SellerID":"5"}])";

TEST_F(ScreenshotTest, TheAuctionSearchResults) {
    CGameSceneHttpManager::getInstance()->userId = 9;
    AuctionScene* scene = AuctionScene::create();
    ASSERT_NE(nullptr, scene);
    run(scene, 2);
    // The handler is called directly, since the closed port would never deliver such a reply.
    scene->getSearchView()->onSearchResponse(reply(kListings));
    for (int i = 0; i < 20; ++i) director->mainLoop();
    EXPECT_TRUE(scene->getSearchView()->areResultsShown());
    EXPECT_EQ(4u, scene->getSearchView()->getGrid()->getItems()->count());
    EXPECT_GT(shoot("auction_search.png"), 1u);
}

TEST_F(ScreenshotTest, TheAuctionOwnListings) {
    CGameSceneHttpManager::getInstance()->userId = 9;
    AuctionScene* scene = AuctionScene::create();
    ASSERT_NE(nullptr, scene);
    run(scene, 2);
    // The listings arrive before the tab is opened, so the tab has to show data received earlier.
    // All four appear although only one has the player's seller id: the grid trusts the reply and
    // does not filter by seller.
    scene->onMyAuctionResponse(reply(kListings));
    scene->onBidTab(nullptr);
    for (int i = 0; i < 20; ++i) director->mainLoop();
    EXPECT_EQ(4u, scene->getBidView()->getGrid()->getItems()->count());
    EXPECT_GT(shoot("auction_own_listings.png"), 1u);
}

TEST_F(ScreenshotTest, TheAuctionSellTab) {
    HomeData* home = HomeData::getInstance();
    // The bag is filled before the scene is made, so the sell tab has items to show when it opens.
    home->gainItem(0, 2, 1, 14, 1, 1, 0, 0);
    home->gainItem(0, 4, 2, 6, 1, 1, 0, 0);
    AuctionScene* scene = AuctionScene::create();
    ASSERT_NE(nullptr, scene);
    run(scene, 2);
    scene->onSellTab(nullptr);
    for (int i = 0; i < 20; ++i) director->mainLoop();
    EXPECT_NE(nullptr, scene->getSellView());
    EXPECT_GT(shoot("auction_sell.png"), 1u);
}


// The gacha and the casino against the local game server, on the game's own static data: a ten
// draw revealed, and a spin that raises the card in the slot.
class PeerScreenshotTest : public ScreenshotTest {
protected:
    void SetUp() override {
        ScreenshotTest::SetUp();
        // A skip or a failed assertion in the base set-up returns only from that function, so this
        // one must check for itself before it uses the director.
        if (IsSkipped() || !renderer) return;
        director->setClock(CCFixedClock::create());
        director->setAnimationInterval(1.0 / 30);
        ASSERT_TRUE(peer.running()) << "node could not start the game server";
        CGameHttpSettings& settings = CGameHttpSettings::shared();
        // Must be the same salt the peer is constructed with below, as both ends of the requests
        // share it.
        settings.setSalt("abcdefghijkl123");
        settings.setBodyKey(CGameHttpSettings::defaultBodyKey());
        // Replaces the closed port set by the base fixture, so from here on requests are answered.
        settings.setEndpoints(0, peer.url("/api_open.php"), peer.url("/social.php"));
        // The database is opened first, as the language and static data loaded next depend on it.
        ASSERT_EQ(0, CGameSceneDataManager::getInstance()->openDatabase());
        TranslationDirector::getInstance()->loadLanguage(1);
        CGameJsonHelper::getInstance()->loadStaticData();
        CGamePlayerInfoManager* player = CGamePlayerInfoManager::getInstance();
        player->setCash(5000);
        player->setCoins(50000);
        player->setCardBagSize(60);
        // The same holdings on the server, which charges the draws and spins.
        peer.player(R"({"cash":5000,"coins":50000})");
        // The clock reads a static value, so the lambda captures nothing and the time stays put
        // during a test unless that value is changed.
        testsupport::installClock([] { return double(s_clock); });
    }
    void TearDown() override {
        testsupport::uninstallClock();
        ScreenshotTest::TearDown();
    }
    // Frames until the condition holds, letting the server's replies in (at most ten seconds).
    bool until(const std::function<bool()>& done) {
        // Sleeps between frames because the reply comes from another process in real time. The
        // condition is tested once more at the end, so one met in the very last frame still
        // counts.
        for (int i = 0; i < 2000 && !done(); ++i) {
            director->mainLoop();
            usleep(5000);
        }
        return done();
    }
    // Does not sleep, so it suits animations, which advance by frames, and not waits for a reply.
    void frames(int n) {
        for (int i = 0; i < n; ++i) director->mainLoop();
    }
    // The player holds two heroes on the server too (cards 5201 and 5202): the spin raises one.
    nettest::GameServerPeer peer{"abcdefghijkl123", {"--starting-heroes", "1002,1003"}};
    static inline long long s_clock = 0;
};

TEST_F(PeerScreenshotTest, ATenDrawRevealed) {
    GachaLayer* gacha = GachaLayer::create(CGameJsonHelper::parseDictionary(
        R"({"time_ten":"0","time_yuanbao":"600","free":"false","niudan_times":"4"})"));
    ASSERT_NE(nullptr, gacha);
    run(gacha, 2);
    gacha->onDrawButton(gacha->getTenButton());
    ASSERT_TRUE(until([&] { return gacha->getDrawnCards()->count() == 10; }));
    // Two separate waits: the cards come with the server's reply, while the packs land later
    // through the animation. The packs are opened only after all ten are down.
    ASSERT_TRUE(until([&] { return gacha->getLandedPacks() == 10; }));
    gacha->onOpenAll();
    // At 30 frames a second, 120 frames give the reveal four seconds.
    frames(120);
    EXPECT_EQ(10, gacha->getOpenedPacks());
    EXPECT_GT(shoot("gacha_reveal.png"), 1u);
}

TEST_F(PeerScreenshotTest, ASpinThatRaisesTheSlotCard) {
    // Both cards are entered here and again on the server with the same ids and levels. The server
    // works out the spin on its copy, so a difference would make the level checked at the end
    // meaningless.
    HomeData::getInstance()->gainItem(5201, 15, 1002, 1, 19, 1, 0, 0);
    HomeData::getInstance()->gainItem(5202, 15, 1003, 1, 7, 2, 0, 0);
    peer.player(R"({"cards":[{"id":"5201","level":19},{"id":"5202","level":7,"skill":2}]})");
    CCScene* start = CCScene::create();
    // A scene has to be running already, because the hook below replaces the current one.
    run(start, 1);
    CasinoScene* casino = nullptr;
    // The hook puts the pushed scene on the director itself and keeps a pointer to it. It refers
    // to a local variable, which is why it is taken off again at the end of the test.
    services.pushed.onPush = [&](CCScene* scene) {
        casino = dynamic_cast<CasinoScene*>(scene);
        director->replaceScene(scene);
    };
    // The scene may come some frames after this call, so the test waits for the hook instead of
    // using the pointer at once.
    CasinoScene::open();
    ASSERT_TRUE(until([&] { return casino != nullptr; }));
    frames(5);
    auto* cell = dynamic_cast<HeroTableViewCell*>(casino->getTable()->cellAtIndex(0));
    ASSERT_NE(nullptr, cell);
    CCNode* dragged = casino->createDragNode(cell);
    casino->addChild(dragged);
    ASSERT_TRUE(casino->onCardDropped(dragged, ccp(300, 400)));
    frames(10);
    casino->onCoinButton();
    ASSERT_TRUE(until([&] { return casino->light().replyReceived(); }));
    // Once the reply is in, only the animation is left, so frames run without sleeping. The limit
    // of 1800 frames is one minute at 30 a second, which keeps a light that never stops from
    // hanging the test.
    for (int i = 0; i < 1800 && casino->light().state() != casino::SpinLight::kIdle; ++i) director->mainLoop();
    frames(3);
    ASSERT_NE(nullptr, casino->getResultPanel());
    // 22 is the starting level 19 of card 5201 plus the three levels won in the spin.
    EXPECT_EQ(22, casino->getSlotCard()->getLevel());
    EXPECT_GT(shoot("casino_slot.png"), 1u);
    services.pushed.onPush = nullptr;
}

}  // namespace
