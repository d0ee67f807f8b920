// The settings manager and the rosters it keeps for the session: owned heroes, the PvP team's
// cards and their chooser lists, and the notice image queue with its file names.
#include <chrono>
#include <thread>

#include "support/StartupTestSupport.h"
#include "economy/CGameEventTaskLayer.h"
#include "economy/CGameNewTaskLayer.h"
#include "home/Group.h"
#include "home/HomeCard.h"
#include "home/HomeRosters.h"
#include "map/GameMapHub.h"
#include "net/MD5.h"
#include "player/CGamePlayerInfoManager.h"
#include "player/NotifyManager.h"
#include "session/CGameSettingDataManager.h"
#include "social/CGameNewNoticeLayer.h"
#include "tests/engine/LocalHttpServer.h"

USING_NS_CC;
using apptest::fileBytes;
using apptest::StartupTest;

namespace {

// Ids travel as decimal text, so the list holds CCString objects. They are autoreleased: a list
// needed beyond the current frame must be retained by whoever takes it.
CCArray* texts(std::initializer_list<int> values) {
    CCArray* out = CCArray::create();
    for (int v : values) out->addObject(CCString::createWithFormat("%d", v));
    return out;
}

// Keeps the order of the cards, so comparing the result checks the sorting as well as the choice.
// The cast is unchecked: pass arrays of HomeCard only.
std::vector<int> cardIds(CCArray* cards) {
    std::vector<int> ids;
    for (unsigned i = 0; i < cards->count(); ++i)
        ids.push_back(static_cast<HomeCard*>(cards->objectAtIndex(i))->getCardId());
    return ids;
}

// Gives the digest as hex text, the form in which a notice entry carries its "fileMD5".
std::string md5Of(const std::string& data) {
    MD5 md5;
    md5.update(data.data(), unsigned(data.size()));
    return md5.hexdigest();
}

// The hub as the session sees it: a scene that dialogs open over, live while it is on stage.
class HubScene : public CCScene, public GameMapHub {
public:
    CREATE_FUNC(HubScene);
    void onEnter() override {
        CCScene::onEnter();
        GameMapHub::setLive(this);
    }
    // Withdraws only its own registration: if another hub has become live in the meantime, this
    // one leaving must not clear it.
    void onExit() override {
        if (GameMapHub::live() == this) GameMapHub::setLive(nullptr);
        CCScene::onExit();
    }
    void hideHudButtons() override {}
    void showHudButtons() override {}
    void onMapReady() override {}
    void onMapFocusDone() override {}
    CCScene* hubScene() override { return this; }
    // The selector has to name a real method of the object that hubScene() returns; the empty
    // resumeGuides below serves for that.
    SEL_CallFunc mapGuidesSelector() const override { return callfunc_selector(HubScene::resumeGuides); }
    void focusAndOpenDungeon(int) override {}
    void resumeGuides() {}
};

}  // namespace

