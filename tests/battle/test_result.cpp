/*
 * Checks how a finished battle is scored, ranked and reported. The score formulas are tested as
 * plain functions first; the other tests play a battle to its end and read the result dictionary,
 * the messages posted to the notification center and the calls noted by the services. The
 * dictionary can be read after the update that decides the battle, while the messages are checked
 * after the next one, which finishes it. A Listener therefore has to exist before that point.
 */
#include "BattleTestSupport.h"
#include "gamedata/MessageObj.h"

using namespace battletest;
using namespace cocos2d;

namespace {
const float kFrame = 1.0f / 30;

// Needs a decided battle, as the dictionary is not checked for null. A key that is absent reads as
// an empty text, so a comparison fails instead of crashing.
std::string value(DataManager* dm, const char* key) {
    return dm->getResultDictionary()->valueForKey(key)->m_sString;
}

// Collects the "MSG_HERO_ATTEND_BATTLE" payloads.
class Listener : public CCObject {
public:
    Listener() {
        CCNotificationCenter::sharedNotificationCenter()->addObserver(
            this, callfuncO_selector(Listener::onMessage), "MSG_HERO_ATTEND_BATTLE", nullptr);
    }
    // The tests keep the listener on the stack; without this the center would go on calling an
    // object that is gone.
    ~Listener() override { CCNotificationCenter::sharedNotificationCenter()->removeAllObservers(this); }
    void onMessage(CCObject* o) {
        auto* m = static_cast<JourneyMsgObj*>(o);
        // Several kinds of message arrive under the one notification, and only the payload's name
        // tells them apart.
        names.push_back(m->getName());
        values.push_back(m->value);
        rankFlags.push_back(m->rankBattle);
    }
    std::vector<std::string> names;
    std::vector<int> values;
    std::vector<bool> rankFlags;  // the attendance's "a rank battle" flag
};
}  // namespace

class BattleResultTest : public BattleTest {
protected:
    // One extra setting can be put into the battle info before the start; with no key given the
    // defaults stand.
    DataManager* running(const char* extraKey = nullptr, const char* extraValue = nullptr) {
        CCDictionary* i = info({{"skip_ready_go", "true"}});
        if (extraKey) i->setObject(CCString::create(extraValue), extraKey);
        DataManager* dm = startBattle(fiveHeroes(0), fiveHeroes(10), i);
        toRunning(dm);
        return dm;
    }
};

TEST_F(BattleResultTest, ScoreFormulas) {
    // Time counts in whole seconds: 629 frames are still 20 s and score 100, 630 are 21 s and
    // score 97.26. Below 20 s each second saved adds 1.5, so 10 s give 100 + 10 x 1.5 = 115.
    struct TimeCase {
        int frames;
        float score;
    } times[] = {{300, 115},      {600, 100},      {629, 100}, {630, 97.26f},
                 {79 * 30, 0.8f}, {80 * 30, 0.0f}, {0, 130}};
    for (const TimeCase& c : times) EXPECT_NEAR(DataManager::timeScore(c.frames), c.score, 0.01f) << c.frames;
    // 96 percent already earns 100; each percent above adds 1.4, so full HP gives 100 + 4 x 1.4 =
    // 105.6.
    struct HpCase {
        int percent;
        float score;
    } hps[] = {{100, 105.6f}, {96, 100}, {95, 97.42f}, {31, 0.76f}};
    for (const HpCase& c : hps) EXPECT_NEAR(DataManager::hpScore(c.percent), c.score, 0.01f) << c.percent;
    // The loss per second changes at 50, 90, 100 and 120 s: 0.5, then 2, then 1, then two thirds,
    // down to 0 at 180 s. The cases sit on both sides of each bend; 91 s, for example, gives 80 -
    // 2 = 78.
    struct BossCase {
        int seconds;
        float score;
    } bosses[] = {{0, 100},  {50, 100},     {51, 99.5f}, {90, 80},      {91, 78}, {100, 60}, {101, 59},
                  {120, 40}, {121, 39.33f}, {150, 20},   {151, 19.33f}, {180, 0}, {181, 0}};
    for (const BossCase& c : bosses)
        EXPECT_NEAR(DataManager::bossTimeScore(c.seconds), c.score, 0.01f) << c.seconds;
    // Ranks change at 21, 41, 61 and 81, and 20.9 still counts with 20. Scores below zero or above
    // 100 stay in the outer ranks 5 and 1.
    struct RankCase {
        float score;
        int rank;
    } ranks[] = {{-5, 5}, {20.9f, 5}, {21, 4},    {40.9f, 4}, {41, 3},
                 {60, 3}, {61, 2},    {80.9f, 2}, {81, 1},    {115, 1}};
    for (const RankCase& c : ranks) EXPECT_EQ(DataManager::rankOf(c.score), c.rank) << c.score;
}

