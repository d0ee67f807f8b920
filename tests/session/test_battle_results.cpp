// Battle-result reports: the request of every battle kind, the effect of its reply, a replay that
// sends nothing and an unknown kind answered at once with 1000.
#include <functional>
#include <map>

#include "support/PlayerStateFixture.h"
#include "session/CGameBattleFlow.h"
#include "battle/BattleSetup.h"
#include "gamedata/CGameJsonHelper.h"
#include "home/HomeData.h"
#include "map/model/MapDungeonRegistry.h"
#include "net/CGameSceneHttpManager.h"
#include "pvp/PVPManager.h"
#include "social/CGameFriendDataManger.h"

// Checks both halves of a battle report: the request that goes out and what its reply does to the
// player. report() puts the level, kind and cost into the player state and calls the battle flow
// with a recording screen as the target. The reply is then built by hand and given to
// onBattleResultResponse(), which updates the player and passes it on to that screen. Two tables
// feed the parameterised tests, one for requests and one for replies, while the remaining tests
// cover free items, failures and odd kinds.
USING_NS_CC;

namespace {

// Records the replies in the order they arrive. The pointers are not retained, so they must be
// read before the autorelease pool is next drained, and the cast takes it for granted that a reply
// is a dictionary.
class ResultScreen : public CCObject {
public:
    void onReply(CCObject* reply) { replies.push_back(static_cast<CCDictionary*>(reply)); }
    std::vector<CCDictionary*> replies;
};

class BattleResultTest : public apptest::PlayerStateTest {
protected:
    // Tests use findLevelProgress(1, 101) and findDungeonProgress(1) without a null check, so
    // dungeon 1 has to be registered and its progress built here. Level 102 is there as the level
    // that follows 101.
    void SetUp() override {
        PlayerStateTest::SetUp();
        start();
        MapDungeonRegistry::getInstance()->registerDungeon(MapDungeonArea::create(1, 1, 1, {101, 102}));
        player->buildDungeonProgress(1);
        screen = new ResultScreen();
    }
    // Cases leave a match mode, a friend, a card group or battle parameters in shared objects, and
    // any of these would change the request of a later case.
    void TearDown() override {
        screen->release();
        HomeData::destroyInstance();
        CGameFriendDataManger::purgeInstance();
        PVPManager::destroyInstance();
        BattleSetup::purge();
        MapDungeonRegistry::purge();
        PlayerStateTest::TearDown();
    }
    // Numbers travel as text. GachaNum comes back in requests as ItemNum "2" and battle_score as
    // score "66".
    static CCDictionary* result(int rank) {
        CCDictionary* r = CCDictionary::create();
        r->setObject(CCString::createWithFormat("%d", rank), "BattleRank");
        r->setObject(CCString::create("2"), "GachaNum");
        r->setObject(CCString::create("66"), "battle_score");
        return r;
    }
    // The flow is not told the kind or level; it takes them from the player, so they are set
    // before the call. The 6 is the energy cost, which takes 20 to 14 where a kind charges it.
    // When r is given, rank is ignored and r must hold its own BattleRank.
    void report(int kind, int rank, CCDictionary* r = nullptr) {
        player->setBattleLevel(1, 101, 0);
        player->setBattleKind(kind, 6);
        player->setInBattle(true);
        CGameBattleFlow::getInstance()->reportBattleResult(r ? r : result(rank), screen, callfuncO_selector(ResultScreen::onReply));
    }
    // Reads the last request sent. valueForKey() gives an empty text for a missing key, so a
    // parameter that was never sent fails the comparison and does not crash.
    static std::string param(const char* key) {
        return CGameSceneHttpManager::getInstance()->getLastParams()->valueForKey(key)->getCString();
    }
    // With null data the reply has no "data" member at all, which is different from an empty one.
    static CCDictionary* success(CCDictionary* data) {
        CCDictionary* reply = CCDictionary::create();
        reply->setObject(CCString::create("true"), "optcode");
        if (data) reply->setObject(data, "data");
        return reply;
    }
    ResultScreen* screen = nullptr;
};

// Rank 2 is a win: energy goes from 20 to 14, the reply's 30 coins arrive, and rank 2 and score 66
// are recorded for level 101.
TEST_F(BattleResultTest, WonLevelIsSentAndItsReplyChargesAndRecords) {
    player->setEnergy(20);
    report(1, 2);
    // The flag falls when the report is made and does not wait for the reply.
    EXPECT_FALSE(player->isInBattle());
    CGameSceneHttpManager* http = CGameSceneHttpManager::getInstance();
    EXPECT_EQ("true", std::string(http->getLastParams()->valueForKey("is_win")->getCString()));
    CCDictionary* reply = CCDictionary::create();
    reply->setObject(CCString::create("true"), "optcode");
    CCDictionary* data = CCDictionary::create();
    data->setObject(CCString::create("30"), "coins");
    reply->setObject(data, "data");
    CGameBattleFlow::getInstance()->onBattleResultResponse(reply);
    EXPECT_EQ(14, player->getEnergy());
    EXPECT_EQ(30, player->getCoins());
    EXPECT_EQ(2, player->findLevelProgress(1, 101)->rank);
    EXPECT_EQ(66, player->findLevelProgress(1, 101)->score);
    ASSERT_EQ(1u, screen->replies.size());
    EXPECT_EQ(reply, screen->replies[0]);
}

// Rank 8 is a loss, so the 6 energy is not taken, though the level's rank still reads 8
// afterwards. The reply has no "data" member, which must be accepted.
TEST_F(BattleResultTest, LostLevelChargesNothing) {
    player->setEnergy(20);
    report(8, 8);
    EXPECT_EQ(
        "false",
        std::string(
            CGameSceneHttpManager::getInstance()->getLastParams()->valueForKey("is_win")->getCString()));
    CCDictionary* reply = CCDictionary::create();
    reply->setObject(CCString::create("true"), "optcode");
    CGameBattleFlow::getInstance()->onBattleResultResponse(reply);
    EXPECT_EQ(20, player->getEnergy());
    EXPECT_EQ(8, player->findLevelProgress(1, 101)->rank);
}

// The two kinds differ in what the screen hears: a replay, kind 12, gives it nothing, while kind 4
// gets a failure reply made on the spot without a server.
TEST_F(BattleResultTest, ReplaySendsNothingAndUnknownKindsAnswerAtOnce) {
    report(12, 1);
    EXPECT_TRUE(screen->replies.empty());
    report(4, 1);
    ASSERT_EQ(1u, screen->replies.size());
    EXPECT_STREQ("false", screen->replies[0]->valueForKey("optcode")->getCString());
    EXPECT_STREQ("1000", screen->replies[0]->valueForKey("errcode")->getCString());
    EXPECT_STREQ("unknown error", screen->replies[0]->valueForKey("errormsg")->getCString());
    // Without a target only the in-battle flag clears.
    player->setInBattle(true);
    // The result, target and selector are all null here, so the call must not touch any of them.
    CGameBattleFlow::getInstance()->reportBattleResult(nullptr, nullptr, nullptr);
    EXPECT_FALSE(player->isInBattle());
}

// Builds the lists as the battle hands them over, each number a text of its own.
CCArray* numbers(std::initializer_list<int> values) {
    CCArray* list = CCArray::create();
    for (int v : values) list->addObject(CCString::createWithFormat("%d", v));
    return list;
}

// Each kind's request: its optcode and the parameters that come from the battle.
struct RequestCase {
    const char* name;
    int kind;
    int rank;
    // Runs before report() and may be null. It can change the player or add members to the result,
    // but a level or kind set here would be overwritten by report().
    std::function<void(CGamePlayerInfoManager*, CCDictionary*)> prepare;
    int optcode;
    // Just the listed parameters are compared, so an extra one in the request does not fail the
    // case.
    std::map<std::string, std::string> params;
};

// GoogleTest finds this by argument type, which is why it sits in the struct's namespace. Without
// it a failure would print the raw bytes of the case.
void PrintTo(const RequestCase& c, std::ostream* os) {
    *os << c.name;
}

class BattleResultRequestTest : public BattleResultTest, public ::testing::WithParamInterface<RequestCase> {};

TEST_P(BattleResultRequestTest, SendsTheKindsRequest) {
    const RequestCase& c = GetParam();
    // This is the cleared level from which the second group counts as open. It is set for all
    // cases, and the case that raises the player's cleared level to 200 reaches it.
    CGameJsonHelper::getInstance()->setStaticValue(CCString::create("200"), "second_group_index_2");
    CCDictionary* r = result(c.rank);
    if (c.prepare) c.prepare(player, r);
    report(c.kind, c.rank, r);
    EXPECT_EQ(c.optcode, CGameSceneHttpManager::getInstance()->getLastOptcode());
    for (const auto& [key, value] : c.params) EXPECT_EQ(value, param(key.c_str())) << key;
    // The request has gone out but nothing has answered it, so the screen must not have heard
    // anything.
    EXPECT_TRUE(screen->replies.empty());
}

// The third card has id 0 and large figures so that counting it would show: the average level
// would be (10 + 20 + 90) / 5 = 24 and not 6, and the average skill level 20 / 5 = 4 and not 2.
void teamOfThree(CGamePlayerInfoManager*, CCDictionary*) {
    CCArray* cards = CCArray::create();
    const int rows[][3] = {{11, 10, 5}, {12, 20, 6}, {0, 90, 9}};  // card id, level, skill level
    for (const auto& row : rows) {
        auto* card = new HomeCard(row[0], 1001, row[1], row[2], 0, 1);
        cards->addObject(card);
        card->release();
    }
    auto* group = new Group(cards);
    HomeData::getInstance()->getGroups()->addObject(group);
    group->release();
}

const RequestCase kRequestCases[] = {
    {"WildMonsters",
     2,
     3,
     [](CGamePlayerInfoManager* p, CCDictionary* r) {
         teamOfThree(p, r);
         // Three entries give a kill_count of 3; the next case has no such list and expects 0.
         r->setObject(numbers({1, 2, 3}), "RemoteDeadList");
         r->setObject(CCString::create("4"), "blue_kill");
         r->setObject(CCString::create("5"), "puple_kill");
         r->setObject(CCString::create("6"), "orange_kill");
     },
     12002,
     {{"is_win", "true"},
      {"dungeon_id", "1"},
      {"guanka_id", "101"},
      {"Rank", "3"},
      {"ItemNum", "2"},
      // (10 + 20) / 5 and (5 + 6) / 5: the card without an id is no team member
      {"average_level", "6"},
      {"average_skill_level", "2"},
      {"kill_count", "3"},
      {"blue_kill", "4"},
      {"puple_kill", "5"},
      {"orange_kill", "6"}}},
    {"WildMonstersWithSecondGroupOpen",
     2,
     8,
     [](CGamePlayerInfoManager* p, CCDictionary* r) {
         teamOfThree(p, r);
         // Reaching level 200 opens the second group, and the averages are then taken over ten
         // places and not five: 30 / 10 = 3, and 11 / 10 is cut to 1.
         p->setMaxClearedLevelId(200);
     },
     12002,
     {{"is_win", "false"}, {"average_level", "3"}, {"average_skill_level", "1"}, {"kill_count", "0"}}},
    {"RealtimePvp",
     3,
     2,
     [](CGamePlayerInfoManager*, CCDictionary*) { PVPManager::createInstance()->mode = 1; },
     12302,
     {{"is_win", "true"}, {"dungeon_id", "1"}, {"Rank", "2"}}},
    {"RealtimePvpLostConnection",
     3,
     2,
     [](CGamePlayerInfoManager*, CCDictionary*) {
         PVPManager* match = PVPManager::createInstance();
         // Mode 1 with kind 3 goes out as 12302; the ranked case below uses mode 2 with kind 11
         // and goes out as 12304.
         match->mode = 1;
         // Rank 2 alone would be a win, as in the case before. The lost connection overrides it.
         match->lostConnection = true;
     },
     12302,
     {{"is_win", "false"}}},
    {"RankedPvp",
     11,
     4,
     [](CGamePlayerInfoManager*, CCDictionary*) { PVPManager::createInstance()->mode = 2; },
     12304,
     {{"is_win", "true"}, {"Rank", "4"}}},
    {"WorldBoss",
     5,
     1,
     [](CGamePlayerInfoManager* p, CCDictionary* r) {
         p->setBattleBossId(7);
         // The damage is sent as hitHP, next to the boss id held by the player.
         r->setObject(CCString::create("4321"), "BossDamage");
     },
     12006,
     {{"dungeon_id", "1"}, {"bossId", "7"}, {"hitHP", "4321"}, {"is_win", "true"}}},
    {"FriendDuel",
     6,
     8,
     [](CGamePlayerInfoManager*, CCDictionary*) {
         CCDictionary* info = CCDictionary::create();
         // The opponent's id is not in the battle result; it comes from the friend info stored
         // here and goes out as mubiao_id.
         info->setObject(CCString::create("555"), "role_id");
         CGameFriendDataManger::getInstance()->setFriendInfo(info);
     },
     30012,
     {{"mubiao_id", "555"}, {"ItemNum", "2"}, {"is_win", "false"}}},
    {"CorpsSingle",
     9,
     2,
     nullptr,
     12604,
     {{"is_win", "true"},
      {"dungeon_id", "1"},
      {"level_id", "101"},
      {"Rank", "2"},
      {"ItemNum", "2"},
      {"score", "66"}}},
    {"CorpsTeamAgainstCommander",
     10,
     2,
     [](CGamePlayerInfoManager* p, CCDictionary* r) {
         // 1200 is still handled as a commander, while 1201 in the next case is handled as a boss.
         // The two cases hold the limit between them.
         p->setBattleBossId(1200);
         // HitTotal is the sum of the monsters' hurts, 10 + 20 + 30 = 60. The commander's 9 is
         // reported separately and not added.
         r->setObject(numbers({10, 20, 30}), "remoteHeroHurts");
         // There are two base values for three hurts. Each list is filled up to ten places with
         // zeros by itself, so the third monster shows 30 in one and 0 in the other.
         r->setObject(numbers({100, 200}), "remoteHeroBaseHPs");
         r->setObject(CCString::create("9"), "remoteCommanderHurt");
         r->setObject(CCString::create("900"), "remoteCommanderBaseHP");
         // This value must be ignored against a commander: 77 turns up nowhere in the expected
         // parameters.
         r->setObject(CCString::create("77"), "BossDamage");
     },
     12603,
     {{"HitTotal", "60"},
      {"battle_result",
       "{\"CommanderHP\":9,\"Monster\":[{\"MHP\":10},{\"MHP\":20},{\"MHP\":30},{\"MHP\":0},{\"MHP\":0},"
       "{\"MHP\":0},{\"MHP\":0},{\"MHP\":0},{\"MHP\":0},{\"MHP\":0}]}"},
      {"total",
       "{\"CommanderHP\":900,\"Monster\":[{\"MHP\":100},{\"MHP\":200},{\"MHP\":0},{\"MHP\":0},{\"MHP\":0},"
       "{\"MHP\":0},{\"MHP\":0},{\"MHP\":0},{\"MHP\":0},{\"MHP\":0}]}"}}},
    {"CorpsTeamAgainstBoss",
     10,
     2,
     [](CGamePlayerInfoManager* p, CCDictionary* r) {
         // For a boss, BossDamage takes the place of the commander's hurt and joins the sum: 77 +
         // 10 = 87.
         p->setBattleBossId(1201);
         // The boss's full HP comes from the battle parameters and not from the result, so "total"
         // starts with 5000. No base values are given, which leaves ten zeros after it.
         battleParams().reset_boss_max_hp = 5000;
         r->setObject(numbers({10}), "remoteHeroHurts");
         r->setObject(CCString::create("77"), "BossDamage");
     },
     12603,
     {{"HitTotal", "87"},
      {"battle_result",
       "{\"CommanderHP\":77,\"Monster\":[{\"MHP\":10},{\"MHP\":0},{\"MHP\":0},{\"MHP\":0},{\"MHP\":0},"
       "{\"MHP\":0},{\"MHP\":0},{\"MHP\":0},{\"MHP\":0},{\"MHP\":0}]}"},
      {"total",
       "{\"CommanderHP\":5000,\"Monster\":[{\"MHP\":0},{\"MHP\":0},{\"MHP\":0},{\"MHP\":0},{\"MHP\":0},"
       "{\"MHP\":0},{\"MHP\":0},{\"MHP\":0},{\"MHP\":0},{\"MHP\":0}]}"}}},
};

// The case name becomes part of the test name, so it must be unique and hold letters, digits or
// underscores, with no spaces.
INSTANTIATE_TEST_SUITE_P(Kinds, BattleResultRequestTest, ::testing::ValuesIn(kRequestCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Each kind's reply: what a success changes in the player state.
struct ReplyCase {
    const char* name;
    int kind;
    int rank;
    // Runs after the reply is applied and holds what is special to the case; cash and corps coins
    // are checked for all cases in the test body.
    std::function<void(CGamePlayerInfoManager*)> check;
};

void PrintTo(const ReplyCase& c, std::ostream* os) {
    *os << c.name;
}

class BattleResultReplyTest : public BattleResultTest, public ::testing::WithParamInterface<ReplyCase> {};

TEST_P(BattleResultReplyTest, AppliesTheKindsReply) {
    const ReplyCase& c = GetParam();
    // The starting values are picked apart from the results, so that a change and its absence both
    // show: energy 20 becomes 14 when charged, and 3 tickets become 2.
    player->setEnergy(20);
    player->setCorpsLevelId(101);
    player->setCorpsTickets(3);
    player->setRankScore(40);
    // A lower rank is better here. A won wild battle of rank 3 replaces the 5, while a boss battle
    // of rank 4 leaves the 2 below as it is.
    player->findDungeonProgress(1)->wildValue = 5;
    player->findDungeonProgress(1)->bossValue = 2;
    report(c.kind, c.rank);
    CCDictionary* data = CCDictionary::create();
    data->setObject(CCString::create("7"), "cash");
    data->setObject(CCString::create("3"), "team_coins");
    // The score is in the reply of all cases, yet kind 11 takes over 650 while kind 3 keeps 40.
    data->setObject(CCString::create("650"), "myScore");
    CGameBattleFlow::getInstance()->onBattleResultResponse(success(data));
    EXPECT_EQ(7, player->getCash());
    EXPECT_EQ(3, player->getCorpsCoins());
    c.check(player);
    EXPECT_EQ(1u, screen->replies.size());
}

const ReplyCase kReplyCases[] = {
    {"WonWildKeepsTheBetterRank", 2, 3,
     [](CGamePlayerInfoManager* p) {
         EXPECT_EQ(14, p->getEnergy());
         EXPECT_EQ(3, p->findDungeonProgress(1)->wildValue);
     }},
    {"LostWildChargesNothing", 2, 8,
     [](CGamePlayerInfoManager* p) {
         EXPECT_EQ(20, p->getEnergy());
         EXPECT_EQ(5, p->findDungeonProgress(1)->wildValue);
     }},
    {"BossKeepsItsBestRank", 5, 4,
     [](CGamePlayerInfoManager* p) {
         // A boss battle costs no energy even when won.
         EXPECT_EQ(20, p->getEnergy());
         EXPECT_EQ(2, p->findDungeonProgress(1)->bossValue);
     }},
    {"CorpsSingleOpensTheNextLevel", 9, 2,
     [](CGamePlayerInfoManager* p) {
         // A single corps battle is paid for with energy: 20 - 6 = 14, and the tickets stay at 3.
         // The win moves the corps level on to 102, the next level of dungeon 1.
         EXPECT_EQ(14, p->getEnergy());
         EXPECT_EQ(102, p->getCorpsLevelId());
         EXPECT_EQ(3, p->getCorpsTickets());
     }},
    {"CorpsTeamSpendsATicket", 10, 2,
     [](CGamePlayerInfoManager* p) {
         // The team battle is paid for the other way round, with one ticket and no energy.
         EXPECT_EQ(20, p->getEnergy());
         EXPECT_EQ(102, p->getCorpsLevelId());
         EXPECT_EQ(2, p->getCorpsTickets());
     }},
    {"LostCorpsTeamStillSpendsATicket", 10, 8,
     [](CGamePlayerInfoManager* p) {
         // The ticket goes whether the battle is won or lost, but a loss leaves the corps level at
         // 101.
         EXPECT_EQ(101, p->getCorpsLevelId());
         EXPECT_EQ(2, p->getCorpsTickets());
     }},
    {"RankedPvpTakesTheScore", 11, 2, [](CGamePlayerInfoManager* p) { EXPECT_EQ(650, p->getRankScore()); }},
    {"OtherKindsKeepTheScore", 3, 2, [](CGamePlayerInfoManager* p) { EXPECT_EQ(40, p->getRankScore()); }},
};

INSTANTIATE_TEST_SUITE_P(Kinds, BattleResultReplyTest, ::testing::ValuesIn(kReplyCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BattleResultTest, FreeItemsJoinTheCollectionMarkedNew) {
    // A report has to come first, since the reply is handled for the battle that was reported
    // last.
    report(1, 2);
    CCDictionary* freeItems = CCDictionary::create();
    auto entry = [](std::initializer_list<std::pair<const char*, const char*>> members) {
        CCDictionary* d = CCDictionary::create();
        for (const auto& [k, v] : members) d->setObject(CCString::create(v), k);
        return d;
    };
    CCArray* commanders = CCArray::create();
    commanders->addObject(entry({{"id", "31"}, {"commanderId", "4"}}));
    CCArray* cards = CCArray::create();
    // The entry has no skill level, which is expected to become 1 further below.
    cards->addObject(entry({{"id", "32"}, {"cardid", "1002"}, {"level", "9"}}));
    CCArray* items = CCArray::create();
    items->addObject(entry({{"typeid", "4"}, {"id", "33"}, {"itemid", "501"}}));
    items->addObject(entry({{"typeid", "11"}, {"id", "0"}, {"itemid", "0"}}));  // a currency item adds 1
    // A member that is not a dictionary must be passed over without spoiling the entries around
    // it.
    items->addObject(CCString::create("not an entry"));
    freeItems->setObject(commanders, "commander");
    freeItems->setObject(cards, "cards");
    freeItems->setObject(items, "items");
    CCDictionary* data = CCDictionary::create();
    data->setObject(freeItems, "FreeItems");
    CGameBattleFlow::getInstance()->onBattleResultResponse(success(data));

    HomeData* home = HomeData::getInstance();
    ASSERT_EQ(1u, home->getCommanders()->count());
    auto* commander = static_cast<HomeCommander*>(home->getCommanders()->objectAtIndex(0));
    EXPECT_EQ(31, commander->getCardId());
    EXPECT_EQ(4, commander->getCommanderId());
    EXPECT_TRUE(commander->isNew());
    // Cards are gathered under list 15 although their entry has no typeid, while the item of
    // typeid 4 goes to list 4.
    ASSERT_EQ(1u, home->getItemList(15)->count());
    auto* card = static_cast<HomeCard*>(home->getItemList(15)->objectAtIndex(0));
    EXPECT_EQ(1002, card->getHeroId());
    EXPECT_EQ(9, card->getLevel());
    EXPECT_EQ(1, card->getSkillLevel());
    EXPECT_TRUE(card->isNew());
    ASSERT_EQ(1u, home->getItemList(4)->count());
    EXPECT_EQ(501, static_cast<HomeCardDelegate*>(home->getItemList(4)->objectAtIndex(0))->getStaticId());
    // The reply has no "coins" member, so this one coin comes from the typeid 11 entry.
    EXPECT_EQ(1, player->getCoins());
}

// The same report would cost 6 energy and open level 102 if the reply were a success. A failure
// leaves the energy at 20.
TEST_F(BattleResultTest, FailedReplyChangesNothingAndReachesTheScreen) {
    player->setEnergy(20);
    report(9, 2);
    CCDictionary* reply = CCDictionary::create();
    reply->setObject(CCString::create("false"), "optcode");
    reply->setObject(CCString::create("99998"), "errcode");
    CGameBattleFlow::getInstance()->onBattleResultResponse(reply);
    EXPECT_EQ(20, player->getEnergy());
    ASSERT_EQ(1u, screen->replies.size());
    // The screen gets the very same reply object and not a copy, so it can read the errcode
    // itself.
    EXPECT_EQ(reply, screen->replies[0]);
    // The target is used once: a second reply goes nowhere.
    CGameBattleFlow::getInstance()->onBattleResultResponse(reply);
    EXPECT_EQ(1u, screen->replies.size());
}

}  // namespace
