// A dungeon battle from the game server's answer to its end and its report: the fight request
// goes to the local game server, its reply starts the level, the battle plays on auto battle in
// its scene without a display, the result screen opens and the server receives the result
// request with the battle's record.
#include <chrono>
#include <thread>

#include "app/BattlePreloadLayer.h"
#include "app/CGamePlayerInfoManager.h"
#include "app/CGameSceneManager.h"
#include "app/SceneTestSupport.h"
#include "battle/AutoBattleController.h"
#include "battle/BattleTestSupport.h"
#include "battle/view/BattleScene.h"
#include "battle/view/result/BattleResultLayer.h"
#include "home/HomeCard.h"
#include "home/HomeData.h"
#include "map/MapDungeonRegistry.h"
#include "net/GameServerPeer.h"
#include "net/NetTestSupport.h"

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
        CGamePlayerInfoManager::getInstance()->startDungeonBattle(1, 101, dropRate);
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

class ResultAgainstPeerTest : public apptest::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        ASSERT_TRUE(peer.running()) << "node could not start the game server";
        BattleSetup::purge();
        std::string error;
        ASSERT_TRUE(data.execFile(std::string(QOR_TEST_FIXTURES) + "/battle/static.sql", &error)) << error;
        data.exec(kLevels);
        BattleStaticData::install(&data);
        httpSetup.setUp();
        CGameHttpSettings::shared().setEndpoints(0, peer.url("/api_open.php"), peer.url("/social.php"));
        start();
        MapDungeonRegistry::getInstance()->registerDungeon(MapDungeonArea::create(1, 1, 1, {101}));
        player = CGamePlayerInfoManager::getInstance();
        player->buildDungeonProgress(1);
        player->setEnergy(30);
        player->setHeadId(1);  // the own commander
        player->setNickname(CCString::create("Ann"));
        CCArray* cards = CCArray::create();
        for (int i = 0; i < 5; ++i) {
            auto* card = new HomeCard(501 + i, 101 + i % 4, 1, 1, 0, 1);
            cards->addObject(card);
            card->release();
        }
        auto* group = new Group(cards);
        HomeData::getInstance()->getGroups()->addObject(group);
        group->release();
        screen = new LevelScreen();
    }
    void TearDown() override {
        screen->release();
        BattleScene::purgeInstance();
        DataManager::destroyInstance();
        HomeData::destroyInstance();
        MapDungeonRegistry::purge();
        CGamePlayerInfoManager::purge();
        httpSetup.tearDown();
        BattleStaticData::install(nullptr);
        BattleSetup::purge();
        SceneTest::TearDown();
        CCFileUtils::purgeFileUtils();
    }
    // Frames with a little wall time for the HTTP worker, until the condition or the limit.
    template <class Condition>
    bool runUntil(Condition done, double limitSeconds) {
        auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(limitSeconds);
        while (!done() && std::chrono::steady_clock::now() < until) {
            frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }
    Json::Value requestFor(const char* module, const char* action) {
        for (const Json::Value& r : peer.requests()) {
            if (r["module"].asString() == module && r["action"].asString() == action) return r;
        }
        return Json::Value();
    }

    nettest::GameServerPeer peer{"abcdefghijkl123"};
    nettest::HttpSetup httpSetup;
    StaticDataFixture data;
    CGamePlayerInfoManager* player = nullptr;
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
    BattleScene* scene = BattleScene::getInstance();
    ASSERT_TRUE(
        runUntil([&] { return dynamic_cast<BattlePreloadLayer*>(scene->getPreloadLayer()) != nullptr; }, 5));
    ASSERT_TRUE(runUntil([&] { return !CGameSceneManager::getInstance()->isTransitionRunning(); }, 5));
    dynamic_cast<BattlePreloadLayer*>(scene->getPreloadLayer())->dismiss();
    ASSERT_TRUE(runUntil([&] { return scene->getPhase() == BattleScene::kPreparation; }, 10));
    ASSERT_TRUE(scene->endPreparation());
    ASSERT_TRUE(runUntil([&] { return scene->getPhase() == BattleScene::kFighting; }, 15));
    AutoBattleController::List* autos = AutoBattleController::getList();
    if (!AutoBattleController::isEnabled(autos, 0)) AutoBattleController::toggle(autos, 0);
    ASSERT_TRUE(AutoBattleController::isEnabled(AutoBattleController::getList(), 0));
    ASSERT_TRUE(runUntil([&] { return scene->getPhase() == BattleScene::kResult; }, 60));
    DataManager* dm = DataManager::getInstance();
    ASSERT_TRUE(dm && dm->isHandedOver());
    EXPECT_GT(dm->getFrame(), 0);
    EXPECT_TRUE(dm->hasView());  // the scene's own battle, drawn nowhere
    auto* result = dynamic_cast<BattleResultLayer*>(scene->getResultLayer());
    ASSERT_TRUE(result);
    ASSERT_TRUE(runUntil([&] { return result->replyDone; }, 10));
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
