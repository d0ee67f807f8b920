// Every file of the golden folder is one replayed battle: it must end with the hash, frame count
// and result written in it (battle_driver --update rewrites them after a deliberate change).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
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

namespace {

// The class whose hero cast, from a cast line of the battle log: the skill id it names, or the
// copying skill's own id when the hero cast another's skill through a copy; -1 for another line.
int castingClass(const std::string& line) {
    const std::string copy = ", copied by its skill ";
    size_t at = line.find(copy);
    if (at != std::string::npos) return std::atoi(line.c_str() + at + copy.size());
    const std::string cast = " casts skill ";
    at = line.find(cast);
    return at == std::string::npos ? -1 : std::atoi(line.c_str() + at + cast.size());
}

// While it lives, the battle log's cast lines go to castLines().
struct CastLineSink {
    CastLineSink() : level(cocos2d::getLogLevel()) {
        cocos2d::setLogLevel(cocos2d::LogLevel::Info);
        cocos2d::setLogSink([](cocos2d::LogLevel, const std::string& line) {
            if (line.find("casts skill") != std::string::npos) castLines().push_back(line);
        });
    }
    ~CastLineSink() {
        cocos2d::setLogSink(nullptr);
        cocos2d::setLogLevel(level);
    }
    CastLineSink(const CastLineSink&) = delete;
    CastLineSink& operator=(const CastLineSink&) = delete;
    cocos2d::LogLevel level;
};

}  // namespace

TEST(GoldenAllClassesTest, CastingClassComesFromTheCastLine) {
    const struct {
        const char* line;
        int cls;
    } cases[] = {
        {"battle: side 0 slot 2 casts skill 23 (SkillShenXingTaiBao) as a passive", 23},
        {"battle: side 1 slot 4 casts skill 10 (SkillTuXi)", 10},
        {"battle: side 0 slot 1 casts skill 31 (SkillLiangJiFanZhuan), copied by its skill 11", 11},
        {"battle: side 0 slot 1 attacks", -1},
    };
    for (const auto& c : cases) EXPECT_EQ(castingClass(c.line), c.cls) << c.line;
}

// The all-classes battles together let a hero of every skill class cast (in an active cell: the
// back rows repeat the front rows' classes), each on a side of ten heroes that a battle record
// carries whole. The casts are counted per class from the battle log, a passive's by its line
// "as a passive" and a copy's for the class that copied; the counts are kept as the test's
// property "casts_per_class" (class:casts ...).
TEST(GoldenAllClassesTest, EveryClassCastsInTheAllClassesBattles) {
    std::map<int, int> casts;
    int files = 0;
    for (const std::string& path : battletest::goldenFiles()) {
        if (std::filesystem::path(path).stem().string().rfind("skills_all_classes_", 0) != 0) continue;
        ++files;
        BattleCase c;
        std::string error;
        ASSERT_TRUE(BattleCase::load(path, c, error)) << error;
        // From the set-up on: a passive says so when the fight begins.
        castLines().clear();
        CastLineSink sink;
        RecordingServices services;
        BattleDriver d(c);
        ASSERT_TRUE(d.setUp(&error)) << error;
        for (int side = 0; side < 2; ++side) {
            std::vector<Hero*> heroes;
            d.battle()->getSide(side)->getAllHeroes(heroes);
            EXPECT_EQ(heroes.size(), 10u) << path << " side " << side;
        }
        d.runToEnd();
        for (const std::string& line : castLines())
            if (int cls = castingClass(line); cls > 0) ++casts[cls];
    }
    EXPECT_GT(files, 1);
    std::string counts, never;
    for (const auto& [cls, n] : casts) counts += (counts.empty() ? "" : " ") + std::to_string(cls) + ":" + std::to_string(n);
    for (int id = 1; id <= 76; ++id)
        if (id != 48 && !casts.count(id)) never += " " + std::to_string(id);  // 48 has no class
    ::testing::Test::RecordProperty("casts_per_class", counts);
    EXPECT_TRUE(never.empty()) << "classes that no all-classes battle casts:" << never << "\ncasts per class: " << counts;
}
