// The battle record screen: the list reply and its picks, likes, uploads with the rank limit,
// locks, replays from both channels, and the featured video's address.
#include <ctime>

#include "PvpScreenFixture.h"
#include "pvp/battleRecordScene.h"
#include "support/RecordingServices.h"
#include "ui/CGameNormalButton.h"

using namespace cocos2d;
using namespace cocos2d::extension;
using pvptest::PvpScreenTest;

namespace {

// The replays the screen starts, with their records; the other fakes stay in place.
struct ReplayRecorder : recording::Battles {
    using Battles::Battles;
    // The text is copied, so it can be compared after the reply it came from is gone. A null
    // record is stored as an empty string.
    void startReplayBattle(int id, const char* record) override {
        replays.emplace_back(id, record ? record : "");
    }
    std::vector<std::pair<int, std::string>> replays;
};

class RecordScreenTest : public PvpScreenTest {
protected:
    // The record store is a singleton, so it is purged on both sides of a test to keep records
    // from leaking into the next. User 77 is also the first player of the records made by
    // addLocal.
    void SetUp() override {
        PvpScreenTest::SetUp();
        http->userId = 77;
        BattleRecordManager::purgeInstance();
    }
    void TearDown() override {
        BattleRecordManager::purgeInstance();
        PvpScreenTest::TearDown();
    }
    // Creating the screen sends the list request by itself. Tests then hand the reply to
    // onListReply, so they choose when it arrives and what it holds.
    battleRecordScene* openScreen() {
        battleRecordScene* screen = keep(battleRecordScene::create());
        EXPECT_EQ(lastRequest(), "pvp/replay");
        return screen;
    }
    // Ids count up from 500 and likes in tens, so three records have 0, 10 and 20 likes. Zero
    // records give an empty string, which leaves a valid empty array in the reply.
    static std::string records(int n) {
        std::string s;
        for (int i = 0; i < n; ++i) {
            s += (i ? "," : "") + std::string(R"({"id":")") + std::to_string(500 + i) + R"(","like_num":")" +
                 std::to_string(10 * i) + R"(","first_player":"A","second_player":"B","result":"1"})";
        }
        return s;
    }
    CCDictionary* listReply(int n, const char* url = "https://127.0.0.1/video", const char* rank = "100") {
        return parse(R"({"optcode":"true","data":{"battle_records":[)" + records(n) +
                     R"(],"week_video":{"video_desc":"Best of the week","video_url":")" + url +
                     R"(","can_upload_rank":")" + rank + "\"}}}");
    }
    // The button of a row that calls the action (its tag is the record id).
    CGameNormalButton* rowButton(battleRecordScene* screen, unsigned row, int nth) {
        CCTableViewCell* cell = screen->getTableView()->cellAtIndex(row);
        if (!cell) return nullptr;
        int seen = 0;
        CCObject* child = nullptr;
        CCARRAY_FOREACH(cell->getChildren(), child) {
            auto* button = dynamic_cast<CGameNormalButton*>(child);
            // The count goes up only when the cast succeeds, so labels and images between the
            // buttons do not shift nth.
            if (button && seen++ == nth) return button;
        }
        return nullptr;
    }
    // Puts records straight into the store, with ids from 9000 so that they cannot be confused
    // with the server's, which start at 500.
    void addLocal(int n) {
        BattleRecordManager* store = BattleRecordManager::getInstance();
        for (int i = 0; i < n; ++i) {
            BattleRecordEntry e;
            e.id = 9000 + i;
            e.firstName = "Me";
            e.secondName = "You";
            e.firstUserId = 77;
            e.secondUserId = 78;
            e.result = 2;
            e.recordData = "rs:5,";
            e.timestamp = int(time(nullptr));  // records older than a week are not loaded
            store->localRecords.push_back(e);
        }
    }
};

TEST_F(RecordScreenTest, WithoutServerRecordsTheRecommendedChannelIsEmpty) {
    battleRecordScene* screen = openScreen();
    screen->onListReply(listReply(0));
    EXPECT_TRUE(screen->getRows().empty());
    // A refresh with nothing to pick from must leave the rows empty as well.
    screen->refresh();
    EXPECT_TRUE(screen->getRows().empty());
    EXPECT_EQ(screen->numberOfCellsInTableView(screen->getTableView()), 0u);
    EXPECT_EQ(screen->getCanUploadRank(), 100);
    EXPECT_EQ(std::string(screen->getVideoDescLabel()->getString()), "Best of the week");
}

