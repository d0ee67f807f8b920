// The friend list, a player's info page, the rankings and the corps scene's two first pages drawn for real, offscreen, over
// placeholder art of the pictures' own sizes: each saved as a screenshot (in QOR_SCREENSHOT_DIR
// when set, for the screenshot check) and required to hold more than one colour.
#include <fstream>
#include <sstream>

#include "engine/ScreenshotTestSupport.h"
#include "gamedata/CGameDatabaseWriter.h"
#include "gamedata/CGameJsonHelper.h"
#include "gamedata/CGameSceneDataManager.h"
#include "gamedata/text/TranslationDirector.h"
#include "net/CGameSceneHttpManager.h"
#include "player/CGamePlayerInfoManager.h"
#include "social/CGameCorpsScene.h"
#include "social/CGameFriendDataManger.h"
#include "social/CGameFriendHomeLayer.h"
#include "social/CGameFriendInforLayer.h"
#include "social/CGameRankListLayer.h"
#include "support/ButtonParts.h"
#include "support/RecordingServices.h"

// Each test feeds the social data singletons with JSON parsed in memory, builds a screen that
// reads from them, runs it for a few frames and takes the shot. The data goes in before the screen
// is created, so a new test has to keep that order. The fixture writes a small database before
// each test and drops the singletons afterwards, which keeps one test's players out of the next.
// Its own shoot() looks at the button layout before it hands over to the base class for the
// picture.
USING_NS_CC;

namespace {

class ScreenshotTest : public shottest::ScreenshotTestBase {
protected:
    // The picture sizes are registered before the base set-up runs, and the level table is written
    // after it. A failed assertion in writeLevelTable() leaves that helper alone, but googletest
    // then skips the test body because the set-up had a fatal failure.
    void SetUp() override {
        // Stand-ins made by earlier tests keep their sizes: start from none, at the pictures' own.
        CCTextureCache::purgeSharedTextureCache();
        std::ifstream listing(QOR_SOURCE_DIR "/data/resources/image_sizes.txt");
        std::stringstream sizes;
        sizes << listing.rdbuf();
        CCTextureCache::addPlaceholderSizes(sizes.str(), nullptr);
        ScreenshotTestBase::SetUp();
        writeLevelTable();
        CGamePlayerInfoManager::purge();
    }
    // The sample static data with one level per 500 experience, as the writable copy the data
    // manager opens first.
    static void writeLevelTable() {
        // If the file can't be read, sql stays empty, the search below finds nothing and the
        // assertion stops the helper before anything is written.
        std::ifstream file(QOR_SOURCE_DIR "/data/static_data.sql");
        std::stringstream read;
        read << file.rdbuf();
        std::string sql = read.str();
        const size_t at = sql.find("INSERT INTO UserLevExp");
        ASSERT_NE(std::string::npos, at);
        std::string levels = "INSERT INTO UserLevExp VALUES ";
        // The rows run from (1, 500, 100) and (2, 1000, 100) up to (30, 15000, 100). The first one
        // has no comma in front, so the list stays valid SQL.
        for (int level = 1; level <= 30; ++level)
            levels += (level > 1 ? ", (" : "(") + std::to_string(level) + ", " + std::to_string(500 * level) +
                      ", 100)";
        // The replaced range ends just before the semicolon, so the old statement's terminator
        // also closes the new one.
        sql.replace(at, sql.find(';', at) - at, levels);
        std::string error;
        ASSERT_TRUE(CGameDatabaseWriter::writeFromSql(
            CCFileUtils::sharedFileUtils()->getWritablePath() + "qor.db", sql, "", &error))
            << error;
        // Dropped after the write, so that the next use makes a new manager that finds this file.
        CGameSceneDataManager::destroyInstance();
    }
    // The layers leave the running scene first, while the singletons they draw from still exist.
    // The director is tested for null because the tear-down also runs after a set-up that failed.
    void TearDown() override {
        if (director)
            if (CCScene* running = director->getRunningScene()) running->removeAllChildren();
        CGameFriendDataManger::purgeInstance();
        CGamePlayerInfoManager::purge();
        CGameSceneDataManager::destroyInstance();
        TranslationDirector::purge();
        CCTextureCache::clearPlaceholderSizes();
        ScreenshotTestBase::TearDown();
    }
    // Seven players with ids 100 to 106 and experience 0 to 2400 in steps of 400. The first five
    // have is_game_friend "1" and the last two "0", and is_can_get_energy alternates from "false",
    // so the list shows rows in different states. Numbers and flags are sent as JSON strings. In
    // the raw strings the quote before a closing parenthesis belongs to the JSON and opens the
    // value that follows.
    static CCArray* friends() {
        std::string json = "[";
        const char* names[] = {"Ayla", "Borin", "Cass", "Dov", "Eri", "Fenn", "Gale"};
        for (int i = 0; i < 7; ++i) {
            json += std::string(i ? "," : "") + R"({"role_id":")" + std::to_string(100 + i) + R"(","name":")" +
                    names[i] + R"(","head_id":")" + std::to_string(i + 1) + R"(","exp":")" +
                    std::to_string(400 * i) + R"(","is_game_friend":")" + (i < 5 ? "1" : "0") +
                    R"(","last_login_t":")" + std::to_string(5000 * i) + R"(","is_can_send_energy":"true",)" +
                    R"("is_can_get_energy":")" + (i % 2 ? "true" : "false") + R"("})";
        }
        return CGameJsonHelper::parseArray(json + "]");
    }
    // The shot, once every caption and icon of the screen's buttons is seen on its button.
    size_t shoot(const std::string& name) {
        // An expectation rather than an assertion: a misplaced caption fails the test, yet the
        // picture is still taken and shows where it sits.
        EXPECT_EQ(std::vector<std::string>{}, buttontest::partsOffTheirButtons(director->getRunningScene())) << name;
        return ScreenshotTestBase::shoot(name);
    }

    RecordingServices services;
};

