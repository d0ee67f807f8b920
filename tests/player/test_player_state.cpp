// The player state's setters, experience and level, rank tiers, news and reset.
#include <climits>
#include <functional>

#include "player/PlayerTestSupport.h"

// Runs the shared player object of CGamePlayerInfoManager through its setters and checks both what
// it stores and which notifications it posts. The larger tests are tables: each row gets a fresh
// player, a listener is attached, the row's action runs, and then the value read back and the
// logged posts are compared with the row. The remaining tests use the fixture's player directly
// for experience inside a level, rank tiers, news and reset. The listener has to be attached after
// the player is replaced and before the action, because the posts are compared as an exact,
// ordered list.
USING_NS_CC;

namespace {

using playertest::NotificationLog;
using playertest::PlayerStateTest;
using Posts = std::vector<std::pair<std::string, int>>;
// Stands in the expected lists for a post that carries no number, so that a bare post can be told
// from one that carries 0.
constexpr int kBare = NotificationLog::kNoPayload;

// The names the setter and reset tests listen for. An empty expected list therefore claims silence
// for these names, so a new notification has to be added here before such a row can notice it.
const std::vector<const char*> kNames = {
    "MSG_COINS_CHANGE",       "MSG_CASH_CHANGE",      "MSG_DUST_CHANGE",         "MSG_EXP_CHANGE",
    "MSG_LEVEL_UP",           "MSG_HEADID_CHANGE",    "MSG_CORPS_TICKET_CHANGE", "MSG_TEAM_COINS_CHANGE",
    "MSG_RANK_SCORE_CHANGED", "MSG_USER_BANNED_CHAR", "MSG_USER_UNBANNED_CHAR",
};

// One row: `act` changes a fresh player, `read` fetches the one value it is about, and `expected`
// and `posts` are the results. An action may call a setter several times to show which of the
// calls count.
struct SetterCase {
    const char* what;
    std::function<void(CGamePlayerInfoManager*)> act;
    std::function<int(CGamePlayerInfoManager*)> read;
    int expected;
    // Compared in full and in order: a missing, extra or repeated post fails the row, and an empty
    // list means that nothing was posted.
    Posts posts;
};

// Three kinds of rule meet here. Coins, cash and corps coins drop a negative value without a post,
// so 7 then -5 leaves 7 and one post. The head id takes any value but posts only a change: a fresh
// player holds 0, so setting 0, 12, 12 posts 12 once. Bag sizes, the friend limit and the corps
// level id store silently, and the chat ban posts a bare message for 1 and for 0 but none for 2.
TEST_F(PlayerStateTest, SettersStoreAndAnnounceByTheirRules) {
    const SetterCase cases[] = {
        {"coins 0 is stored",
         [](auto* p) { p->setCoins(0); },
         [](auto* p) { return p->getCoins(); },
         0,
         {{"MSG_COINS_CHANGE", 0}}},
        {"negative coins ignored",
         [](auto* p) { p->setCoins(7), p->setCoins(-5); },
         [](auto* p) { return p->getCoins(); },
         7,
         {{"MSG_COINS_CHANGE", 7}}},
        {"cash",
         [](auto* p) { p->setCash(30), p->setCash(-1); },
         [](auto* p) { return p->getCash(); },
         30,
         {{"MSG_CASH_CHANGE", 30}}},
        {"dust",
         [](auto* p) { p->setDust(4); },
         [](auto* p) { return p->getDust(); },
         4,
         {{"MSG_DUST_CHANGE", 4}}},
        {"corps coins",
         [](auto* p) { p->setCorpsCoins(-3), p->setCorpsCoins(9); },
         [](auto* p) { return p->getCorpsCoins(); },
         9,
         {{"MSG_TEAM_COINS_CHANGE", 9}}},
        {"head id posts only a change",
         [](auto* p) { p->setHeadId(0), p->setHeadId(12), p->setHeadId(12); },
         [](auto* p) { return p->getHeadId(); },
         12,
         {{"MSG_HEADID_CHANGE", 12}}},
        {"head id takes negatives",
         [](auto* p) { p->setHeadId(-2); },
         [](auto* p) { return p->getHeadId(); },
         -2,
         {{"MSG_HEADID_CHANGE", -2}}},
        {"corps tickets unchecked",
         [](auto* p) { p->setCorpsTickets(-1); },
         [](auto* p) { return p->getCorpsTickets(); },
         -1,
         {{"MSG_CORPS_TICKET_CHANGE", -1}}},
        {"item bag below 1 ignored",
         [](auto* p) { p->setItemBagSize(0); },
         [](auto* p) { return p->getItemBagSize(); },
         0,
         {}},
        {"item bag 1 stored",
         [](auto* p) { p->setItemBagSize(1); },
         [](auto* p) { return p->getItemBagSize(); },
         1,
         {}},
        {"card bag",
         [](auto* p) { p->setCardBagSize(40), p->setCardBagSize(-4); },
         [](auto* p) { return p->getCardBagSize(); },
         40,
         {}},
        {"friend limit",
         [](auto* p) { p->setFriendLimit(5), p->setFriendLimit(-1); },
         [](auto* p) { return p->getFriendLimit(); },
         5,
         {}},
        {"plain setter",
         [](auto* p) { p->setCorpsLevelId(-7); },
         [](auto* p) { return p->getCorpsLevelId(); },
         -7,
         {}},
        {"chat ban 1",
         [](auto* p) { p->setChatBan(1); },
         [](auto* p) { return p->getChatBan(); },
         1,
         {{"MSG_USER_BANNED_CHAR", kBare}}},
        {"chat ban 0",
         [](auto* p) { p->setChatBan(0); },
         [](auto* p) { return p->getChatBan(); },
         0,
         {{"MSG_USER_UNBANNED_CHAR", kBare}}},
        {"chat ban 2 silent",
         [](auto* p) { p->setChatBan(2); },
         [](auto* p) { return p->getChatBan(); },
         2,
         {}},
    };
    for (const SetterCase& c : cases) {
        // Without the purge the coins or head id of one row would still be held in the next. The
        // fixture's pointer must be fetched again afterwards, since the old instance is gone.
        CGamePlayerInfoManager::purge();
        player = CGamePlayerInfoManager::getInstance();
        observe(kNames);
        c.act(player);
        EXPECT_EQ(c.expected, c.read(player)) << c.what;
        // The rows list only their own posts, so this also relies on the log starting empty for
        // each of them.
        EXPECT_EQ(c.posts, log->entries) << c.what;
    }
}

// One row: the steps run in order on a single player, and experience, level and posts are checked
// once, after the last step.
struct ExpCase {
    const char* what;
    std::vector<std::pair<char, int>> steps;  // 's' setExp, 'a' addExp
    int exp;
    int level;
    Posts posts;
};

// The experience post comes before the level post. A set posts the value asked for, an add posts
// the amount and not the new total: 90 plus 200 gives 290 but posts 200, then level 3. Crossing
// several levels posts once, with the level reached. A fresh player is at level 0, which is why
// the first 50 points already post level 1. Going down from 300 to 120 lowers the level to 2
// without a level post.
TEST_F(PlayerStateTest, ExperienceRaisesTheLevelUpToTheCap) {
    // The top level is 5, so the cap is the total of level 4: 700.
    const ExpCase cases[] = {
        {"set inside level 1", {{'s', 50}}, 50, 1, {{"MSG_EXP_CHANGE", 50}, {"MSG_LEVEL_UP", 1}}},
        {"set across two levels posts the final one",
         {{'s', 50}, {'s', 300}},
         300,
         3,
         {{"MSG_EXP_CHANGE", 50}, {"MSG_LEVEL_UP", 1}, {"MSG_EXP_CHANGE", 300}, {"MSG_LEVEL_UP", 3}}},
        {"set above the cap keeps the value asked in the post",
         {{'s', 5000}},
         700,
         5,
         {{"MSG_EXP_CHANGE", 5000}, {"MSG_LEVEL_UP", 5}}},
        {"negative set ignored", {{'s', -1}}, 0, 0, {}},
        {"lower set moves no level up",
         {{'s', 300}, {'s', 120}},
         120,
         2,
         {{"MSG_EXP_CHANGE", 300}, {"MSG_LEVEL_UP", 3}, {"MSG_EXP_CHANGE", 120}}},
        {"add posts the amount and the level reached",
         {{'s', 90}, {'a', 200}},
         290,
         3,
         {{"MSG_EXP_CHANGE", 90}, {"MSG_LEVEL_UP", 1}, {"MSG_EXP_CHANGE", 200}, {"MSG_LEVEL_UP", 3}}},
        {"add zero",
         {{'s', 90}, {'a', 0}},
         90,
         1,
         {{"MSG_EXP_CHANGE", 90}, {"MSG_LEVEL_UP", 1}, {"MSG_EXP_CHANGE", 0}}},
        {"add stops at the cap",
         {{'s', 650}, {'a', 100}},
         700,
         5,
         {{"MSG_EXP_CHANGE", 650}, {"MSG_LEVEL_UP", 4}, {"MSG_EXP_CHANGE", 100}, {"MSG_LEVEL_UP", 5}}},
        {"add at the cap posts nothing",
         {{'s', 700}, {'a', 10}},
         700,
         5,
         {{"MSG_EXP_CHANGE", 700}, {"MSG_LEVEL_UP", 5}}},
        {"negative add ignored", {{'a', -10}}, 0, 0, {}},
        {"add of INT_MAX stops at the cap",
         {{'s', 650}, {'a', INT_MAX}},
         700,
         5,
         {{"MSG_EXP_CHANGE", 650}, {"MSG_LEVEL_UP", 4}, {"MSG_EXP_CHANGE", INT_MAX}, {"MSG_LEVEL_UP", 5}}},
    };
    for (const ExpCase& c : cases) {
        CGamePlayerInfoManager::purge();
        player = CGamePlayerInfoManager::getInstance();
        observe({"MSG_EXP_CHANGE", "MSG_LEVEL_UP"});
        // A later step sees what the earlier ones left behind: after 650, adding INT_MAX has to
        // end at 700, although the plain int sum would overflow.
        for (auto [kind, value] : c.steps) kind == 's' ? player->setExp(value) : player->addExp(value);
        EXPECT_EQ(c.exp, player->getExp()) << c.what;
        EXPECT_EQ(c.level, player->getLevel()) << c.what;
        EXPECT_EQ(c.posts, log->entries) << c.what;
    }
}

// Rewards (mail, tasks, buys) add counts from replies: two of INT_MAX hold the counter at the
// limit instead of wrapping it negative.
TEST_F(PlayerStateTest, GainedCountersStayAtTheLimit) {
    // Pairs the type number given to gainCounter with the getter of the counter it must raise, so
    // a number wired to the wrong counter shows up as an unchanged value.
    const struct {
        int type;
        std::function<int(CGamePlayerInfoManager*)> read;
    } counters[] = {
        {11, [](auto* p) { return p->getCoins(); }},        {12, [](auto* p) { return p->getCash(); }},
        {13, [](auto* p) { return p->getDust(); }},         {14, [](auto* p) { return p->getEnergy(); }},
        {20, [](auto* p) { return p->getCardBagSize(); }},  {21, [](auto* p) { return p->getFriendLimit(); }},
        {22, [](auto* p) { return p->getItemBagSize(); }},  {27, [](auto* p) { return p->getCorpsCoins(); }},
    };
    // Two gains in a row on the same counter. INT_MAX - 1 followed by 2 would be one more than an
    // int can hold, so the result must stay at INT_MAX.
    const struct {
        const char* what;
        int first, second;
        int expected;
    } gains[] = {
        {"two rewards of INT_MAX", INT_MAX, INT_MAX, INT_MAX},
        {"one past the limit", INT_MAX - 1, 2, INT_MAX},
        {"ordinary rewards add", 20, 22, -1},  // -1: what was held, plus 42
    };
    for (const auto& c : counters) {
        for (const auto& g : gains) {
            CGamePlayerInfoManager::purge();
            player = CGamePlayerInfoManager::getInstance();
            // Read before the gains because a fresh player need not start every counter at 0; the
            // ordinary row then expects this value plus 20 plus 22.
            const int held = c.read(player);
            player->gainCounter(c.type, g.first);
            player->gainCounter(c.type, g.second);
            EXPECT_EQ(g.expected < 0 ? held + 42 : g.expected, c.read(player)) << "type " << c.type << ": " << g.what;
        }
    }
}

// The value is the total minus the experience at which the current level starts: 300 - 250 = 50.
// The second set also shows that it follows the level back down.
TEST_F(PlayerStateTest, ExperienceInsideTheLevel) {
    player->setExp(300);  // level 3, entered at 250
    EXPECT_EQ(50, player->getExpInLevel());
    player->setExp(40);  // level 1: nothing below it
    EXPECT_EQ(40, player->getExpInLevel());
}

// Tiers start at 100, 300 and 600, and the starting score belongs to the new tier: 299 is still
// tier 1, 300 is tier 2. The last tier has no upper end.
TEST_F(PlayerStateTest, RankTiersAtTheirEdges) {
    const std::pair<int, int> cases[] = {
        {99, 0},
        {100, 1},
        {299, 1},
        {300, 2},
        {599, 2},
        {600, 3},
        {5000, 3},
        {0, 0},
        // A negative score has reached no reward level, not all of them.
        {-1, 0},
        {-100000, 0},
    };
    for (auto [score, tier] : cases) EXPECT_EQ(tier, player->getRankTierForScore(score)) << score;
}

// The tier goes 0, 1, 1, 1, 0 over the five calls, so only the second and the last one post. The
// score itself is stored each time, even when it is negative or the tier stays the same.
TEST_F(PlayerStateTest, RankScorePostsOnlyWhenTheTierChanges) {
    observe({"MSG_RANK_SCORE_CHANGED"});
    player->setRankScore(50);  // tier 0 as before
    player->setRankScore(150);
    player->setRankScore(150);
    player->setRankScore(250);
    player->setRankScore(-20);
    EXPECT_EQ(-20, player->getRankScore());
    EXPECT_EQ(0, player->getRankTier());
    EXPECT_EQ((Posts{{"MSG_RANK_SCORE_CHANGED", kBare}, {"MSG_RANK_SCORE_CHANGED", kBare}}), log->entries);
}

TEST_F(PlayerStateTest, NewsSplitsByTheLevel) {
    player->setExp(300);  // level 3
    // The levels are stored as strings, so setNews has to convert them before it can compare them
    // with the player's level.
    auto entry = [](int low, int high) {
        CCDictionary* d = CCDictionary::create();
        d->setObject(CCString::createWithFormat("%d", low), "minLevel");
        d->setObject(CCString::createWithFormat("%d", high), "maxLevel");
        return d;
    };
    CCArray* news = CCArray::create();
    // At level 3 only this entry is active, which also shows that the lower bound is inclusive.
    // The range 5 to 10 is still ahead and 1 to 2 is over, so neither may appear in the active
    // list.
    CCDictionary* now = entry(3, 10);
    CCDictionary* later = entry(5, 10);
    news->addObject(now);
    news->addObject(later);
    news->addObject(entry(1, 2));
    news->addObject(CCDictionary::create());  // 0 to 0: already past
    player->setNews(news, 0);
    ASSERT_EQ(1u, player->getActiveNews()->count());
    EXPECT_EQ(now, player->getActiveNews()->objectAtIndex(0));
    // A null list clears the active news, yet getActiveNews must still return an array, as the
    // next line calls count on it.
    player->setNews(nullptr, 0);
    EXPECT_EQ(0u, player->getActiveNews()->count());
}

// Each field is first moved away from its reset value, or, for the three settings that survive,
// given a value that a reset to 0 would destroy.
TEST_F(PlayerStateTest, ResetEmptiesTheStateAndKeepsTheServerSettings) {
    player->setNickname(CCString::create("Ayla"));
    player->setCorpsName(CCString::create("Wolves"));
    player->setPvpGroup(CCArray::create());
    player->setCoins(5);
    player->setExp(300);
    player->setCorpsId(44);
    player->setFirstMapVisit(false);
    player->setCorpsLeader(true);
    player->setFestival(1);
    player->setShowFirstPay(1);
    player->setAddFriendInterval(30);
    player->setRankScore(400);
    // Attached only after the setters, so that their posts stay out of the log and the final check
    // covers reset alone, which must post nothing.
    observe(kNames);
    player->reset();
    EXPECT_EQ(nullptr, player->getNickname());
    EXPECT_EQ(nullptr, player->getCorpsName());
    EXPECT_EQ(nullptr, player->getPvpGroup());
    EXPECT_EQ(0, player->getCoins());
    EXPECT_EQ(0, player->getExp());
    EXPECT_EQ(0, player->getLevel());
    EXPECT_EQ(0, player->getRankTier());
    // No corps is -1 here, not 0, and the first map visit goes back to true; a reset that simply
    // zeroed the fields would fail both checks.
    EXPECT_EQ(-1, player->getCorpsId());
    EXPECT_TRUE(player->isFirstMapVisit());
    EXPECT_FALSE(player->isCorpsLeader());
    EXPECT_EQ(1, player->getFestival());
    EXPECT_EQ(1, player->getShowFirstPay());
    EXPECT_EQ(30, player->getAddFriendInterval());
    EXPECT_TRUE(log->entries.empty());
}

}  // namespace