TEST_F(RecordScreenTest, RefreshesPickFromTheThreeListsByLikes) {
    battleRecordScene* screen = openScreen();
    screen->onListReply(listReply(5));
    ASSERT_FALSE(screen->getRows().empty());
    // At most one record comes from each of the three lists, so five records still give no more
    // than three rows.
    EXPECT_LE(screen->getRows().size(), 3u);
    for (BattleRecordEntry* e : screen->getRows()) EXPECT_TRUE(e->shown);
    // Every refresh shows one of each non-empty list, never more than the table holds.
    for (int i = 0; i < 4; ++i) {
        screen->refresh();
        EXPECT_LE(screen->getRows().size(), 3u);
        EXPECT_EQ(screen->numberOfCellsInTableView(screen->getTableView()), screen->getRows().size());
    }
    // A failed list keeps the screen as it was.
    const size_t rows = screen->getRows().size();
    screen->onListReply(parse(R"({"optcode":"false","errcode":"100000"})"));
    EXPECT_EQ(screen->getRows().size(), rows);
}

TEST_F(RecordScreenTest, ALikeCountsAtOnceWithoutReloadingTheTable) {
    battleRecordScene* screen = openScreen();
    screen->onListReply(listReply(1));
    ASSERT_EQ(screen->getRows().size(), 1u);
    CGameNormalButton* like = rowButton(screen, 0, 1);
    ASSERT_NE(like, nullptr);
    // The tag is the only link from a button to its record, so the id is read from it and then
    // looked up in the store.
    const int id = like->getTag();
    screen->onLike(like);
    EXPECT_EQ(lastRequest(), "pvp/zan");
    EXPECT_EQ(lastParam("record_id"), std::to_string(id));
    // The reply carries no id, so the screen has to remember which button was pressed to know what
    // to update.
    screen->onLikeReply(parse(R"({"optcode":"true","data":{}})"));
    EXPECT_FALSE(like->isEnabled());
    BattleRecordEntry* record = BattleRecordManager::getInstance()->findServerRecord(id);
    ASSERT_NE(record, nullptr);
    EXPECT_TRUE(record->liked);
    // The single record starts with 0 likes, so one like makes 1, both in the store and on the
    // label inside the button.
    EXPECT_EQ(record->likeCount, 1);
    auto* count = dynamic_cast<CCLabelTTF*>(like->getContainer()->getChildByTag(battleRecordScene::kLikeCountTag));
    ASSERT_NE(count, nullptr);
    EXPECT_STREQ(count->getString(), "1");
    // The same button is still in the same cell: nothing was reloaded.
    EXPECT_EQ(rowButton(screen, 0, 1), like);
    const auto& liked = BattleRecordManager::getInstance()->likedIds;
    EXPECT_NE(std::find(liked.begin(), liked.end(), id), liked.end());
}

TEST_F(RecordScreenTest, UploadsNeedARankWithinTheServersLimit) {
    addLocal(1);
    battleRecordScene* screen = openScreen();
    screen->onListReply(listReply(0));
    screen->onLocalTab();
    ASSERT_EQ(screen->getRows().size(), 1u);

    // The limit in the reply is 100 and counts as within it. Rank 0 is refused although it is
    // below the limit, and 150 is past it.
    struct Case {
        int rank;
        bool enabled;
    } cases[] = {{0, false}, {150, false}, {100, true}, {5, true}};
    for (const Case& c : cases) {
        PVPDungeonLayer::currentRank = c.rank;
        // A row takes its button state from the rank when it is built, so a changed rank shows
        // only after a reload.
        screen->getTableView()->reloadData();
        EXPECT_EQ(rowButton(screen, 0, 1)->isEnabled(), c.enabled) << c.rank;
    }
    // The table is not reloaded here, so the button is still enabled from the last case, rank 5.
    // The handler must check the rank itself and send nothing.
    PVPDungeonLayer::currentRank = 150;
    EXPECT_FALSE(sends([&] { screen->onUpload(rowButton(screen, 0, 1)); }));

    PVPDungeonLayer::currentRank = 5;
    screen->getTableView()->reloadData();
    CGameNormalButton* upload = rowButton(screen, 0, 1);
    screen->onUpload(upload);
    EXPECT_EQ(lastRequest(), "pvp/save");
    EXPECT_EQ(lastParam("first_player"), "Me");
    EXPECT_EQ(lastParam("battle_record"), "rs:5,");
    screen->onUploadReply(parse(R"({"optcode":"true","data":{}})"));
    EXPECT_TRUE(BattleRecordManager::getInstance()->findLocalRecord(9000)->uploaded);
    // Rebuilt, the row's upload stays grey.
    screen->getTableView()->reloadData();
    EXPECT_FALSE(rowButton(screen, 0, 1)->isEnabled());
    // The rank is still 5 and within the limit, so it is the uploaded mark that stops this second
    // request.
    EXPECT_FALSE(sends([&] { screen->onUpload(rowButton(screen, 0, 1)); }));
}