TEST_F(BattleResultTest, TheFullWinExample) {
    DataManager* dm = running("enable_item_drop", "false");
    while (dm->getFrame() < 300) dm->update(kFrame);
    // The heroes fall one update before the commander, so their deaths are counted before the
    // battle is decided: kill_count is 5.
    for (int s = 0; s < 5; ++s) dm->getHero(1, s)->setHp(0);
    dm->update(kFrame);  // five enemies die
    dm->getCommander(1)->setHp(0);
    dm->update(kFrame);
    ASSERT_EQ(dm->getResult(), 1);
    EXPECT_FLOAT_EQ(dm->deathScore(5, 5), 100);
    EXPECT_FLOAT_EQ(dm->getBattleScore(), 100);
    // The rows are compared by position, so the order of the keys is pinned as well. Just over 300
    // frames are used: 10 s gone and 79 left, both cut to whole seconds, which is why they add up
    // to 89 and not 90.
    const char* expected[][2] = {{"battle_rank", "1"}, {"time_rank", "1"},    {"death_rank", "1"},
                                 {"hp_rank", "1"},     {"item_drop", "0"},    {"battle_score", "100"},
                                 {"time_use", "10"},   {"time_left", "79"},   {"live_count", "5"},
                                 {"kill_count", "5"},  {"hp_percent", "100"}, {"boss_damage", "0"}};
    std::vector<std::string> keys;
    CCDICT_FOREACH(dm->getResultDictionary(), el) keys.push_back(el->getStrKey());
    // Must hold before the loop below, which indexes keys up to 11.
    ASSERT_EQ(keys.size(), 12u);
    for (size_t i = 0; i < 12; ++i) {
        EXPECT_EQ(keys[i], expected[i][0]);
        EXPECT_EQ(value(dm, expected[i][0]), expected[i][1]) << expected[i][0];
    }
}

TEST_F(BattleResultTest, ALostBattleScoresZeroButReportsItsCounts) {
    Listener listener;
    DataManager* dm = running("enable_item_drop", "false");
    while (dm->getFrame() < 90) dm->update(kFrame);
    // One own hero dies while the battle still runs, so that a lost battle has a live_count other
    // than 5 to report.
    dm->getHero(0, 0)->setHp(0);
    dm->update(kFrame);
    dm->getCommander(0)->setHp(1);
    dm->getCommander(0)->setHp(0);
    dm->update(kFrame);
    dm->update(kFrame);
    ASSERT_EQ(dm->getResult(), 2);
    EXPECT_EQ(dm->getState(), DataManager::kEnded);
    // 8 lies outside the 1 to 5 that rankOf gives and marks a battle that was not won. Time,
    // survivors and commander HP are reported all the same.
    for (const char* k : {"battle_rank", "time_rank", "death_rank", "hp_rank"}) EXPECT_EQ(value(dm, k), "8");
    EXPECT_EQ(value(dm, "battle_score"), "0");
    EXPECT_EQ(value(dm, "time_use"), "3");
    EXPECT_EQ(value(dm, "live_count"), "4");
    EXPECT_EQ(value(dm, "hp_percent"), "0");
    // Only attendance, one per own hero.
    EXPECT_EQ(listener.names, std::vector<std::string>(5, "MSG_HERO_ATTEND_BATTLE"));
}

TEST_F(BattleResultTest, AttendanceFlagsARankBattleByThePlayersBattleKind) {
    // Only kind 7 may set the flag; kind 1 is the counter-example. The answer has to be in place
    // before the battle asks for it.
    for (int kind : {7, 1}) {
        SCOPED_TRACE(kind);
        services.battles.kindAnswer = kind;
        Listener listener;
        DataManager* dm = running("enable_item_drop", "false");
        // Quitting is the quickest way to an end. It counts as a loss, and attendance is posted
        // for a loss too.
        dm->quitFromPause();
        dm->update(kFrame);
        dm->update(kFrame);
        ASSERT_EQ(listener.rankFlags.size(), 5u);
        EXPECT_EQ(listener.rankFlags, std::vector<bool>(5, kind == 7));
        DataManager::destroyInstance();
    }
}

TEST_F(BattleResultTest, TheBattlesEndTellsThePlayerStateOnce) {
    DataManager* dm = running("enable_item_drop", "false");
    while (dm->getFrame() < 90) dm->update(kFrame);
    // Playing alone must not report an end.
    EXPECT_EQ(services.count("battleEnded"), 0);
    dm->getCommander(0)->setHp(0);
    while (dm->getState() != DataManager::kEnded && dm->getFrame() < 200) dm->update(kFrame);
    ASSERT_EQ(dm->getState(), DataManager::kEnded);
    EXPECT_EQ(services.count("battleEnded"), 1);
    // The ended battle's remaining updates leave a later start alone.
    for (int i = 0; i < 120; ++i) dm->update(kFrame);
    EXPECT_EQ(services.count("battleEnded"), 1);
}

