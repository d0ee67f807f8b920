// The battle result screen: its rows by battle, its report, the reply's routing, its buttons,
// the coin panel's grade, the timeline's gate and the damage digits.
#include "ResultScreenFixture.h"
#include "gamedata/MessageObj.h"
#include "session/CGameSceneManager.h"
#include "ui/CGameDialogLayer.h"
#include "session/statusbar/CGamePlayerInfoLayer.h"

using namespace cocos2d;
using resulttest::ResultScreenTest;

namespace {
using L = BattleResultLayer;

// Which rows a battle gets: rank rows, the time row alone, or a damage row with its digits.
struct RowCase {
    const char* name;
    int kind;
    bool specialBoss;
    // 2 is a boss enemy; specialBoss cancels its effect on the rows, as the last case shows.
    int enemyType;
    // threeRows stands for the death and HP rows beside the time row, which is there in each case.
    // digits and bigRank exclude each other in this table.
    bool threeRows, badges, digits, bigRank;
    bool helpNotice;
};

// The kind is weighed before the enemy type: kind 5 gets digits and kind 12 rank rows although
// both face enemy type 2, while kind 1 with that type falls back to the time row. The help notice
// goes with the three rows.
const RowCase kRowCases[] = {
    {"Dungeon", 1, false, 1, true, true, false, true, true},
    {"BossEnemyGetsTheTimeRowOnly", 1, false, 2, false, false, false, true, false},
    {"WorldBossDamageEvenAgainstABoss", 5, false, 2, false, false, true, false, false},
    {"CorpsTeamDamage", 10, false, 1, false, false, true, false, false},
    {"ReplayOfABossBattleHasRankRows", 12, false, 2, true, true, false, true, true},
    {"SpecialBossHasRankRows", 1, true, 2, true, true, false, true, true},
};

// GoogleTest finds this overload by the argument's type and prints the case's name in a failure
// instead of the bytes of the struct.
void PrintTo(const RowCase& c, std::ostream* os) {
    *os << c.name;
}

class ResultRowsTest : public ResultScreenTest, public ::testing::WithParamInterface<RowCase> {};

TEST_P(ResultRowsTest, RowsFollowTheBattle) {
    const RowCase& c = GetParam();
    // Both parameters are set before the screen is made, so that they are in force whenever it
    // picks its rows.
    battleParams().special_boss = c.specialBoss;
    battleParams().enemy_type = c.enemyType;
    screen(c.kind, 2)->show();
    ASSERT_TRUE(middle(L::kTimeRow));
    EXPECT_EQ(c.threeRows, middle(L::kDeathRow) != nullptr);
    EXPECT_EQ(c.threeRows, middle(L::kHpRow) != nullptr);
    EXPECT_EQ(c.badges, middle(L::kTimeRow)->getChildByTag(L::kRowBadge) != nullptr);
    EXPECT_EQ(c.digits, middle(L::kDigits) != nullptr);
    EXPECT_EQ(c.bigRank, middle(L::kBigRank) != nullptr);
    EXPECT_EQ(c.helpNotice, manager->getPlayerInfoLayer()->getInfoFrame() != nullptr);
}

// The case name becomes part of the test's name, so it must be unique in the table and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Battles, ResultRowsTest, ::testing::ValuesIn(kRowCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ResultScreenTest, DeathRowCountsKillsAndOwnLosses) {
    battle();
    screen(1, 2, {{"live_count", 3}, {"kill_count", 7}})->show();
    // The label reads kills, then losses. The 7 is kill_count as given, while the 2 is worked out
    // from the battle and the three survivors; live_count itself is not shown.
    auto* value = dynamic_cast<CCLabelTTF*>(middle(L::kDeathRow)->getChildByTag(L::kRowValue + 1));
    ASSERT_TRUE(value);
    EXPECT_STREQ("7:2", value->getString());
}

// The report.

std::string value(CCDictionary* d, const char* key) {
    // A missing key also gives an empty string here, so a test that needs to know whether a key
    // exists asks objectForKey instead.
    return d->valueForKey(key)->getCString();
}