class SettingDataManagerTest : public StartupTest {
protected:
    // Owned heroes, built cards and the download queue live in these singletons, so both are
    // purged or one test's lists would show up in the next.
    void TearDown() override {
        CGameSettingDataManager::purge();
        HomeRosters::purge();
        StartupTest::TearDown();
    }
    CGameSettingDataManager* settings() { return CGameSettingDataManager::getInstance(); }
    HomeRosters* rosters() { return HomeRosters::getInstance(); }
    // Gives the player hero ids counting up from 100, as text: 12 gives "100" to "111". The
    // rosters build their PvP cards from this list, so call it before asking for cards.
    void pvpTeamOf(int count) {
        CCArray* ids = CCArray::create();
        for (int i = 0; i < count; ++i) ids->addObject(CCString::createWithFormat("%d", 100 + i));
        CGamePlayerInfoManager::getInstance()->setPvpGroup(ids);
    }
    // Runs frames until no image job is left, for at most 20 real seconds. Running out of time is
    // not reported here, so callers check the job themselves. The loop ends at the first frame
    // that finishes without a job, so it relies on the next download starting in the frame in
    // which the last one ends.
    void pumpUntilIdle() {
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < until && settings()->getImageJob()) {
            frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
};

TEST_F(SettingDataManagerTest, OwnedHeroesAreSearchedByHalves) {
    EXPECT_FALSE(rosters()->ownsHero(8)) << "no list";
    rosters()->setOwnedHeroes(CCArray::create());
    EXPECT_FALSE(rosters()->ownsHero(8)) << "empty list";
    // The list is in ascending order, which a search by halves depends on. The cases take the
    // middle, first and last entries, a gap (9), and values below and above the list (1 and 16),
    // where a wrong bound would show.
    rosters()->setOwnedHeroes(texts({3, 8, 15}));
    struct Case {
        int id;
        bool owned;
    };
    for (Case c :
         {Case{8, true}, Case{9, false}, Case{3, true}, Case{15, true}, Case{1, false}, Case{16, false}})
        EXPECT_EQ(rosters()->ownsHero(c.id), c.owned) << c.id;
    // Releasing goes back to no list at all, not to an empty one.
    rosters()->releaseOwnedHeroes();
    EXPECT_EQ(rosters()->getOwnedHeroes(), nullptr);
}

// Position alone decides the place: the first ten cards form two rows of five, the rest stay
// outside with row and column 0. Index 7 is card 8 with hero 107, in row 2 and column 7 % 5 + 1 =
// 3; index 11 is card 12, outside the team.
TEST_F(SettingDataManagerTest, PvpTeamCardsTakeRowsAndColumnsByPosition) {
    pvpTeamOf(12);
    CCArray* cards = rosters()->getPvpGroupCards();
    ASSERT_EQ(cards->count(), 12u);
    EXPECT_EQ(rosters()->getPvpGroupCards(), cards) << "built once";
    for (unsigned j = 0; j < 12; ++j) {
        HomeCard* card = static_cast<HomeCard*>(cards->objectAtIndex(j));
        // Card ids count from 1 while array indexes count from 0, a difference the chooser tests
        // depend on too.
        EXPECT_EQ(card->getCardId(), int(j) + 1);
        EXPECT_EQ(card->getHeroId(), 100 + int(j));
        EXPECT_EQ(card->getLevel(), 120);
        EXPECT_EQ(card->getSkillLevel(), 23);
        EXPECT_EQ(card->isInTeam(), j < 10) << j;
        EXPECT_EQ(card->getRow(), j < 5 ? 1 : j < 10 ? 2 : 0) << j;
        EXPECT_EQ(card->getColumn(), j < 10 ? int(j % 5) + 1 : 0) << j;
    }
    Group* group = rosters()->createPvpGroup();
    // The group takes only the cards in the team, so the two outside are missing. The caller owns
    // the group and releases it.
    EXPECT_EQ(group->getCards()->count(), 10u);
    group->release();
    rosters()->releasePvpGroupCards();
    EXPECT_NE(rosters()->getPvpGroupCards(), cards) << "rebuilt after release";
}

TEST_F(SettingDataManagerTest, ChooserListsLeaveOutAndSort) {
    pvpTeamOf(12);
    CCArray* cards = rosters()->getPvpGroupCards();
    // Without a team, -1 lists just the cards that have no row: of twelve, 11 and 12.
    EXPECT_EQ(cardIds(rosters()->listPvpGroupCards(-1, nullptr)), (std::vector<int>{11, 12}));
    // Row 1's chooser: row 2 first by column, then those outside.
    EXPECT_EQ(cardIds(rosters()->listPvpGroupCards(1, nullptr)), (std::vector<int>{6, 7, 8, 9, 10, 11, 12}));

    // With a team: row 1 leaves out the team's first five, row 2 the rest, -1 all of them.
    CCArray* team = CCArray::create();
    // These are indexes, so the team consists of cards 1, 2, 6, 7, 8 and 11. What counts is the
    // order within this array, not the row a card holds.
    for (unsigned i : {0u, 1u, 5u, 6u, 7u, 10u}) team->addObject(cards->objectAtIndex(i));
    // The first five, 1, 2, 6, 7 and 8, are left out; card 11 is the sixth and stays in the list.
    EXPECT_EQ(cardIds(rosters()->listPvpGroupCards(1, team)), (std::vector<int>{3, 4, 5, 9, 10, 11, 12}));
    // Only the sixth member, card 11, is left out here.
    EXPECT_EQ(cardIds(rosters()->listPvpGroupCards(2, team)),
              (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12}));
    // All six members are left out, including 11, which the call for row 1 kept.
    EXPECT_EQ(cardIds(rosters()->listPvpGroupCards(-1, team)), (std::vector<int>{3, 4, 5, 9, 10, 12}));
}

