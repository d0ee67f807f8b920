// The chain after the login reply: the map progress merged into the dungeon records, the cards,
// groups and card components in turn, the outcome told once; and the daily refresh.
#include "support/LoginFixture.h"
#include "gamedata/MessageObj.h"
#include "home/HomeData.h"
#include "player/CGameNotification.h"
#include "player/NotifyManager.h"
#include "support/TestClock.h"

USING_NS_CC;

namespace {

// Every test here starts with the login reply already handled and the map reply awaited. No server
// takes part: the tests call the response handlers directly with parsed text, and read the last
// request sent to see which step came next.
class LoginChainTest : public apptest::LoginTest {
protected:
    void SetUp() override {
        LoginTest::SetUp();
        // The request comes before its reply because it registers the receiver that the chain's
        // outcome or failure is told to.
        login->requestLogin(receiver, callfuncO_selector(apptest::ReplyReceiver::onReply));
        login->onLoginResponse(
            parse(R"({"optcode":"true","errcode":"0","data":{"userId":"7","nickname":"Ayla"}})"));
    }
    // Looks in dungeon 1 only. The result points into the player's own records, so it shows what a
    // handler has just changed.
    LevelProgress* level(int id) { return player->findLevelProgress(1, id); }
};

TEST_F(LoginChainTest, MapProgressMergesIntoTheDungeonRecords) {
    // A starting value above any level in the reply: a merge that only kept the maximum would
    // leave 999 here, while a reset followed by the merge gives 101.
    player->setMaxClearedLevelId(999);
    // The four rows cover a normal dungeon with an unknown level 555, a dungeon of type 2 with its
    // boss, a dungeon 77 without a record, and an unknown type 9. The unusable entries must be
    // passed over without stopping the rest.
    login->onMapIndexResponse(parse(R"({"optcode":"true","errcode":"0","data":[
      {"DungeonId":"1","type":"1","ing_id":"102","end_list":[
         {"id":"101","pk_level":"3","score":"70"},{"id":"102","pk_level":"8","score":"10"},
         {"id":"555","pk_level":"1","score":"99"}]},
      {"DungeonId":"3","type":"2","end_list":[
         {"id":"3","pk_level":"2"},{"id":"10003","pk_level":"8"},{"id":"31","pk_level":"0"}]},
      {"DungeonId":"77","type":"1","ing_id":"1"},
      {"DungeonId":"1","type":"9","ing_id":"103"}]})"));

    // Opened up to the level being played, not beyond.
    EXPECT_TRUE(level(101)->opened);
    EXPECT_TRUE(level(102)->opened);
    // The last row names 103 as the level being played, but its type is unknown, so it opens
    // nothing.
    EXPECT_FALSE(level(103)->opened);
    EXPECT_EQ(3, level(101)->rank);
    EXPECT_EQ(70, level(101)->score);
    EXPECT_EQ(8, level(102)->rank);
    EXPECT_EQ(10, level(102)->score);
    // Reset first, then only wins count: the lost 102 does not.
    EXPECT_EQ(101, player->getMaxClearedLevelId());

    DungeonProgress* wild = player->findDungeonProgress(3);
    // The element whose id equals the dungeon's, 3, supplies 2, and element 10003 supplies 8. The
    // third element, 31, touches neither value.
    EXPECT_EQ(2, wild->wildValue);
    EXPECT_EQ(8, wild->bossValue);
    ASSERT_EQ(3u, wild->levels.size()) << "every element is appended, the boss fight's too";
    EXPECT_EQ(10003, wild->levels[1].levelId);
    // Elements appended for this type are not opened, unlike the levels of dungeon 1.
    EXPECT_FALSE(wild->levels[1].opened);
    // The reply gives no score for this element, and a missing number reads as 0.
    EXPECT_EQ(0, wild->levels[2].score);

    EXPECT_EQ("20001", lastAction());
}

// Opening goes up to the level being played. As 4242 is none of 101 to 103, nothing ends it early
// and the whole dungeon opens, including 103, whose rank is 0.
TEST_F(LoginChainTest, APlayingIdOutsideTheLevelsOpensThemAll) {
    login->onMapIndexResponse(parse(R"({"optcode":"true","errcode":"0","data":[
      {"DungeonId":"1","type":"1","ing_id":"4242","end_list":[{"id":"103","pk_level":"0","score":"5"}]}]})"));
    for (int id : {101, 102, 103}) EXPECT_TRUE(level(id)->opened) << id;
    EXPECT_EQ(0, player->getMaxClearedLevelId()) << "a rank of 0 is never fought";
}