TEST_F(BattleResultTest, BossBattleScoresByTimeAlone) {
    FakeBoss* boss = nullptr;
    DataManager* dm = startBossBattle(boss);
    while (dm->getFrame() < 60 * 30) dm->update(kFrame);
    // The damage is only reported. It has no part in the score, which is 95 with or without it.
    dm->addBossDamage(1234);
    boss->alive = false;
    dm->update(kFrame);
    ASSERT_EQ(dm->getResult(), 1);
    EXPECT_FLOAT_EQ(dm->getBattleScore(), 95);  // 60 s used: 80 + (90 - 60) x 0.5
    // The battle rank follows from the boss score, as 95 is over 81, while time_rank keeps the
    // ordinary formula. The two can therefore lie far apart.
    EXPECT_EQ(value(dm, "battle_rank"), "1");
    EXPECT_EQ(value(dm, "boss_damage"), "1234");
    EXPECT_EQ(value(dm, "time_rank"), "5");  // still from the time score, about 20 at 60 s
}

TEST_F(BattleResultTest, StatisticsAreSummedAndPostedWhenWon) {
    Listener listener;
    DataManager* dm = running();
    // The arguments are kind, acting hero, target and value. A value of -1 counts as one event, so
    // ten of these add up to 10.
    for (int i = 0; i < 10; ++i) dm->recordEvent(4, 1, -1, -1);
    // Records of the same kind, actor and target are merged: 30 + 50 = 80 for target 11, while
    // target 12 keeps its own record of 5.
    dm->recordEvent(2, 1, 11, 30);
    dm->recordEvent(2, 1, 11, 50);
    dm->recordEvent(2, 1, 12, 5);
    dm->recordEvent(3, 2, 0, 7);
    dm->recordEvent(3, 2, 13, 8);  // a target id of 0 takes every target
    dm->recordEvent(5, 3, -1, -1);
    dm->recordEvent(1, 3, 14, -1);
    // An unknown kind is dropped: the nine groups of calls leave six records, and none of them is
    // of kind 99.
    dm->recordEvent(99, 3, 14, -1);
    std::vector<BattleStatRecord> sum = dm->summedStatistics();
    ASSERT_EQ(sum.size(), 6u);
    EXPECT_EQ(sum[0].kind, 4);
    EXPECT_EQ(sum[0].value, 10);
    EXPECT_EQ(sum[1].value, 80);
    EXPECT_EQ(sum[2].value, 5);
    EXPECT_EQ(sum[3].value, 15);
    // Record 5 is the kill. Its target was given as battle id 14 and comes back as hero id 104,
    // which the rarity count below relies on.
    EXPECT_EQ(sum[5].targetHeroId, 104);
    EXPECT_EQ(sum[5].ownSide, 1);

    int dealt, taken;
    dm->getDamageTotals(1, dealt, taken);
    // Hero 1 dealt 80 + 5 = 85 over two targets. The kind 3 events belong to hero 2 and stay out.
    EXPECT_EQ(dealt, 85);
    dm->getDamageTotals(11, dealt, taken);
    EXPECT_EQ(taken, 80);
    EXPECT_EQ(dm->countSieges(0), 1);
    EXPECT_EQ(dm->countSieges(1), 0);
    EXPECT_EQ(dm->countKillsOfRarity(5, 0), 1);  // hero 104 is of rarity 5
    EXPECT_EQ(dm->countKillsOfRarity(3, 0), 0);

    dm->getCommander(1)->setHp(0);
    dm->update(kFrame);
    dm->update(kFrame);
    // Six summed records (the survivors' battle times add ten more), then five attendances.
    ASSERT_EQ(listener.names.size(), 6u + 10u + 5u);
    // The messages follow the order of the summed records, so index 4 is the siege and index 5 the
    // kill. The battle times come after them and attendance last.
    EXPECT_EQ(listener.names[0], "MSG_HERO_DODGE");
    EXPECT_EQ(listener.values[0], 10);
    EXPECT_EQ(listener.names[1], "MSG_HERO_DAMAGE_NORMAL");
    EXPECT_EQ(listener.names[4], "MSG_HERO_SIEGE");
    EXPECT_EQ(listener.names[5], "MSG_HERO_KILL");
    EXPECT_EQ(listener.names[6], "MSG_HERO_BATTLE_TIME");
    EXPECT_EQ(listener.names.back(), "MSG_HERO_ATTEND_BATTLE");
}