TEST_F(SettingDataManagerTest, ImageNamesStayInTheImagesFolder) {
    const std::string dirPath = CGameSettingDataManager::imagesDirectory();
    EXPECT_EQ(dirPath, rw() + "images/");
    struct Case {
        const char* url;
        const char* name;  // null: any safe name
    };
    // The name is what follows the last slash, cut at the query. Percent codes are not decoded:
    // "%" becomes "_", so "%2F" cannot turn into a slash. Leading dots go as well, which is why
    // "..%2F..%2FUserDefault.xml" ends as "_2F.._2FUserDefault.xml". A URL that ends in a slash
    // still has to get some name.
    const Case cases[] = {
        {"http://cdn/notice/a/pic_1.png", "pic_1.png"},
        {"http://cdn/notice/pic.png?v=3#top", "pic.png"},
        {"http://cdn/../../qor.db", "qor.db"},
        {"http://cdn/..%2F..%2FUserDefault.xml", "_2F.._2FUserDefault.xml"},
        {"http://cdn/.hidden", "hidden"},
        {"http://cdn/", nullptr},
        {"", nullptr},
    };
    for (const Case& c : cases) {
        std::string path = CGameSettingDataManager::imagePathForUrl(c.url);
        // Searching backwards from position 0 can match only at the start, so this asks whether
        // the path begins with the folder. It is an assertion because the name is cut off by the
        // folder's length next.
        ASSERT_EQ(path.rfind(dirPath, 0), 0u) << c.url;
        std::string name = path.substr(dirPath.size());
        EXPECT_EQ(name.find('/'), std::string::npos) << c.url;
        EXPECT_FALSE(name.empty()) << c.url;
        EXPECT_NE(name[0], '.') << c.url;
        if (c.name) {
            EXPECT_EQ(name, c.name) << c.url;
        }
    }
}

// Three downloads with the failing one in the middle, so the third arrives only if the queue moves
// on after an error. The last argument is the notice page that receives the picture: pages 1 and 3
// get one, page 2 does not.
TEST_F(SettingDataManagerTest, ImagesComeOneAfterAnotherAndAFailureDoesNotStallTheQueue) {
    start();
    LocalHttpServer server;
    server.serveBody("/a.png", "image a");
    server.serveBody("/c.png", "image c");
    CGameNewNoticeLayer* notice = CGameNewNoticeLayer::create(CCArray::create(), -118);
    // create() returns an autoreleased layer that is not added to a scene, so it is retained to
    // live through the frames run below.
    notice->retain();
    settings()->setNoticeLayer(notice);

    settings()->queueImageDownload(CCString::create(server.url("/a.png")), rw() + "../escape.png", 1);
    ASSERT_NE(settings()->getImageJob(), nullptr) << "the first starts at once";
    settings()->queueImageDownload(CCString::create(server.url("/status/404")),
                                   CGameSettingDataManager::imagePathForUrl("missing.png"), 2);
    settings()->queueImageDownload(CCString::create(server.url("/c.png")),
                                   CGameSettingDataManager::imagePathForUrl("c.png"), 3);
    // The running download stays at the head of the list until it ends, so all three are still
    // counted although the first has started.
    EXPECT_EQ(settings()->getDownloadUrls()->count(), 3u);
    EXPECT_EQ(settings()->getDownloadPaths()[0], CGameSettingDataManager::imagePathForUrl("a.png"))
        << "a path outside the images folder is replaced";
    pumpUntilIdle();

    // Tells a finished queue from a wait that merely ran out of time.
    EXPECT_EQ(settings()->getImageJob(), nullptr);
    EXPECT_EQ(settings()->getDownloadUrls()->count(), 0u);
    EXPECT_EQ(fileBytes(CGameSettingDataManager::imagePathForUrl("a.png")), "image a");
    EXPECT_EQ(fileBytes(CGameSettingDataManager::imagePathForUrl("c.png")), "image c");
    // The place the first path pointed to, one folder above rw(), must have stayed untouched.
    EXPECT_EQ(fileBytes(dir.path() + "escape.png"), "<missing>");
    EXPECT_NE(notice->getPageImage(1), nullptr);
    EXPECT_EQ(notice->getPageImage(2), nullptr);
    EXPECT_NE(notice->getPageImage(3), nullptr);
    // Three requests for three entries: the one that failed is not tried again.
    EXPECT_EQ(server.paths().size(), 3u);
    notice->release();
}

