// Battle-result reports: the request of a normal level, the effect of its reply, a replay that
// sends nothing and an unknown kind answered at once with 1000.
#include "PlayerStateFixture.h"
#include "map/MapDungeonRegistry.h"
#include "net/CGameSceneHttpManager.h"

USING_NS_CC;

namespace {

// Stands in for the screen that waits for the result. It keeps the reply pointers without
// retaining them, so they must be read before the autorelease pool is emptied; the tests step no
// frame between a reply and its checks.
class ResultScreen : public CCObject {
public:
    void onReply(CCObject* reply) { replies.push_back(static_cast<CCDictionary*>(reply)); }
    std::vector<CCDictionary*> replies;
};

class BattleResultTest : public apptest::PlayerStateTest {
protected:
    // The area is registered before the progress is built for it, and the tests then read level
    // 101 of dungeon 1 without a null check.
    void SetUp() override {
        PlayerStateTest::SetUp();
        start();
        MapDungeonRegistry::getInstance()->registerDungeon(MapDungeonArea::create(1, 1, 1, {101, 102}));
        player->buildDungeonProgress(1);
        // The fixture owns this one reference and gives it up in TearDown().
        screen = new ResultScreen();
    }
    void TearDown() override {
        screen->release();
        MapDungeonRegistry::purge();
        PlayerStateTest::TearDown();
    }
    // The values are strings, as in the server's records; only the rank varies between tests.
    static CCDictionary* result(int rank) {
        CCDictionary* r = CCDictionary::create();
        r->setObject(CCString::createWithFormat("%d", rank), "BattleRank");
        r->setObject(CCString::create("2"), "GachaNum");
        r->setObject(CCString::create("66"), "battle_score");
        return r;
    }
    // Level, kind and the in-battle flag have to be set before the report, which works from them.
    // The 6 is the energy a won level costs.
    void report(int kind, int rank) {
        player->setBattleLevel(1, 101, 0);
        player->setBattleKind(kind, 6);
        player->setInBattle(true);
        player->reportBattleResult(result(rank), screen, callfuncO_selector(ResultScreen::onReply));
    }
    ResultScreen* screen = nullptr;
};

TEST_F(BattleResultTest, WonLevelIsSentAndItsReplyChargesAndRecords) {
    player->setEnergy(20);
    report(1, 2);
    EXPECT_FALSE(player->isInBattle());
    CGameSceneHttpManager* http = CGameSceneHttpManager::getInstance();
    EXPECT_EQ("true", std::string(http->getLastParams()->valueForKey("is_win")->getCString()));
    CCDictionary* reply = CCDictionary::create();
    reply->setObject(CCString::create("true"), "optcode");
    CCDictionary* data = CCDictionary::create();
    data->setObject(CCString::create("30"), "coins");
    reply->setObject(data, "data");
    // The reply is handed in directly, so no server is needed.
    player->onBattleResultResponse(reply);
    // 20 energy less the cost of 6.
    EXPECT_EQ(14, player->getEnergy());
    EXPECT_EQ(30, player->getCoins());
    EXPECT_EQ(2, player->findLevelProgress(1, 101)->rank);
    EXPECT_EQ(66, player->findLevelProgress(1, 101)->score);
    ASSERT_EQ(1u, screen->replies.size());
    // The screen gets the same dictionary that came in, not a copy.
    EXPECT_EQ(reply, screen->replies[0]);
}

TEST_F(BattleResultTest, LostLevelChargesNothing) {
    player->setEnergy(20);
    report(8, 8);
    EXPECT_EQ(
        "false",
        std::string(
            CGameSceneHttpManager::getInstance()->getLastParams()->valueForKey("is_win")->getCString()));
    CCDictionary* reply = CCDictionary::create();
    reply->setObject(CCString::create("true"), "optcode");
    player->onBattleResultResponse(reply);
    EXPECT_EQ(20, player->getEnergy());
    // A lost level still records its rank, although the energy stays at 20.
    EXPECT_EQ(8, player->findLevelProgress(1, 101)->rank);
}

TEST_F(BattleResultTest, ReplaySendsNothingAndUnknownKindsAnswerAtOnce) {
    // Kind 12 leaves the screen without any answer, while kind 4 below is answered inside the
    // call, with no reply fed in.
    report(12, 1);
    EXPECT_TRUE(screen->replies.empty());
    report(4, 1);
    ASSERT_EQ(1u, screen->replies.size());
    EXPECT_STREQ("false", screen->replies[0]->valueForKey("optcode")->getCString());
    EXPECT_STREQ("1000", screen->replies[0]->valueForKey("errcode")->getCString());
    EXPECT_STREQ("unknown error", screen->replies[0]->valueForKey("errormsg")->getCString());
    // Without a target only the in-battle flag clears.
    player->setInBattle(true);
    player->reportBattleResult(nullptr, nullptr, nullptr);
    EXPECT_FALSE(player->isInBattle());
}

}  // namespace