TEST_F(ResultScreenTest, ReportCarriesTheBattleAndItsCommanders) {
    // The battle has to exist before the report is built, since the commanders' HP is read from it
    // and not from the result values passed to screen.
    DataManager* dm = battle();
    screen(1, 3, {{"item_drop", 2}, {"boss_damage", 40}, {"time_use", 55}, {"battle_score", 900}});
    CCDictionary* report = CCDictionary::create();
    // The report does not need the screen to be shown; building the layer with its result values
    // is enough.
    layer->buildReport(report);
    EXPECT_EQ("3", value(report, "BattleRank"));
    EXPECT_EQ("2", value(report, "GachaNum"));
    EXPECT_EQ("40", value(report, "BossDamage"));
    EXPECT_EQ("55", value(report, "TimeUsed"));
    EXPECT_EQ("900", value(report, "battle_score"));
    Commander* own = dm->getCommander(0);
    ASSERT_TRUE(own);
    EXPECT_EQ(std::to_string(own->getHp()), value(report, "LocalLeft"));
    // Damage is the maximum less what is left, so LocalLeft and LocalDamage add up to the
    // commander's full HP.
    EXPECT_EQ(std::to_string(own->getMaxHp() - own->getHp()), value(report, "LocalDamage"));
    EXPECT_TRUE(dynamic_cast<CCArray*>(report->objectForKey("LocalDeadList")));
    EXPECT_TRUE(dynamic_cast<CCArray*>(report->objectForKey("RemoteDeadList")));
    for (const char* key : {"blue_kill", "puple_kill", "orange_kill"})
        EXPECT_EQ("0", value(report, key)) << key;
    EXPECT_EQ("", value(report, "RawBattleData"));
    EXPECT_FALSE(report->objectForKey("remoteHeroHurts"));  // kind 10 only
}

// Against a boss enemy the chest count depends on the rank alone: item_drop is 9 in each case, yet
// the report says 3 for rank 2 and 0 for rank 8. Rank 0, no rank at all, counts as no win.
TEST_F(ResultScreenTest, BossEnemyReportsThreeChestsForAWinAndNoneForALoss) {
    battleParams().enemy_type = 2;
    const struct {
        int rank;
        const char* chests;
    } cases[] = {{2, "3"}, {8, "0"}, {0, "0"}};
    for (const auto& c : cases) {
        screen(1, c.rank, {{"item_drop", 9}});
        CCDictionary* report = CCDictionary::create();
        layer->buildReport(report);
        EXPECT_EQ(c.chests, value(report, "GachaNum")) << c.rank;
        layer->removeFromParentAndCleanup(true);
        layer = nullptr;
    }
}

TEST_F(ResultScreenTest, CorpsTeamReportListsTenEnemiesAndRebuildsTheTeamDamage) {
    // The second number of each pair is the hero's object id, by which the events below name their
    // target: 1000 to 1002 are the enemies.
    DataManager* dm = battle({{101, 1000}, {102, 1001}, {103, 1002}});
    dm->recordEvent(2, -1, 1000, 30);
    dm->recordEvent(3, -1, 1001, 12);
    dm->recordEvent(2, -1, 5, 99);  // damage to an own hero does not count
    // The 777 is there to be replaced. Building the report adds up the recorded damage to enemy
    // heroes, 30 + 12 = 42, and leaves out the 99 dealt to object 5.
    screen(10, 2, {{"hero_damage", 777}});
    CCDictionary* report = CCDictionary::create();
    layer->buildReport(report);
    auto* hurts = dynamic_cast<CCArray*>(report->objectForKey("remoteHeroHurts"));
    auto* bases = dynamic_cast<CCArray*>(report->objectForKey("remoteHeroBaseHPs"));
    ASSERT_TRUE(hurts && bases);
    // Both lists have a fixed length of ten although three enemies were fielded, and they run in
    // parallel: index 0 is hero 1000 in either.
    ASSERT_EQ(10u, hurts->count());
    ASSERT_EQ(10u, bases->count());
    EXPECT_STREQ("30", static_cast<CCString*>(hurts->objectAtIndex(0))->getCString());
    EXPECT_STREQ("12", static_cast<CCString*>(hurts->objectAtIndex(1))->getCString());
    Hero* first = dm->findHeroByObjectId(1000);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->getBaseMaxHp(), static_cast<CCString*>(bases->objectAtIndex(0))->intValue());
    EXPECT_EQ(42, layer->teamDamage);
    EXPECT_EQ(std::to_string(dm->getCommander(1)->getMaxHp()), value(report, "remoteCommanderBaseHP"));
    EXPECT_TRUE(report->objectForKey("remoteCommanderHurt"));
}