TEST_F(LoginChainTest, StepsRunInOrderAndTheOutcomeComesOnceAtTheEnd) {
    // An empty list is still a success, so the chain moves on to the cards.
    login->onMapIndexResponse(parse(R"({"optcode":"true","errcode":"0","data":[]})"));
    EXPECT_EQ("20001", lastAction());
    login->onCardsResponse(parse(R"({"optcode":"true","errcode":"0","cards":[{"id":"1","cid":"1001"},{"id":"2","cid":"1002"}]})"));
    EXPECT_EQ(2u, HomeData::getInstance()->getItemList(15)->count());
    // A step asks for the next one from inside its own response handler, so the last action moves
    // from 20001 to 20012 to 20020 only as the replies are fed in.
    EXPECT_EQ("20012", lastAction());
    login->onGroupsResponse(parse(R"({"optcode":"true","errcode":"0","groups":[{"id":"1"}]})"));
    EXPECT_EQ(1u, HomeData::getInstance()->getGroups()->count());
    EXPECT_EQ("20020", lastAction());
    // Three of the four steps are done, and still nothing may be told: the flag and the callback
    // both belong to the last reply.
    EXPECT_FALSE(login->isLoggedIn());
    EXPECT_TRUE(receiver->replies.empty());

    login->onCardComponentsResponse(
        parse(R"({"optcode":"true","errcode":"0","data":{"components":"2_2_3"}})"));
    EXPECT_TRUE(login->isLoggedIn());
    // The components name card 2, one of the two cards delivered by the cards step above.
    EXPECT_EQ(2, CGameHeroJourneyManager::getInstance()->getCurrentHeroCardId());
    ASSERT_EQ(1u, receiver->replies.size());
    EXPECT_EQ("true", receiver->field(0, "optcode"));
    // The login reply fed in SetUp had no new_user entry, which counts as a returning player.
    EXPECT_EQ("0", receiver->field(0, "IsNewUser"));
    // The journey takes the battle statistics from now on.
    CCNotificationCenter::sharedNotificationCenter()->postNotification(
        "MSG_HERO_ATTEND_BATTLE", JourneyMsgObj::createAttendBattle(2, -1, -1, true, -1, 1, 1, 0, 0, 0, 0, 0, 0));
    EXPECT_EQ(1u, CGameHeroJourneyManager::getInstance()->getPendingMessages()->count());
    // The requester was cleared: a stray late reply tells nobody.
    login->onCardComponentsResponse(parse(R"({"optcode":"false","errcode":"500"})"));
    EXPECT_EQ(1u, receiver->replies.size());
}

TEST_F(LoginChainTest, AFailingStepStopsTheChainAndTellsTheRequester) {
    // The lambdas capture nothing, so they convert to plain function pointers and the handlers fit
    // in one table. Each handler is called without its predecessors having succeeded, which shows
    // that its failure path does not depend on them.
    struct Step {
        const char* what;
        void (*handler)(CGameLoginLogic*, CCObject*);
    } steps[] = {
        {"map", [](CGameLoginLogic* l, CCObject* r) { l->onMapIndexResponse(r); }},
        {"cards", [](CGameLoginLogic* l, CCObject* r) { l->onCardsResponse(r); }},
        {"groups", [](CGameLoginLogic* l, CCObject* r) { l->onGroupsResponse(r); }},
        {"components", [](CGameLoginLogic* l, CCObject* r) { l->onCardComponentsResponse(r); }},
    };
    // The same receiver is told by each step, so the count runs on: after the increment below,
    // told - 1 is the index of the reply just received.
    size_t told = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        // Handlers send the next request themselves, so an unchanged code after the call means
        // that the chain has stopped.
        const int before = http->getLastOptcode();
        s.handler(login, parse(R"({"optcode":"false","errcode":"99998","data":"timed out"})"));
        EXPECT_EQ(before, http->getLastOptcode()) << "no next step is asked";
        ASSERT_EQ(++told, receiver->replies.size());
        EXPECT_EQ("99998", receiver->errcode(told - 1));
        EXPECT_EQ("timed out", receiver->field(told - 1, "data")) << "the step's reply, unchanged";
        EXPECT_FALSE(login->isLoggedIn());
    }
    // The first three failures leave the requester in place, which is how one receiver could be
    // told four times. Only the components step, which ends the chain, clears it.
    login->onMapIndexResponse(parse(R"({"optcode":"false","errcode":"1"})"));
    EXPECT_EQ(told, receiver->replies.size()) << "the last step's failure clears the requester";
}

TEST_F(LoginChainTest, ARegistrationEndsAsANewUser) {
    login->requestRegister(42, "Brin", receiver, callfuncO_selector(apptest::ReplyReceiver::onReply));
    // The new_user value is remembered from this reply and given out as IsNewUser at the end. The
    // steps between are skipped here because they do not affect it.
    login->onLoginResponse(parse(R"({"optcode":"true","errcode":"0","data":{"userId":"8","new_user":"1"}})"));
    login->onCardComponentsResponse(parse(R"({"optcode":"true","errcode":"0","data":{}})"));
    ASSERT_EQ(1u, receiver->replies.size());
    EXPECT_EQ("1", receiver->field(0, "IsNewUser"));
}

TEST_F(LoginChainTest, TheDailyRefreshTakesOnlyASuccess) {
    // The clock counts milliseconds and the PvP times seconds: 150000 ms is second 150, inside the
    // first window of 100 to 200. The second window, 0 to 0, plays no part.
    testsupport::installClock([] { return 150.0 * 1000; });
    login->requestAutoLogin();
    EXPECT_EQ("10020", lastAction());
    // Starting values that differ from both replies, so a value taken from the failed one would
    // show: energy must stay 3 there and become 9 only after the success.
    player->setEnergy(3);
    player->setCorpsTickets(1);
    login->onAutoLoginResponse(parse(R"({"optcode":"false","errcode":"99998","data":{"energy":"9"}})"));
    EXPECT_EQ(3, player->getEnergy());
    login->onAutoLoginResponse(parse(R"({"optcode":"true","errcode":"0","data":{
      "energy":"9","energyCountDown":"60","corps_times":"4","rmb_yuanbao":"0",
      "pvp_begin_time1":"100","pvp_end_time1":"200","pvp_begin_time2":"0","pvp_end_time2":"0"}})"));
    EXPECT_EQ(9, player->getEnergy());
    EXPECT_EQ(4, player->getCorpsTickets());
    EXPECT_EQ(1, NotifyManager::getInstance()->getMapPayload()->pvpOpen);
}

}  // namespace