// Four entries, two downloads. kept.png is on disk with the digest the entry names and is skipped;
// old.png is on disk, but its bytes differ from the digest of "new"; none.png is not there at all;
// the entry without a URL is passed over.
TEST_F(SettingDataManagerTest, StoredImagesWithTheirDigestAreNotFetchedAgain) {
    std::string kept = "kept image";
    // An output stream does not create folders, so the images folder must exist before the files
    // are written.
    std::filesystem::create_directories(CGameSettingDataManager::imagesDirectory());
    std::ofstream(CGameSettingDataManager::imagePathForUrl("http://127.0.0.1:9/kept.png"), std::ios::binary)
        << kept;
    std::ofstream(CGameSettingDataManager::imagePathForUrl("http://127.0.0.1:9/old.png"), std::ios::binary)
        << "old";
    auto entry = [](const char* url, const std::string& md5) {
        CCDictionary* d = CCDictionary::create();
        d->setObject(CCString::create(url), "url");
        if (!md5.empty()) d->setObject(CCString::create(md5), "fileMD5");
        return d;
    };
    CCArray* upcoming = CCArray::create();
    upcoming->addObject(entry("http://127.0.0.1:9/kept.png", md5Of(kept)));
    upcoming->addObject(CCDictionary::create());  // no image
    upcoming->addObject(entry("http://127.0.0.1:9/old.png", md5Of("new")));
    upcoming->addObject(entry("http://127.0.0.1:9/none.png", ""));
    settings()->checkNoticeImages(upcoming);
    // No frame has run since the check, so the queue still holds everything it was given, in the
    // order of the entries.
    CCArray* urls = settings()->getDownloadUrls();
    ASSERT_EQ(urls->count(), 2u);
    EXPECT_STREQ(static_cast<CCString*>(urls->objectAtIndex(0))->getCString(), "http://127.0.0.1:9/old.png");
    EXPECT_STREQ(static_cast<CCString*>(urls->objectAtIndex(1))->getCString(), "http://127.0.0.1:9/none.png");
}

TEST_F(SettingDataManagerTest, NewsOutsideThePlayersLevelsShowsTheEmptyBox) {
    start();
    CCArray* news = CCArray::create();
    for (auto [low, high] : {std::pair{5, 9}, std::pair{20, 30}}) {
        CCDictionary* d = CCDictionary::create();
        d->setObject(CCString::createWithFormat("%d", low), "minLevel");
        d->setObject(CCString::createWithFormat("%d", high), "maxLevel");
        news->addObject(d);
    }
    // Both entries are filtered out by level, so the reply succeeds but leaves nothing to show,
    // and the player gets a message instead of an empty notice dialog.
    settings()->onNewsReply(reply("true", news));
    EXPECT_TRUE(manager->isShowing(CGameSceneManager::kMessageBox));
    EXPECT_FALSE(settings()->isNoticeOpen());
}