TEST_F(ResultScreenTest, WithoutABattleTheCommanderKeysAreZero) {
    // No battle is set up here, so there is no commander to read. The four shared keys fall back
    // to "0", the remote commander's base HP is left out, and the hero list still has its ten
    // entries.
    screen(10, 2);
    CCDictionary* report = CCDictionary::create();
    layer->buildReport(report);
    for (const char* key : {"LocalDamage", "LocalLeft", "RemoteDamage", "RemoteLeft"})
        EXPECT_EQ("0", value(report, key)) << key;
    EXPECT_FALSE(report->objectForKey("remoteCommanderBaseHP"));
    EXPECT_EQ(10u, static_cast<CCArray*>(report->objectForKey("remoteHeroHurts"))->count());
}

// The reply's routing.

struct RoutingCase {
    const char* name;
    // Goes into enable_exit_when_send_failed, which decides whether a failed reply may offer a way
    // out besides retrying.
    bool exitOnFailure;
    int errcode;
    int failures;  // failed replies in a row before the one checked
    const char* message;
    // Button texts in index order. The last one is the give-up choice where there is one, which
    // the test relies on when it presses it.
    std::vector<const char*> buttons;
};

// Code 120031 gets its own message only when exit is allowed; without exit it is treated like 500.
// Without exit, neither the code nor the number of failures before it, 0, 1 or 3, changes the
// question.
const RoutingCase kRoutingCases[] = {
    {"CheckFailedOffersOnlyToGiveUp", true, 120031, 0, "result.checkfail.msg", {"result.checkfail.confirm"}},
    {"FailureWithExitOffersRetryAndGiveUp",
     true,
     500,
     0,
     "result.fail.msg",
     {"result.fail.retry", "result.fail.giveup"}},
    {"FailureWithoutExitOnlyRetries", false, 120031, 0, "result.fail.msgnoretry", {"result.fail.retry"}},
    {"SecondFailureWithoutExitStillOnlyRetries",
     false,
     500,
     1,
     "result.fail.msgnoretry",
     {"result.fail.retry"}},
    {"KeptFailingWithoutExitNeverOffersToGiveUp",
     false,
     500,
     3,
     "result.fail.msgnoretry",
     {"result.fail.retry"}},
};

void PrintTo(const RoutingCase& c, std::ostream* os) {
    *os << c.name;
}

class ResultRoutingTest : public ResultScreenTest, public ::testing::WithParamInterface<RoutingCase> {};

TEST_P(ResultRoutingTest, FailedReplyAsksTheRightQuestion) {
    const RoutingCase& c = GetParam();
    battleParams().enable_exit_when_send_failed = c.exitOnFailure;
    screen(1, 2)->show();
    CGameSceneManager* scenes = CGameSceneManager::getInstance();
    for (int i = 0; i < c.failures; ++i) {
        reply(false, c.errcode);
        ASSERT_TRUE(scenes->getMessageBox());
        // Retrying must come before the next failed reply: it closes this round, and the following
        // failure has to bring up a box of its own.
        scenes->getMessageBox()->runButton(0);  // retry
    }
    reply(false, c.errcode);
    CGameDialogLayer* box = scenes->getMessageBox();
    ASSERT_TRUE(box);
    EXPECT_EQ(c.message, box->getText());
    for (size_t i = 0; i < c.buttons.size(); ++i) EXPECT_EQ(c.buttons[i], box->getButtonText(int(i)));
    // While the question is open the reply does not count as done, which keeps the reveal from
    // starting.
    EXPECT_FALSE(layer->replyDone);
    // The last button gives up when there is one, else retries; either way no panel yet.
    box->runButton(int(c.buttons.size()) - 1);
    // Whether the last button gives up is read from its text key: "result.fail.retry" contains
    // "retry", "result.fail.giveup" and "result.checkfail.confirm" do not.
    bool gaveUp = std::string(c.buttons.back()).find("retry") == std::string::npos;
    EXPECT_EQ(gaveUp, layer->replyDone);
    if (gaveUp) {
        EXPECT_TRUE(panel(L::kTable));  // the reward table, without data
    }
}

