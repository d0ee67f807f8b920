// Every file of the golden folder is one replayed battle: it must end with the hash, frame count
// and result written in it (battle_driver --update rewrites them after a deliberate change).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "GoldenFiles.h"
#include "battle/BattleSide.h"
#include "battle/DataManager.h"
#include "battle/Hero.h"
#include "battle/headless/BattleDriver.h"
#include "battle/headless/StaticDataFixture.h"
#include "support/RecordingServices.h"

namespace {

BattleOutcome runCase(const BattleCase& c) {
    RecordingServices services;  // hears the battle's end
    BattleDriver d(c);
    std::string error;
    EXPECT_TRUE(d.setUp(&error)) << error;
    return d.runToEnd();
}

class GoldenBattleTest : public ::testing::TestWithParam<std::string> {};

// The cast lines of the battle log, as a log sink hears them.
std::vector<std::string>& castLines() {
    static std::vector<std::string> lines;
    return lines;
}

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

// A golden file may list skills that its heroes must cast on both sides ("cast_on_both_sides", or
// on the own side alone against a boss, "cast_on_own_side"): a cast event of a hero carrying the
// skill, on each side, so the file keeps casting what it names when the rules change.
TEST_P(GoldenBattleTest, CastsTheSkillsItNamesOnBothSides) {
    BattleCase c;
    std::string error;
    ASSERT_TRUE(BattleCase::load(GetParam(), c, error)) << error;
    const bool ownOnly = c.json["cast_on_own_side"].isArray();
    const Json::Value& named = c.json[ownOnly ? "cast_on_own_side" : "cast_on_both_sides"];
    if (!named.isArray()) return;
    const std::vector<int> sides = ownOnly ? std::vector<int>{0} : std::vector<int>{0, 1};
    RecordingServices services;
    BattleDriver d(c);
    ASSERT_TRUE(d.setUp(&error)) << error;
    castLines().clear();
    const cocos2d::LogLevel level = cocos2d::getLogLevel();
    cocos2d::setLogLevel(cocos2d::LogLevel::Info);
    cocos2d::setLogSink([](cocos2d::LogLevel, const std::string& line) {
        if (line.find("casts skill") != std::string::npos) castLines().push_back(line);
    });
    d.runToEnd();
    cocos2d::setLogSink(nullptr);
    cocos2d::setLogLevel(level);
    std::set<std::pair<int, int>> cast;  // skill, side
    for (const BattleStatRecord& r : d.battle()->getStatistics())
        if (r.kind == 6)
            if (Hero* h = d.battle()->findHeroByObjectId(r.heroObjectId)) {
                // The skill the hero came with (a copying skill gives the hero another).
                HeroBattleInfo info;
                h->getOriginalBattleInfo(info);
                cast.insert({info.skill.skillId, h->getSide()});
            }
    for (const Json::Value& v : named)
        for (int side : sides)
            EXPECT_TRUE(cast.count({v.asInt(), side})) << "skill " << v.asInt() << " never cast by side " << side;
    // The battle log names each cast with the cell, the skill id and the skill's class (a copying
    // skill's with the class it took and its own id).
    for (const Json::Value& v : named)
        for (int side : sides) {
            const std::string line = "side " + std::to_string(side) + " slot ";
            const std::string own = " casts skill " + std::to_string(v.asInt()) + " (Skill";
            const std::string copy = ", copied by its skill " + std::to_string(v.asInt());
            EXPECT_TRUE(std::any_of(castLines().begin(), castLines().end(), [&](const std::string& l) {
                return l.find(line) != std::string::npos &&
                       (l.find(own) != std::string::npos || l.find(copy) != std::string::npos);
            })) << "no log line of skill " << v.asInt() << " cast by side " << side;
        }
}

// The all-classes battles together field a hero of every skill class, each of them on a side of
// ten heroes that a battle record carries whole.
TEST(GoldenAllClassesTest, TheAllClassesBattlesFieldEveryClass) {
    std::set<int> fielded;
    int files = 0;
    for (const std::string& path : battletest::goldenFiles()) {
        if (std::filesystem::path(path).stem().string().rfind("skills_all_classes_", 0) != 0) continue;
        ++files;
        BattleCase c;
        std::string error;
        ASSERT_TRUE(BattleCase::load(path, c, error)) << error;
        RecordingServices services;
        BattleDriver d(c);
        ASSERT_TRUE(d.setUp(&error)) << error;
        for (int side = 0; side < 2; ++side) {
            std::vector<Hero*> heroes;
            d.battle()->getSide(side)->getAllHeroes(heroes);
            EXPECT_EQ(heroes.size(), 10u) << path << " side " << side;
            for (Hero* h : heroes) {
                HeroBattleInfo info;  // the skill the hero came with (a copying skill takes another)
                h->getOriginalBattleInfo(info);
                fielded.insert(info.skill.skillId);
            }
        }
    }
    EXPECT_GT(files, 1);
    std::set<int> every;
    for (int id = 1; id <= 76; ++id)
        if (id != 48) every.insert(id);  // 48 has no class
    EXPECT_EQ(fielded, every);
}