TEST_F(SettingDataManagerTest, HubRequestsOpenTheirDialogs) {
    start();
    HubScene* hub = HubScene::create();
    manager->replaceScene(hub, -1);
    // The switch is immediate for the stack, but the hub becomes live only in onEnter, which needs
    // the director's next frame. The dialogs below open over the live hub.
    frames(2);
    ASSERT_EQ(GameMapHub::live(), hub);
    // In the game the first request of a day also logs in again; not wanted here.
    CGameLoginLogic::getInstance()->setInGame(false);
    // Finds a child by its type. The second argument only tells the compiler which type and may be
    // null, as it is never read. With several matches the last child wins; with none the result is
    // null.
    auto childOf = [](CCNode* parent, auto* typed) {
        using T = std::remove_pointer_t<decltype(typed)>;
        CCObject* child = nullptr;
        T* found = nullptr;
        CCARRAY_FOREACH(parent->getChildren(), child) {
            if (auto* t = dynamic_cast<T*>(child)) found = t;
        }
        return found;
    };

    // Task tabs: daily tasks 1, tasks 2 over the running scene, sign-in 0 on the hub.
    settings()->onDayTaskReply(reply("true", CCDictionary::create()));
    CGameNewTaskLayer* tasks = childOf(hub, (CGameNewTaskLayer*)nullptr);
    ASSERT_NE(tasks, nullptr);
    EXPECT_EQ(tasks->getTab(), 1);
    EXPECT_EQ(tasks->getTabCount(), 3);
    EXPECT_EQ(tasks->getZOrder(), 1000);
    // Takes the first window away, so that the one found after the sign-in reply can only be the
    // new one.
    tasks->removeFromParent();
    settings()->onSignInReply(reply("true", CCDictionary::create()));
    ASSERT_NE(childOf(hub, (CGameNewTaskLayer*)nullptr), nullptr);
    EXPECT_EQ(childOf(hub, (CGameNewTaskLayer*)nullptr)->getTab(), 0);

    // Events: one page per task; none shows the box and clears the badge.
    CCDictionary* events = CCDictionary::create();
    CCDictionary* pages = CCDictionary::create();
    pages->setObject(CCDictionary::create(), "1");
    pages->setObject(CCDictionary::create(), "2");
    events->setObject(pages, "task");
    settings()->onGiftTaskListReply(reply("true", events));
    CGameEventTaskLayer* eventLayer = childOf(hub, (CGameEventTaskLayer*)nullptr);
    ASSERT_NE(eventLayer, nullptr);
    EXPECT_EQ(eventLayer->getMode(), 1);
    // Raises the badge to 1 first, so that the 0 after the empty reply shows it being cleared.
    CCDictionary* push = CCDictionary::create();
    push->setObject(CCString::create(R"({"notice":["notify_event"]})"), "content");
    NotifyManager::getInstance()->onNoticePush(push);
    ASSERT_EQ(NotifyManager::getInstance()->getBadgeCount("notify_event"), 1);
    // The data is an empty array here where the earlier reply had a dictionary; it has to be
    // accepted as no events.
    settings()->onGiftTaskListReply(reply("true", CCArray::create()));
    EXPECT_EQ(NotifyManager::getInstance()->getBadgeCount("notify_event"), 0);
    EXPECT_TRUE(manager->isShowing(CGameSceneManager::kMessageBox));

    // Failures show their code and open nothing.
    unsigned before = hub->getChildrenCount();
    settings()->onFirstPayTaskReply(reply("false", nullptr, "110019"));
    EXPECT_TRUE(manager->isShowing(CGameSceneManager::kErrorDialog));
    EXPECT_EQ(hub->getChildrenCount(), before);

    // News in the player's range: the notice dialog on the hub holds the tutorial back until closed.
    CCArray* news = CCArray::create();
    CCDictionary* entry = CCDictionary::create();
    entry->setObject(CCString::create("0"), "minLevel");
    entry->setObject(CCString::create("10"), "maxLevel");
    news->addObject(entry);
    settings()->onNewsReply(reply("true", news));
    EXPECT_TRUE(settings()->isNoticeOpen());
    CGameNewNoticeLayer* notice = settings()->getNoticeLayer();
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->getParent(), hub);
    // Closing clears both the open flag and the manager's pointer inside the call; no frame runs
    // before the checks.
    notice->close();
    EXPECT_FALSE(settings()->isNoticeOpen());
    EXPECT_EQ(settings()->getNoticeLayer(), nullptr);

    // Owned heroes: kept, then the gallery.
    settings()->onMyCardsReply(reply("true", texts({2, 4})));
    EXPECT_TRUE(rosters()->ownsHero(4));
}

TEST_F(SettingDataManagerTest, AnEventWindowThatGoesIsForgottenAndAnotherWaitingIsKept) {
    // The windows belong to the test alone: each goes with its last release.
    CCPoolManager::sharedPoolManager()->push();
    CGameEventTaskLayer* waiting = CGameEventTaskLayer::create(1, 0, nullptr, CGameEventTaskLayer::kEvents, -120);
    CGameEventTaskLayer* other = CGameEventTaskLayer::create(1, 0, nullptr, CGameEventTaskLayer::kEvents, -120);
    CC_SAFE_RETAIN(waiting);
    CC_SAFE_RETAIN(other);
    CCPoolManager::sharedPoolManager()->pop();
    // Checked only after the pop, because a failed assertion returns from the test and would leave
    // the extra pool on the stack.
    ASSERT_TRUE(waiting && other);
    settings()->setEventTaskLayer(waiting);
    // Destroying a window the manager does not hold must leave its pointer alone; a window may
    // clear only the entry that is its own.
    other->release();
    EXPECT_EQ(waiting, settings()->getEventTaskLayer());
    // The manager keeps its pointer without a reference, so this release destroys the window,
    // which has to withdraw itself from the manager on the way.
    waiting->release();
    EXPECT_EQ(nullptr, settings()->getEventTaskLayer()) << "a late picture must not reach a window that is gone";
}
