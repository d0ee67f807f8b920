// Battle starts: the description each kind hands to the battle model, the battle context and
// options it leaves, and the starts that must not change the scene.
#include <filesystem>
#include <functional>
#include <utility>
#include <vector>

#include "BattleStartFixture.h"
#include "session/CGameBattleFlow.h"
#include "map/StageStoryManager.h"
#include "player/FTUEManager.h"

// The tests call the start methods of CGameBattleFlow and look at three places afterwards: the
// player manager for the context, the loaded description for the battle's data, and the scene
// manager for the change of scene. A table covers what the kinds have in common, and single tests
// cover options, tickets, tutorial steps and refused starts. A start looks up its level first,
// then sets the context, then builds the own side, and only with that side does it load a
// description and change the scene. A test that starts two battles with scene changes lets the
// first transition finish in between.
USING_NS_CC;

namespace {

using apptest::BattleStartTest;

// One kind of start with the context and description it must leave. Only paths that matter for the
// kind are listed in expected, since the own side is checked for every row.
struct StartCase {
    const char* name;
    // A callable, not a finished result, so that the start and its cocos2d objects are made inside
    // the running test and not when the table is built.
    std::function<void(CGamePlayerInfoManager*)> start;
    int kind;
    // -1 is the value of a cleared context, so a row with -1 expects a start that sets no energy
    // cost.
    int energyCost;
    float fade;  // the scene change it asks for; -1 at once
    std::vector<std::pair<const char*, const char*>> expected;
};

// A ready enemy side with no cards. The marker key has no use in a battle here; finding it under
// "remote" shows that the start passes the given dictionary's content through.
CCDictionary* wildMonsters() {
    CCDictionary* m = CCDictionary::create();
    m->setObject(CCString::create("0"), "boss_id");
    m->setObject(CCArray::create(), "fight_card_list");
    m->setObject(CCString::create("wild"), "marker");
    return m;
}

// The own side every start builds from the first group.
const std::vector<std::pair<const char*, const char*>> kLocalSide = {
    {"local/potion_id", "0"},
    {"local/hp_scale", "1.000000"},
    {"local/commander/commander_name", "Ann"},
    {"local/commander/commander_id", "12"},
    {"local/commander/commander_skill_level", "1"},
    {"local/commander/commander_init_hp", "-1"},
    {"local/fight_card_list", "<array:2>"},
    {"local/fight_card_list/0/hero_id", "1001"},
    {"local/fight_card_list/0/hero_level", "10"},
    {"local/fight_card_list/0/skill_level", "3"},
    {"local/fight_card_list/0/hero_uid", "501"},
    {"local/fight_card_list/0/equip/1", "12"},
    {"local/fight_card_list/0/fequip/0", "7"},
    {"local/fight_card_list/0/weapon", "0"},
    {"local/fight_card_list/0/hero_init_hp", "-1"},
    {"local/fight_card_list/1/equip", "<none>"},
    {"local/fight_card_list/1/fequip", "<none>"},
    {"local/fight_card_list/1/weapon", "3"},  // the weapon's id, not its card's
};

// Rows that share a level show what depends on the kind. Level 40001 gives the commander full HP
// (-1) in a single corps battle but 800 in a team battle without server state. Level 101 has no
// "battle_info" in the tutorial start, while the normal dungeon start fills it.
std::vector<StartCase> startCases() {
    return {
        {"Dungeon",
         [](CGamePlayerInfoManager*) { CGameBattleFlow::getInstance()->startDungeonBattle(1, 101, 0.25f); },
         1,
         5,
         0.5f,
         {{"battle_info/drop_rate", "0.250000"},
          {"battle_info/total_game_time", "90"},
          {"remote/commander/commander_id", "7"},
          {"remote/commander/commander_init_hp", "-1"},
          {"remote/hp_scale", "1"},
          {"remote/fight_card_list/0/hero_uid", "1000"},
          {"remote/fight_card_list/1/hero_uid", "1003"},
          {"remote/fight_card_list/1/hero_level", "4"},
          {"remote/cv_offset", "0.00"},
          {"remote/cv_offset_min", "0.00"}}},
        {"Supply",
         [](CGamePlayerInfoManager*) { CGameBattleFlow::getInstance()->startSupplyBattle(1, 101, 0.5f); },
         8,
         5,
         0.5f,
         {{"battle_info/drop_rate", "0.500000"}, {"remote/commander/commander_id", "7"}}},
        {"Tutorial",
         [](CGamePlayerInfoManager*) { CGameBattleFlow::getInstance()->startTutorialDungeonBattle(1, 101); },
         1,
         5,
         -1,
         {{"battle_info", "<none>"}, {"remote/fight_card_list", "<array:2>"}}},
        {"Wild",
         [](CGamePlayerInfoManager*) { CGameBattleFlow::getInstance()->startWildBattle(3, wildMonsters(), 0.1f); },
         2,
         8,
         0.5f,
         {{"battle_info/drop_rate", "0.100000"},
          {"battle_info/total_game_time", "75"},
          {"remote/marker", "wild"}}},
        {"Boss",
         [](CGamePlayerInfoManager*) { CGameBattleFlow::getInstance()->startBossBattle(5, 1201, 300, 900, 40, 150); },
         5,
         -1,
         0.5f,
         {{"battle_info/total_game_time", "150"}, {"battle_info/drop_rate", "<none>"}, {"remote", "<dict>"}}},
        {"CorpsSingle",
         [](CGamePlayerInfoManager*) { CGameBattleFlow::getInstance()->startCorpsSingleBattle(40, 40001, 0.2f); },
         9,
         4,
         0.5f,
         {{"battle_info/total_game_time", "120"},
          {"remote/commander/commander_id", "3"},
          {"remote/commander/commander_init_hp", "-1"}}},
        {"CorpsTeamMonsters",
         [](CGamePlayerInfoManager*) { CGameBattleFlow::getInstance()->startCorpsTeamBattle(40, 40001, nullptr, 0.2f); },
         10,
         4,
         0.5f,
         {{"remote/commander/commander_init_hp", "800"}, {"remote/hp_scale", "1.500000"}}},
        {"CorpsTeamBoss",
         [](CGamePlayerInfoManager*) { CGameBattleFlow::getInstance()->startCorpsTeamBattle(40, 40002, nullptr, 0.2f); },
         10,
         4,
         0.5f,
         {{"battle_info/total_game_time", "130"}, {"remote/fight_card_list", "<none>"}}},
    };
}

class StartKindTest : public BattleStartTest, public ::testing::WithParamInterface<StartCase> {};

// Context is checked first, then the description, then the scene.
TEST_P(StartKindTest, BuildsTheDescriptionAndShowsTheBattle) {
    const StartCase& c = GetParam();
    c.start(player);
    EXPECT_TRUE(player->isInBattle());
    EXPECT_EQ(c.kind, player->getBattleKind());
    EXPECT_EQ(c.energyCost, player->getEnergyCost());
    // Stops here when nothing was loaded, because the path checks below need a description to
    // read.
    ASSERT_NE(nullptr, loaded());
    for (const auto& [path, value] : kLocalSide) EXPECT_EQ(value, at(loaded(), path)) << path;
    for (const auto& [path, value] : c.expected) EXPECT_EQ(value, at(loaded(), path)) << path;
    // A negative fade means the battle scene must already be on top of the stack, with no frame
    // run in between.
    if (c.fade < 0) {
        EXPECT_EQ(sessiontest::battleScene(), manager->getSceneStack().back());
    } else {
        EXPECT_TRUE(manager->isTransitionRunning());
        // The wait covers two fade lengths plus a margin: 2 * 0.5 + 0.2 = 1.2 seconds.
        seconds(2 * c.fade + 0.2);
        EXPECT_EQ(sessiontest::battleScene(), manager->getSceneStack().back());
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, StartKindTest, ::testing::ValuesIn(startCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// The context is set before the own side is built, so a start that fails for lack of a group still
// leaves the player marked as in battle.
TEST_F(BattleStartTest, StartsWithoutGroupsSetTheContextButChangeNoScene) {
    HomeData::getInstance()->getGroups()->removeAllObjects();
    EXPECT_EQ(nullptr, CGameBattleFlow::getInstance()->createLocalSideInfo());
    CCScene* before = manager->getSceneStack().back();
    std::vector<std::function<void()>> starts = {
        [&] { CGameBattleFlow::getInstance()->startDungeonBattle(1, 101, 0.25f); },
        [&] { CGameBattleFlow::getInstance()->startTutorialDungeonBattle(1, 101); },
        [&] { CGameBattleFlow::getInstance()->startCorpsSingleBattle(40, 40001, 0.2f); },
        [&] { CGameBattleFlow::getInstance()->startCorpsTeamBattle(40, 40001, nullptr, 0.2f); },
        [&] { CGameBattleFlow::getInstance()->startWildBattle(3, wildMonsters(), 0.1f); },
    };
    for (auto& start : starts) {
        // Clears what the previous start left. Without it, the in-battle flag and kind of the
        // first start would satisfy the checks for the later ones.
        player->resetBattleContext();
        start();
        EXPECT_TRUE(player->isInBattle());
        EXPECT_NE(0, player->getBattleKind());
        EXPECT_EQ(nullptr, loaded());
        EXPECT_FALSE(manager->isTransitionRunning());
    }
    // The same scene object must be on top after all five starts, which also rules out a change
    // made at once without a transition.
    EXPECT_EQ(before, manager->getSceneStack().back());
}

// Unlike a missing group, a missing level record is noticed before the context is touched, so the
// kind stays 0 and the player stays out of battle.
TEST_F(BattleStartTest, LevelWithoutRecordStartsNothing) {
    CGameBattleFlow::getInstance()->startDungeonBattle(1, 555, 0.25f);
    CGameBattleFlow::getInstance()->startCorpsTeamBattle(40, 555, nullptr, 0.2f);
    EXPECT_FALSE(player->isInBattle());
    EXPECT_EQ(0, player->getBattleKind());
    EXPECT_EQ(nullptr, loaded());
    EXPECT_FALSE(manager->isTransitionRunning());
}

TEST_F(BattleStartTest, DungeonStartOptions) {
    CGameBattleFlow::getInstance()->startDungeonBattle(1, 102, 0.4f);
    const BattleParams& p = battleParams();
    EXPECT_FLOAT_EQ(0.4f, p.drop_rate);
    // A boss commander turns the stage into a boss battle.
    EXPECT_EQ(2, p.enemy_type);
    // The boss id comes from the level's own record, as the start was given only the dungeon, the
    // level and the drop rate.
    EXPECT_EQ(1201, p.boss_id);
    EXPECT_EQ(95, p.total_game_time);
    EXPECT_EQ(-1, p.tip_id);
}

// The first chapter's tutorial steps choose the battle options of a dungeon level.
TEST_F(BattleStartTest, TutorialStepsChooseTheDungeonOptions) {
    namespace fs = std::filesystem;
    // The tutorial files are added to the resources the fixture already laid out. Without an
    // overwrite option, std::filesystem::copy throws if a file of the same name exists, so the two
    // sets must not overlap.
    fs::copy(fs::path(QOR_TEST_FIXTURES) / "app" / "battle_starts", m_root / "res",
             fs::copy_options::recursive);
    FTUEManager* ftue = FTUEManager::getInstance();
    // Checks the precondition: the step must still be open, or the options expected next would not
    // be chosen.
    ASSERT_TRUE(ftue->canRunAnyStep(1, "kFTUE_FTUE_2_1_1"));
    CGameBattleFlow::getInstance()->startDungeonBattle(1, 101, 0.2f);
    // With the step open, the start sets status 2 and a fixed random seed of 1. Once the step is
    // done, the status expected below is -1.
    EXPECT_EQ(2, battleParams().ftue_status);
    EXPECT_DOUBLE_EQ(1.0, battleParams().random_seed);

    // With the second chapter's step done, the boss tip's story comes with level 4's stage options.
    ASSERT_TRUE(ftue->startStep("kFTUE_FTUE_2_1_1", nullptr, nullptr, CCPointZero));
    ftue->finishStep("kFTUE_FTUE_2_1_1", false);
    // Lets the transition of the first start end before another battle is started, with the same
    // 1.2 seconds as two half-second fades and a margin.
    seconds(1.2);
    CGameBattleFlow::getInstance()->startDungeonBattle(1, 4, 0.2f);
    EXPECT_EQ(-1, battleParams().ftue_status);
    EXPECT_EQ(4, battleParams().level_id);
    EXPECT_EQ(4, battleParams().tip_id);
    EXPECT_EQ("Data/FTUE_4_Story.dat", StageStoryManager::getInstance()->getStoryPath());
}

TEST_F(BattleStartTest, BossStartSpendsATicketAndSetsTheBossOptions) {
    player->getVipData().setBossTickets(3);
    // The boss's current HP (300) comes before its maximum (900) in the arguments. Then follow the
    // coin limit and the battle time in seconds.
    CGameBattleFlow::getInstance()->startBossBattle(5, 1201, 300, 900, 40, 150);
    EXPECT_EQ(2, player->getVipData().getBossTickets());
    EXPECT_EQ(1201, player->getBattleBossId());
    const BattleParams& p = battleParams();
    EXPECT_EQ(900, p.reset_boss_max_hp);
    EXPECT_EQ(300, p.reset_boss_hp);
    EXPECT_EQ(40, p.reset_coin_max);
    EXPECT_EQ(2, p.enemy_type);
}

// The order of the two starts is the point: the boss id left by the first must not leak into a
// battle against monsters.
TEST_F(BattleStartTest, CorpsMonsterStartAfterABossStartClearsTheBoss) {
    CCDictionary* corps = CCDictionary::create();
    corps->setObject(CCString::create("5000"), "boss_max_hp");
    corps->setObject(CCString::create("1200"), "boss_hp");
    corps->setObject(CCString::create("60"), "coins_up");
    // CCDictionary::create returns an autoreleased object, which would be freed when a frame
    // drains the pool. The release at the end balances this.
    corps->retain();  // across the frames of the first battle's transition
    CGameBattleFlow::getInstance()->startCorpsTeamBattle(40, 40002, corps, 0.2f);
    EXPECT_EQ(1202, player->getBattleBossId());
    EXPECT_EQ(5000, battleParams().reset_boss_max_hp);
    EXPECT_EQ(1200, battleParams().reset_boss_hp);
    seconds(1.2);
    // The same corps dictionary is passed again, although its boss HP values mean nothing to a
    // monster level. Its coin limit of 60 is still used.
    CGameBattleFlow::getInstance()->startCorpsTeamBattle(40, 40001, corps, 0.2f);
    EXPECT_EQ(-1, player->getBattleBossId());
    EXPECT_EQ(60, battleParams().reset_coin_max);
    // The server's corps state is the options, with the level's hero HP factor.
    EXPECT_EQ("1.500000", at(loaded(), "remote/hp_scale"));
    // With server state that names no commander HP the commander starts at full HP, whereas a null
    // state gives the 800 of the CorpsTeamMonsters row.
    EXPECT_EQ("-1", at(loaded(), "remote/commander/commander_init_hp"));
    corps->release();
}

TEST_F(BattleStartTest, ResetClearsTheBattleContextButKeepsTheReplayRecord) {
    // About the smallest record the tests use: no heroes on either side, no commands, and a battle
    // type. It is enough to set a record id and a context to clear.
    CGameBattleFlow::getInstance()->startReplayBattle(77, "lhc:0,rhc:0,boc:0,bt:6,");
    player->reset();
    EXPECT_EQ(-1, player->getBattleDungeonId());
    EXPECT_EQ(-1, player->getBattleLevelId());
    EXPECT_EQ(-1, player->getBattleBossId());
    EXPECT_EQ(-1, player->getEnergyCost());
    EXPECT_EQ(0, player->getBattleKind());
    EXPECT_FALSE(player->isInBattle());
    // The id outlives the reset, so code that runs after it can still tell which record was
    // played.
    EXPECT_EQ(77, player->getReplayRecordId());
}

}  // namespace