INSTANTIATE_TEST_SUITE_P(Replies, ResultRoutingTest, ::testing::ValuesIn(kRoutingCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ResultScreenTest, SuccessCountsTheJourneyAndBuildsThePanel) {
    // Queued in advance so that the successful reply has one journey message to process; the count
    // of 1 below is this one.
    CGameHeroJourneyManager::getInstance()->queueBattleMessage(
        JourneyMsgObj::createAttendBattle(1, -1, -1, true, -1, 1, 1, 0, 0, 0, 0, 0, 0));
    // The position held before the battle is the old rank on the panel: 9 here against the reply's
    // 4, where the smaller number is the better one.
    player->setPvpPosition(9);
    screen(7, 2)->show();
    // A rank battle's reply reaches the screen from its own request.
    CCDictionary* data = CCDictionary::create();
    data->setObject(CCString::create("4"), "myRank");
    CCDictionary* r = CCDictionary::create();
    r->setObject(CCString::create("true"), "optcode");
    r->setObject(CCString::create("0"), "errcode");
    r->setObject(data, "data");
    // The fixture's reply helper is bypassed, and the dictionary built above goes straight to the
    // handler with the same three keys, optcode, errcode and data.
    layer->onResultReply(r);
    EXPECT_TRUE(layer->replyDone);
    EXPECT_EQ(1, CGameHeroJourneyManager::getInstance()->getProcessedCount());
    auto* now = dynamic_cast<CCLabelTTF*>(panel(L::kRankNew));
    auto* before = dynamic_cast<CCLabelTTF*>(panel(L::kRankOld));
    ASSERT_TRUE(now && before);
    EXPECT_STREQ("4", now->getString());
    EXPECT_STREQ("9", before->getString());
    EXPECT_TRUE(ccc3BEqual(now->getColor(), ccc3(46, 191, 74)));  // a better rank is green
}

TEST_F(ResultScreenTest, ErrorCodeWithATrueOptcodeIsAFailure) {
    screen(1, 2)->show();
    // Success takes both a true optcode and an error code of 0; with code 3 the failure question
    // appears and the reply stays open.
    reply(true, 3);
    EXPECT_FALSE(layer->replyDone);
    EXPECT_TRUE(CGameSceneManager::getInstance()->getMessageBox());
}

// Buttons.

struct ButtonCase {
    const char* name;
    // Ranks 1 and 2 stand for a win in these cases and rank 8 for a loss.
    int kind, rank;
    // The order counts, since the test compares the layout entry by entry.
    std::vector<std::tuple<int, const char*, float>> buttons;  // tag, picture, x
};

// A single button stands at 0, a pair at -150 and 150, three at -250, 0 and 250. Kind 3 gives the
// same pair for a win and a loss, while for kind 1 a loss adds the restart button and moves quit
// to the left.
const ButtonCase kButtonCases[] = {
    {"WonDungeonBigGreenQuit", 1, 2, {{L::kQuitButton, "PublicUI/BtnTopGreen.png", 0}}},
    {"LostDungeonQuitAndRestart",
     1,
     8,
     {{L::kQuitButton, "PublicUI/BtnTopGreenSmall.png", -150},
      {L::kRestartButton, "PublicUI/BtnTopRedSmall.png", 150}}},
    {"LostWildQuitInTheMiddle", 2, 8, {{L::kQuitButton, "PublicUI/BtnTopGreenSmall.png", 0}}},
    {"WonPvpRedQuitAndSave",
     3,
     1,
     {{L::kQuitButton, "PublicUI/BtnTopRedSmall.png", -150},
      {L::kSaveButton, "PublicUI/BtnTopGreenSmall.png", 150}}},
    {"LostPvpRedQuitAndSave",
     3,
     8,
     {{L::kQuitButton, "PublicUI/BtnTopRedSmall.png", -150},
      {L::kSaveButton, "PublicUI/BtnTopGreenSmall.png", 150}}},
    {"ReplayQuitReplayLike",
     12,
     8,
     {{L::kQuitButton, "PublicUI/BtnTopRedSmall.png", -250},
      {L::kReplayButton, "PublicUI/BtnTopGreenSmall.png", 0},
      {L::kLikeButton, "PublicUI/BtnTopGreenSmall.png", 250}}},
};

void PrintTo(const ButtonCase& c, std::ostream* os) {
    *os << c.name;
}

class ResultButtonsTest : public ResultScreenTest, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(ResultButtonsTest, LayoutByKindAndOutcome) {
    const ButtonCase& c = GetParam();
    // The layout is a static function of kind and rank, so it is checked without a screen first;
    // the buttons the screen really adds are compared with the same table afterwards.
    std::vector<L::ButtonSpec> layout = L::buttonLayout(c.kind, c.rank);
    ASSERT_EQ(c.buttons.size(), layout.size());
    for (size_t i = 0; i < layout.size(); ++i) {
        EXPECT_EQ(std::get<0>(c.buttons[i]), layout[i].tag);
        EXPECT_STREQ(std::get<1>(c.buttons[i]), layout[i].image);
        EXPECT_FLOAT_EQ(std::get<2>(c.buttons[i]), layout[i].x);
    }
    screen(c.kind, c.rank)->show();
    // With false the buttons are put in place but stay hidden, as they do while the reveal is
    // still running.
    layer->addButtons(false);
    for (const auto& [tag, picture, x] : c.buttons) {
        CCNode* b = bottom(tag);
        ASSERT_TRUE(b) << tag;
        EXPECT_FALSE(b->isVisible());
        EXPECT_TRUE(b->getPosition().equals(ccp(x, 70))) << tag;
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, ResultButtonsTest, ::testing::ValuesIn(kButtonCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Coins.

TEST(ResultCoinRank, GradeByShareOfTheMaximum) {
    // The limits are 75, 50 and 25 percent and belong to the better grade: 75 of 100 is grade 1,
    // but 749 of 1000, 74.9 percent, is grade 2 and not rounded up. More than the maximum stays at
    // 1, and a maximum of 0 gives 4 without dividing.
    const struct {
        int coins, max, rank;
    } cases[] = {{100, 100, 1}, {75, 100, 1}, {749, 1000, 2}, {50, 100, 2},  {49, 100, 3},
                 {25, 100, 3},  {24, 100, 4}, {0, 100, 4},    {300, 100, 1}, {5, 0, 4}};
    for (const auto& c : cases) EXPECT_EQ(c.rank, L::coinRank(c.coins, c.max)) << c.coins << "/" << c.max;
}

TEST_F(ResultScreenTest, CoinPanelFillsToTheMaximumAndGrades) {
    // The reply's 200 coins against this maximum make a fraction of 1.0. That grades as 1 and
    // replaces the rank 2 the screen was made with.
    battleParams().reset_coin_max = 200;
    screen(5, 2, {{"boss_damage", 5000}})->show();
    CCDictionary* data = CCDictionary::create();
    data->setObject(CCString::create("200"), "coins");
    reply(true, 0, data);
    EXPECT_FLOAT_EQ(1.0f, layer->coinFraction);
    // Long enough for the count and the bar to run to their end; the grade and the final text are
    // checked after that.
    seconds(12);
    EXPECT_TRUE(layer->coinPanelDone);
    EXPECT_EQ(1, layer->battleRank);
    EXPECT_TRUE(panel(L::kCoinMax)->isVisible());
    EXPECT_STREQ("200/200", static_cast<CCLabelTTF*>(panel(L::kCoinCount))->getString());
    EXPECT_TRUE(bottom(L::kQuitButton));
}

TEST_F(ResultScreenTest, CoinPanelWithoutAMaximumDividesByNothing) {
    // With no maximum the fraction is set to 0 instead of being divided, so the 30 coins still end
    // in grade 4 and the bar stays hidden.
    battleParams().reset_coin_max = 0;
    screen(10, 2)->show();
    CCDictionary* data = CCDictionary::create();
    // Kind 10 takes its coins from team_coins, where kind 5 above reads coins.
    data->setObject(CCString::create("30"), "team_coins");
    reply(true, 0, data);
    EXPECT_FLOAT_EQ(0.0f, layer->coinFraction);
    seconds(8);
    EXPECT_TRUE(layer->coinPanelDone);
    EXPECT_EQ(4, layer->battleRank);
    EXPECT_FALSE(panel(L::kCoinBar)->isVisible());
}

// The timeline.

TEST_F(ResultScreenTest, ReplayRevealStartsAfterTheIntroAndItsPause) {
    screen(12, 2)->show();
    // A replay has no reply to wait for, so it counts as answered from the start and the intro
    // alone holds back the reveal.
    EXPECT_TRUE(layer->replyDone);
    seconds(2.0);
    EXPECT_FALSE(layer->introDone);
    // The 2.0 s already run are 60 frames at 30 a second, so frame counts from the screen's start.
    // The bound of 200 ends the loop if the reveal never begins.
    int frame = 60;
    while (!layer->resultsStarted && frame < 200) {
        frames(1);
        ++frame;
        if (layer->introDone && !layer->introPauseDone) {
            EXPECT_FALSE(layer->resultsStarted);
        }
    }
    // The big badge lands at 1.6 + 0.5 s, the pause adds 0.9 s: 90 frames, give or take one.
    EXPECT_NEAR(90, frame, 1);
    ASSERT_TRUE(bottom(L::kQuitButton));
    // 1.1 + 0.5 s are 48 frames: after 47 the buttons are still hidden, and two more frames take
    // the clock past the mark.
    frames(47);  // the buttons follow the replay's empty reveal after 1.1 + 0.5 s
    EXPECT_FALSE(bottom(L::kQuitButton)->isVisible());
    frames(2);
    EXPECT_TRUE(bottom(L::kQuitButton)->isVisible());
    EXPECT_TRUE(bottom(L::kReplayButton)->isVisible());
    EXPECT_TRUE(bottom(L::kLikeButton)->isVisible());
}

TEST_F(ResultScreenTest, RevealWaitsForALateReply) {
    battleParams().enemy_type = 2;  // the big badge lands at 1.4 + 0.5 s
    screen(1, 2)->show();
    // Well past the intro and its pause, so the missing reply is the one thing left that keeps the
    // reveal from starting.
    seconds(5);
    EXPECT_TRUE(layer->introPauseDone);
    EXPECT_FALSE(layer->resultsStarted);
    tap(512, 384);  // swallowed, changes nothing before the reveal
    EXPECT_FALSE(layer->resultsStarted);
    EXPECT_FALSE(layer->rewardsReady);
    // An empty dictionary is enough: the reveal needs a successful reply, not rewards in it.
    reply(true, 0, CCDictionary::create());
    // The reply does not start the reveal itself; the next frame's update sees that both
    // conditions are met.
    frames(1);
    EXPECT_TRUE(layer->resultsStarted);
    tap(512, 384);  // a touch during the reveal jumps to its end
    EXPECT_TRUE(layer->rewardsReady);
    EXPECT_TRUE(bottom(L::kQuitButton)->isVisible());
}

// Damage digits.

TEST(ResultDigits, SevenDigitsWithLeadingZerosAndACap) {
    // Above seven digits the display stops at 9999999, and a negative damage shows as zero.
    // 1000001 checks that zeros between other digits are kept.
    const struct {
        int damage;
        const char* shown;  // leftmost first
    } cases[] = {{1234, "0001234"},    {0, "0000000"},       {12345678, "9999999"},
                 {9999999, "9999999"}, {1000001, "1000001"}, {-5, "0000000"}};
    for (const auto& c : cases) {
        int d[7];
        L::damageDigits(c.damage, d);
        std::string shown;
        // d[k] is the digit for 10 to the power k, so d[0] holds the ones and the loop runs down
        // from 6 to read left to right. For 1234, d[3] is 1 and d[0] is 4.
        for (int k = 6; k >= 0; --k) shown += char('0' + d[k]);
        EXPECT_EQ(c.shown, shown) << c.damage;
    }
}

TEST_F(ResultScreenTest, BossIntroDropsOnlyTheNonZeroDigits) {
    screen(5, 2, {{"boss_damage", 1234}})->show();
    CCNode* digits = middle(L::kDigits);
    ASSERT_TRUE(digits);
    std::string shown;
    // The label tags use the same numbering, kDigit for the ones up to kDigit + 6. The text is
    // complete at once, even for digits that cannot be seen yet.
    for (int k = 6; k >= 0; --k)
        shown += static_cast<CCLabelTTF*>(digits->getChildByTag(L::kDigit + k))->getString();
    EXPECT_EQ("0001234", shown);
    // The three leading zeros stand at once; the others wait for their drop.
    EXPECT_EQ(nullptr, digits->getChildByTag(L::kDigitPlaceholder + 6));
    // Until its drop a nonzero digit is fully transparent and a placeholder stands in its
    // position. After the drop the digit is opaque and the placeholder is gone, so the two are
    // never left on top of each other.
    EXPECT_NE(nullptr, digits->getChildByTag(L::kDigitPlaceholder + 0));
    EXPECT_EQ(0, static_cast<CCLabelTTF*>(digits->getChildByTag(L::kDigit))->getOpacity());
    // Enough time for the four digits of 1234 to land and for the intro to report its end.
    seconds(3);
    EXPECT_EQ(255, static_cast<CCLabelTTF*>(digits->getChildByTag(L::kDigit))->getOpacity());
    EXPECT_EQ(nullptr, digits->getChildByTag(L::kDigitPlaceholder + 0));
    EXPECT_TRUE(layer->introDone);
}

}  // namespace
