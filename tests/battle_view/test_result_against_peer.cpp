// A dungeon battle from the game server's answer to its end and its report: the fight request
// goes to the local game server, its reply starts the level, the battle plays on auto battle in
// its scene without a display, the result screen opens and the server receives the result
// request with the battle's record.
#include "PeerBattleFixture.h"
#include "session/CGameBattleFlow.h"

using namespace cocos2d;

namespace {

// The map screen's part: the level's fight request, and on its answer the battle start.
class LevelScreen : public CCObject {
public:
    void onFightReply(CCObject* replyObject) {
        auto* reply = dynamic_cast<CCDictionary*>(replyObject);
        answered = true;
        if (!reply || std::string(reply->valueForKey("optcode")->getCString()) != "true") return;
        auto* data = dynamic_cast<CCDictionary*>(reply->objectForKey("data"));
        float dropRate = data ? data->valueForKey("drop_rate")->floatValue() : 0;
        CGameBattleFlow::getInstance()->startDungeonBattle(1, 101, dropRate);
    }
    bool answered = false;
};

// Level 101: commander 2 with four monsters, forty seconds long.
const char* kLevels =
    "CREATE TABLE LevelLibrary(LevelID INTEGER, CommanderID INTEGER,"
    " M1ID INTEGER, M1Lv INTEGER, M1SLv INTEGER, M2ID INTEGER, M2Lv INTEGER, M2SLv INTEGER,"
    " M3ID INTEGER, M3Lv INTEGER, M3SLv INTEGER, M4ID INTEGER, M4Lv INTEGER, M4SLv INTEGER,"
    " M5ID INTEGER, M5Lv INTEGER, M5SLv INTEGER, M6ID INTEGER, M6Lv INTEGER, M6SLv INTEGER,"
    " M7ID INTEGER, M7Lv INTEGER, M7SLv INTEGER, M8ID INTEGER, M8Lv INTEGER, M8SLv INTEGER,"
    " M9ID INTEGER, M9Lv INTEGER, M9SLv INTEGER, M10ID INTEGER, M10Lv INTEGER, M10SLv INTEGER,"
    " energy INTEGER, power INTEGER, drop_rate INTEGER, battle_time INTEGER);"
    "INSERT INTO LevelLibrary VALUES (101,2, 101,1,1, 102,1,1, 103,1,1, 104,1,1, 0,0,0, 0,0,0, 0,0,0,"
    " 0,0,0, 0,0,0, 0,0,0, 5,100,30,40);"
    "CREATE TABLE DynamicDifficulty(level_id INTEGER PRIMARY KEY, max REAL, min REAL);";

class ResultAgainstPeerTest : public peerbattle::PeerBattleTest {
protected:
    const char* extraSql() const override { return kLevels; }
    void SetUp() override {
        PeerBattleTest::SetUp();
        MapDungeonRegistry::getInstance()->registerDungeon(MapDungeonArea::create(1, 1, 1, {101}));
        player->buildDungeonProgress(1);
        screen = new LevelScreen();
    }
    void TearDown() override {
        screen->release();
        PeerBattleTest::TearDown();
    }

    LevelScreen* screen = nullptr;
};

TEST_F(ResultAgainstPeerTest, ADungeonBattleFromTheServersAnswerReportsItsResultWithItsRecord) {
    peer.override(
        R"({"module":"dungeon","action":"pk","reply":{"optcode":"true","data":{"drop_rate":"0.3"}}})");
    peer.override(R"({"module":"dungeon","action":"pkAfter",)"
                  R"("reply":{"optcode":"true","data":{"coins":"25","user_exp":"0"}}})");
    CGameSceneHttpManager::getInstance()->requestDungeonPk(1, 101, screen,
                                                           callfuncO_selector(LevelScreen::onFightReply));
    ASSERT_TRUE(runUntil([&] { return screen->answered; }, 10));
    EXPECT_EQ(1, player->getBattleKind());
    EXPECT_TRUE(player->isInBattle());
    ASSERT_TRUE(BattleSetup::shared().description);

    // The battle scene's own flow: the loading screen, the preparation, the fight with the own
    // side on auto battle, the after-battle story and the result screen.
    BattleResultLayer* result = playToResult();
    ASSERT_TRUE(result) << steps;
    DataManager* dm = DataManager::getInstance();
    ASSERT_TRUE(dm && dm->isHandedOver());
    EXPECT_GT(dm->getFrame(), 0);
    EXPECT_TRUE(dm->hasView());  // the scene's own battle, drawn nowhere
    EXPECT_FALSE(player->isInBattle());
    Json::Value report = requestFor("dungeon", "pkAfter");
    ASSERT_FALSE(report.isNull());
    EXPECT_EQ("1", nettest::GameServerPeer::param(report, "dungeon_id"));
    EXPECT_EQ("101", nettest::GameServerPeer::param(report, "guanka_id"));
    EXPECT_EQ(std::to_string(result->battleRank), nettest::GameServerPeer::param(report, "Rank"));
    EXPECT_EQ(result->battleRank == 8 ? "false" : "true", nettest::GameServerPeer::param(report, "is_win"));
    std::string record = nettest::GameServerPeer::param(report, "battleRecord");
    EXPECT_NE(std::string::npos, record.find("lh0i:")) << record;
    EXPECT_NE(std::string::npos, record.find("rci:2,")) << record;
    EXPECT_NE(std::string::npos, record.find("li:101,")) << record;
    EXPECT_NE(std::string::npos, record.find("boc:" + std::to_string(dm->getReplayLog().size()) + ","))
        << record;
    // The reply's coins reached the player state, and the timeline goes on to the reveal.
    EXPECT_EQ(25, player->getCoins());
    ASSERT_TRUE(runUntil([&] { return result->resultsStarted; }, 10));
}

}  // namespace