TEST_F(RecordScreenTest, LocksFlipAndReachTheStoreWhenTheScreenGoes) {
    addLocal(1);
    battleRecordScene* screen = openScreen();
    screen->onLocalTab();
    screen->onLock(rowButton(screen, 0, 2));
    EXPECT_TRUE(BattleRecordManager::getInstance()->findLocalRecord(9000)->locked);
    // Gives up the test's hold on the screen. The pointer must not be used once the requests are
    // drained.
    held.clear();
    screen->release();
    drainRequests();  // its list request holds it until answered: then it goes and saves the store
    // Dropping the store and loading it again proves that the lock was saved, not just left in
    // memory.
    BattleRecordManager::purgeInstance();
    BattleRecordManager::getInstance()->loadLocalRecords();
    ASSERT_NE(BattleRecordManager::getInstance()->findLocalRecord(9000), nullptr);
    EXPECT_TRUE(BattleRecordManager::getInstance()->findLocalRecord(9000)->locked);
}

TEST_F(RecordScreenTest, ReplaysFromEitherChannelReturnToTheRecords) {
    // The recorder has to be in place before a replay starts, and it stays for the rest of the
    // test.
    recording::Substitute<ReplayRecorder> recorder;
    const auto& replays = recorder->replays;
    addLocal(1);
    battleRecordScene* screen = openScreen();
    screen->onListReply(listReply(1));
    CGameNormalButton* replay = rowButton(screen, 0, 0);
    const int id = replay->getTag();
    screen->onReplay(replay);
    EXPECT_EQ(lastRequest(), "pvp/GetReplay");
    EXPECT_EQ(lastParam("record_id"), std::to_string(id));
    // The id is held while the request is out, because the reply brings only the record text. It
    // goes back to -1 once the replay has started.
    EXPECT_EQ(screen->getReplayId(), id);
    screen->onReplayReply(parse(R"({"optcode":"true","data":{"record":"rs:9,"}})"));
    ASSERT_EQ(replays.size(), 1u);
    EXPECT_EQ(replays[0], std::make_pair(id, std::string("rs:9,")));
    EXPECT_EQ(screen->getReplayId(), -1);
    EXPECT_TRUE(PVPDungeonLayer::reopenRecords);

    // The server replay has already set the flag, so it is cleared to show that the local path
    // sets it too.
    PVPDungeonLayer::reopenRecords = false;
    screen->onLocalTab();
    screen->onReplay(rowButton(screen, 0, 0));
    ASSERT_EQ(replays.size(), 2u);
    // A local record has its data at hand, so it starts without a reply and passes -1 as its id.
    EXPECT_EQ(replays[1], std::make_pair(-1, std::string("rs:5,")));
    EXPECT_TRUE(PVPDungeonLayer::reopenRecords);
}

TEST_F(RecordScreenTest, TheFeaturedVideoOpensOnlyWebAddresses) {
    struct Case {
        const char* url;
        bool opens;
    } cases[] = {{"", false},
                 {"https://127.0.0.1/video", true},
                 {"HTTP://127.0.0.1/v", true},
                 {"file:///etc/passwd", false},
                 {"javascript:alert(1)", false},
                 {"http://", false},
                 {"ftp://127.0.0.1/v", false}};
    for (const Case& c : cases) {
        battleRecordScene* screen = openScreen();
        screen->onListReply(listReply(0, c.url));
        // Created after the list reply and anew for each case, so the calls it holds come from
        // onVideo alone.
        RecordingServices services;
        screen->onVideo();
        // The address must be passed on unchanged, so the upper-case one keeps its capitals.
        EXPECT_EQ(services.calls(), c.opens ? std::vector<std::string>{"openWebView:" + std::string(c.url)}
                                            : std::vector<std::string>{})
            << c.url;
    }
}

TEST_F(RecordScreenTest, TabsSwapChannels) {
    addLocal(2);
    battleRecordScene* screen = openScreen();
    screen->onListReply(listReply(3));
    EXPECT_TRUE(screen->isRecommendMode());
    screen->onLocalTab();
    EXPECT_FALSE(screen->isRecommendMode());
    // The local tab lists both stored records, without the picking done for the recommended
    // channel.
    EXPECT_EQ(screen->getRows().size(), 2u);
    screen->onLocalTab();  // the active tab does nothing
    EXPECT_EQ(screen->getRows().size(), 2u);
    screen->onRecommendTab();
    EXPECT_TRUE(screen->isRecommendMode());
    // The recommended rows come back without a second list reply.
    EXPECT_FALSE(screen->getRows().empty());
}

}  // namespace