TEST_F(ScreenshotTest, TheFriendListWithPlayersAndContacts) {
    CGameFriendDataManger* data = CGameFriendDataManger::getInstance();
    data->setFriendList(friends());
    // Set apart from the list, and larger than the seven rows it holds.
    data->friendNum = 30;
    CCScene* scene = createFriendScene();
    run(scene, 10);
    EXPECT_GT(shoot("friend_list.png"), 1u);
}

TEST_F(ScreenshotTest, APlayersInfoPage) {
    // This player has an empty card list and can be sent energy but not challenged, so the page is
    // drawn without cards.
    CGameFriendDataManger::getInstance()->setFriendInfo(CGameJsonHelper::parseDictionary(
        R"({"role_id":"101","user_name":"Borin","rankScore":"0","is_can_send_energy":"true","is_can_pk":"false",)"
        R"("fight_card_list":[]})"));
    // The page is a layer, so it needs a scene of its own around it before it can run.
    CCScene* scene = CCScene::create();
    CGameFriendInforLayer* page = CGameFriendInforLayer::create(CGameFriendInforLayer::kFriendMode);
    ASSERT_NE(nullptr, page);
    scene->addChild(page);
    run(scene, 10);
    EXPECT_GT(shoot("player_info.png"), 1u);
}

TEST_F(ScreenshotTest, TheRankings) {
    // The friend, fight and pvp boards share these three rows with the player at rank 2, while the
    // other two get rank 0 and an empty list. Filled and empty boards are thus both in the data.
    const std::string rows = R"([{"id":"3","name":"Ayla","exp":"2400","fight_score":"15230"},)"
                             R"({"id":"7","name":"Borin","exp":"900","fight_score":"12010"},)"
                             R"({"id":"9","name":"Cass","exp":"300","fight_score":"9800"}])";
    const std::string board = R"({"rank":"2","list":)" + rows + "}";
    CGameFriendDataManger::getInstance()->setRankData(CGameJsonHelper::parseDictionary(
        R"({"friend_rank":)" + board + R"(,"fight_rank":)" + board + R"(,"rank_rank":{"rank":"0","list":[]},)" +
        R"("pvp_rank":)" + board + R"(,"corps_rank":{"rank":"0","list":[]}})"));
    run(createRankScene(), 10);
    EXPECT_GT(shoot("rankings.png"), 1u);
}

TEST_F(ScreenshotTest, TheCorpsMemberPageOfItsLeader) {
    // The user id equals LeaderID and the first member's MemberID below, so the leader is also a
    // row of the list. Change the three together.
    CGameSceneHttpManager::getInstance()->userId = 7;
    CGamePlayerInfoManager::getInstance()->setCorpsLeader(true);
    std::string members;
    const char* names[] = {"Ayla", "Borin", "Cass"};
    // Members 7, 8 and 9 with experience 0, 600 and 1200, as in
    // {"MemberID":"8","MemberName":"Borin","HeadId":"3",...} for the second.
    for (int i = 0; i < 3; ++i)
        members += std::string(i ? "," : "") + R"({"MemberID":")" + std::to_string(7 + i) + R"(","MemberName":")" +
                   names[i] + R"(","HeadId":")" + std::to_string(i + 2) + R"(","TeamID":"301","Exp":")" +
                   std::to_string(600 * i) + R"(","rankScore":"0","LastLoginTime":")" + std::to_string(4000 * i) +
                   R"("})";
    CGameFriendDataManger::getInstance()->setCorpsInfo(CGameJsonHelper::parseDictionary(
        R"({"TeamID":"301","CorpsInfo":{"TeamID":"301","TeamName":"Iron Wolves","LeaderID":"7","Rank":"3",)"
        R"("TeamFight":"12000","Notice":"Boss run at eight.","MaxMembers":"5","OnlineMembers":"3","TeamMembers":[)" +
        members + "]}}"));
    CGameCorpsScene* scene = CGameCorpsScene::create(1);
    ASSERT_NE(nullptr, scene);
    run(scene, 20);
    EXPECT_GT(shoot("corps_members.png"), 1u);
    // The fixture's tear-down doesn't purge this manager, so the user id set above is dropped
    // here.
    CGameSceneHttpManager::purgeInstance();
}

TEST_F(ScreenshotTest, TheCorpsCreationAndSearchPage) {
    // A TeamID of "0" stands for a player without a corps. The scene is created with the same
    // argument as in the member page's test, so it is this data that leads to the other page.
    CGameFriendDataManger::getInstance()->setCorpsInfo(CGameJsonHelper::parseDictionary(
        R"({"TeamID":"0","recommend":[{"TeamID":"301","name":"Iron Wolves","maxMember":"10"}]})"));
    CGameCorpsScene* scene = CGameCorpsScene::create(1);
    ASSERT_NE(nullptr, scene);
    run(scene, 20);
    EXPECT_GT(shoot("corps_create.png"), 1u);
}

}  // namespace
