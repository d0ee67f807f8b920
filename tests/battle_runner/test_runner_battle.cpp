// The headless runner's battle file: started through the replay start from the record its battle
// writes when played, it sets up the same battle as the description loaded directly, with the
// casts the played battle recorded; a file whose record cannot carry its battle is refused.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/RecordingServices.h"
#include "support/SceneTestSupport.h"
#include "app/battle_runner/RunnerBattle.h"
#include "battle/BattleSetup.h"
#include "battle/DataManager.h"
#include "battle/headless/BattleDriver.h"
#include "battle/view/BattleScene.h"
#include "player/CGamePlayerInfoManager.h"

USING_NS_CC;

namespace {

const std::string kFile = std::string(QOR_TEST_FIXTURES) + "/battle/golden/stage_5v5_attacks_to_the_end.json";

// What decides the battle in a side's set-up, as text.
std::string sideText(const SideSetup& side) {
    std::string out = side.commander.name + " c" + std::to_string(side.commander.commanderId) + " hp" +
                      std::to_string(side.commander.hp) + "/" + std::to_string(side.commander.initialHp) +
                      " potion" + std::to_string(side.potionId) + " scale" + std::to_string(side.hpScale) +
                      " cv" + std::to_string(side.cvOffset) + "\n";
    for (const HeroBattleInfo& h : side.heroes) {
        out += std::to_string(h.heroId) + " uid" + std::to_string(h.uid) + " lv" + std::to_string(h.level) + " sk" +
               std::to_string(h.skill.skillId) + "/" + std::to_string(h.skill.level) + " hp" +
               std::to_string(h.hp) + "/" + std::to_string(h.initialHp) + " at" + std::to_string(h.attack) +
               " df" + std::to_string(h.defence) + " w" + std::to_string(h.weaponId) + " e" +
               std::to_string(h.equip.size()) + " f" + std::to_string(h.fequip.size()) + "\n";
    }
    return out;
}

std::string paramsText() {
    const BattleParams& p = battleParams();
    return "type" + std::to_string(p.battle_type) + " enemy" + std::to_string(p.enemy_type) + " dungeon" +
           std::to_string(p.dungeon_id) + " level" + std::to_string(p.level_id) + " time" +
           std::to_string(p.total_game_time) + " seed" + std::to_string(p.random_seed) + " drops" +
           std::to_string(p.enable_item_drop) + " prepare" + std::to_string(p.enable_battle_prepare);
}

class RunnerBattleTest : public apptest::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        BattleSetup::purge();
        start();
    }
    void TearDown() override {
        RunnerBattle::stop();
        BattleScene::purgeInstance();
        DataManager::destroyInstance();
        BattleSetup::purge();
        CGamePlayerInfoManager::purge();
        SceneTest::TearDown();
    }
    RecordingServices services;
};

}  // namespace

TEST_F(RunnerBattleTest, TheFileIsReplayedFromTheRecordItsDescriptionWrites) {
    BattleCase c;
    std::string error;
    ASSERT_TRUE(BattleCase::load(kFile, c, error)) << error;
    ASSERT_TRUE(BattleDriver::loadDescription(c, &error)) << error;
    // The seed a battle state settles on.
    DataManager::create(battleParams().random_seed, false, nullptr);
    DataManager::destroyInstance();
    const std::string own = sideText(BattleSetup::shared().sides[0]);
    const std::string enemy = sideText(BattleSetup::shared().sides[1]);
    const std::string params = paramsText();
    const std::string record = RunnerBattle::recordOfLoadedDescription();
    EXPECT_EQ(DataManager::getInstance(), nullptr);
    ASSERT_NE(record.find("hc:10,"), std::string::npos) << record;
    BattleSetup::purge();
    // The casts the file's battle records when it is played.
    std::vector<BattleCommand> played;
    {
        BattleDriver driver(c);
        ASSERT_TRUE(driver.setUp(&error)) << error;
        played = driver.runToEnd().replayLog;
    }
    ASSERT_FALSE(played.empty());

    ASSERT_TRUE(RunnerBattle::start(kFile, &error)) << error;
    CGamePlayerInfoManager* player = CGamePlayerInfoManager::getInstance();
    EXPECT_EQ(player->getBattleKind(), 12);  // a replay: no server hears of the result
    EXPECT_TRUE(player->isInBattle());
    EXPECT_TRUE(battleParams().is_replay);
    EXPECT_EQ(sideText(BattleSetup::shared().sides[0]), own);
    EXPECT_EQ(sideText(BattleSetup::shared().sides[1]), enemy);
    EXPECT_EQ(paramsText(), params);
    // Each hero starts in the cell it was listed in.
    for (int cell = 0; cell < 10; ++cell) EXPECT_EQ(BattleSetup::shared().replayFormations[0][cell], cell);
    const std::vector<BattleCommand>& replay = BattleSetup::shared().replayCommands;
    ASSERT_EQ(replay.size(), played.size());
    for (size_t i = 0; i < played.size(); ++i) {
        EXPECT_EQ(replay[i].side, played[i].side) << i;
        EXPECT_EQ(replay[i].slot, played[i].slot) << i;
        EXPECT_EQ(replay[i].targetSide, played[i].targetSide) << i;
        EXPECT_EQ(replay[i].targetSlot, played[i].targetSlot) << i;
        EXPECT_EQ(replay[i].frame, played[i].frame) << i;
    }
    seconds(1);
    EXPECT_EQ(director->getRunningScene(), BattleScene::getInstance());
}

