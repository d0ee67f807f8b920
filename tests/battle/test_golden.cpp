// Every file of the golden folder is one replayed battle: it must end with the hash, frame count
// and result written in it (battle_driver --update rewrites them after a deliberate change).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "GoldenFiles.h"
#include "battle/DataManager.h"
#include "battle/headless/BattleDriver.h"
#include "battle/headless/StaticDataFixture.h"

namespace {

BattleOutcome runCase(const BattleCase& c) {
    BattleDriver d(c);
    std::string error;
    EXPECT_TRUE(d.setUp(&error)) << error;
    return d.runToEnd();
}

class GoldenBattleTest : public ::testing::TestWithParam<std::string> {};

}  // namespace

TEST_P(GoldenBattleTest, EndsWithItsExpectedHash) {
    BattleCase c;
    std::string error;
    ASSERT_TRUE(BattleCase::load(GetParam(), c, error)) << error;
    ASSERT_FALSE(c.expectedHash().empty()) << "no expected hash: run battle_driver --update";
    BattleOutcome first = runCase(c);
    EXPECT_EQ(BattleDriver::hashText(first.hash), c.expectedHash());
    EXPECT_EQ(first.frames, c.json["expected_frames"].asInt());
    EXPECT_EQ(first.result, c.json["expected_result"].asInt());
    // The same battle again in the same process: nothing left over from the first run.
    BattleOutcome second = runCase(c);
    EXPECT_EQ(second.hash, first.hash);
    EXPECT_EQ(second.resultText, first.resultText);
    EXPECT_EQ(DataManager::getInstance(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Files, GoldenBattleTest, ::testing::ValuesIn(battletest::goldenFiles()),
                         battletest::goldenCaseName);

TEST(GoldenBattleFileTest, BrokenFilesAreRefusedWithAReason) {
    BattleCase c;
    std::string error;
    EXPECT_FALSE(BattleCase::load(std::string(QOR_TEST_FIXTURES) + "/battle/missing.json", c, error));
    EXPECT_NE(error.find("cannot read"), std::string::npos);
    EXPECT_FALSE(BattleCase::load(std::string(QOR_TEST_FIXTURES) + "/battle/static.sql", c, error));
    EXPECT_FALSE(error.empty());
}

TEST(GoldenBattleReplayTest, RecordedCastsReplayToTheSameFinalHash) {
    BattleCase played;
    std::string error;
    ASSERT_TRUE(BattleCase::load(std::string(QOR_TEST_FIXTURES) + "/battle/golden/scripted_casts_5v5.json",
                                 played, error))
        << error;
    BattleOutcome first = runCase(played);
    ASSERT_GE(first.replayLog.size(), 3u);

    // The same battle as a replay of what was recorded, with no script of its own.
    BattleCase replay = played;
    replay.script.clear();
    replay.json["description"]["battle_info"]["is_replay"] = "true";
    Json::Value list(Json::arrayValue);
    for (const BattleCommand& c : first.replayLog) {
        Json::Value v;
        v["side"] = c.side;
        v["slot"] = c.slot;
        v["target_side"] = c.targetSide;
        v["target_slot"] = c.targetSlot;
        v["frame"] = c.frame;
        list.append(v);
    }
    replay.json["replay_commands"] = list;
    BattleOutcome second = runCase(replay);
    EXPECT_EQ(second.replayLog, first.replayLog);
    EXPECT_EQ(second.frames, first.frames);
    EXPECT_EQ(second.result, first.result);
    EXPECT_EQ(BattleDriver::hashText(second.hash), BattleDriver::hashText(first.hash));
}