TEST_F(RunnerBattleTest, AFileItsRecordCannotCarryIsRefused) {
    // The stage file with an eleventh hero on the own side, in a folder of its own; its static
    // data named from there.
    BattleCase stage;
    std::string error;
    ASSERT_TRUE(BattleCase::load(kFile, stage, error)) << error;
    Json::Value& cards = stage.json["description"]["local"]["fight_card_list"];
    cards.append(cards[0u]);
    cards[cards.size() - 1]["hero_uid"] = "99";
    char folder[] = "/tmp/qor-eleven-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::filesystem::path data =
        std::filesystem::relative(std::string(QOR_TEST_FIXTURES) + "/battle/static.sql", folder);
    stage.json["static_data"] = data.string();
    const std::string eleven = std::string(folder) + "/eleven_heroes.json";
    {
        std::ofstream out(eleven);
        out << Json::writeString(Json::StreamWriterBuilder(), stage.json);
    }
    const struct {
        std::string file;
        const char* reason;
    } cases[] = {
        {std::string(QOR_TEST_FIXTURES) + "/battle/golden/skills_46_50.json", "keeps no record of side 0's scripted casts"},
        {eleven, "at most ten heroes a side, and side 0 has 11"},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(RunnerBattle::start(c.file, &error)) << c.file;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_FALSE(CGamePlayerInfoManager::getInstance()->isInBattle()) << c.file;
    }
    std::filesystem::remove_all(folder);
    // As the player's own battle the file is played, not replayed from a record.
    EXPECT_TRUE(RunnerBattle::start(cases[0].file, &error, false)) << error;
}

// A file's replay commands play in its replay only where its own battle plays them: a file that is
// no replay (nor a scripted battle) replays the casts its battle recorded, a replay file its own
// commands.
TEST_F(RunnerBattleTest, AFilesReplayCommandsPlayOnlyWhereItsBattlePlaysThem) {
    BattleCase stage;
    std::string error;
    ASSERT_TRUE(BattleCase::load(kFile, stage, error)) << error;
    Json::Value command;
    command["frame"] = 3;
    command["side"] = 0;
    command["slot"] = 4;
    command["target_side"] = 1;
    command["target_slot"] = 2;
    stage.json["replay_commands"].append(command);
    char folder[] = "/tmp/qor-replay-commands-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    stage.json["static_data"] =
        std::filesystem::relative(std::string(QOR_TEST_FIXTURES) + "/battle/static.sql", folder).string();
    auto write = [&](const char* name) {
        const std::string file = std::string(folder) + "/" + name;
        std::ofstream out(file);
        out << Json::writeString(Json::StreamWriterBuilder(), stage.json);
        return file;
    };
    const std::string played = write("played.json");
    stage.json["description"]["battle_info"]["is_replay"] = "true";
    const std::string replay = write("replay.json");

    BattleCase c;
    ASSERT_TRUE(BattleCase::load(played, c, error)) << error;
    std::vector<BattleCommand> recorded;
    {
        BattleDriver driver(c);
        ASSERT_TRUE(driver.setUp(&error)) << error;
        recorded = driver.runToEnd().replayLog;
    }
    ASSERT_TRUE(RunnerBattle::start(played, &error)) << error;
    std::vector<BattleCommand> commands = BattleSetup::shared().replayCommands;
    ASSERT_EQ(commands.size(), recorded.size());
    for (size_t i = 0; i < commands.size(); ++i) EXPECT_EQ(commands[i].frame, recorded[i].frame) << i;
    RunnerBattle::stop();
    BattleScene::purgeInstance();
    DataManager::destroyInstance();

    ASSERT_TRUE(RunnerBattle::start(replay, &error)) << error;
    commands = BattleSetup::shared().replayCommands;
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].frame, 3);
    EXPECT_EQ(commands[0].slot, 4);
    EXPECT_EQ(commands[0].targetSlot, 2);
    std::filesystem::remove_all(folder);
}

TEST_F(RunnerBattleTest, AFileWithoutADescriptionStartsNothing) {
    std::string error;
    EXPECT_FALSE(RunnerBattle::start(std::string(QOR_TEST_FIXTURES) + "/battle/static.sql", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(CGamePlayerInfoManager::getInstance()->isInBattle());
}
