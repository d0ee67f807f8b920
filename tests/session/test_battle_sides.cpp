// The sides of a battle description built from other players' cards, and the opponents'
// difficulty offset from the scores of the earlier levels of the difficulty table.
#include <vector>

#include "BattleStartFixture.h"
#include "session/CGameBattleFlow.h"
#include "map/model/DungeonLevelInfo.h"

// Both groups of tests feed hand-made input to CGameBattleFlow or the map registry and read the
// result back as text. The side tests build cocos2d dictionaries with string values, then check
// single cells through slash-separated paths, where an array shows as "<array:n>". The offset
// tests are driven by a table: a case writes scores and a failed flag into the player's progress,
// asks for one level's offset, and compares both the returned offset and the minimum handed back
// through a pointer. The progress has to be written before that call, because the offset is worked
// out from it.
USING_NS_CC;

namespace {

using apptest::BattleStartTest;

// Numbers go in as strings, the form the expectations read back. A null cardId leaves the
// "card_id" key out altogether, which is how a test makes an empty cell.
CCDictionary* card(const char* cardId, const char* level, const char* skill) {
    CCDictionary* c = CCDictionary::create();
    if (cardId) c->setObject(CCString::create(cardId), "card_id");
    c->setObject(CCString::create(level), "card_level");
    c->setObject(CCString::create(skill), "skill_level");
    return c;
}

TEST_F(BattleStartTest, AnotherPlayersSideAlwaysHasTenCards) {
    CCDictionary* player0 = CCDictionary::create();
    CCArray* list = CCArray::create();
    CCDictionary* first = card("1003", "20", "4");
    CCDictionary* equip = CCDictionary::create();
    // Of the two equip entries, the zero is dropped and 41 moves to index 0, so the result has one
    // element. The bind_equip entries below are treated differently: their zero is kept and two
    // elements come out.
    equip->setObject(CCString::create("0"), "head");
    equip->setObject(CCString::create("41"), "body");
    first->setObject(equip, "equip");
    CCDictionary* bound = CCDictionary::create();
    bound->setObject(CCString::create("0"), "x");
    bound->setObject(CCString::create("9"), "y");
    first->setObject(bound, "bind_equip");
    CCArray* rune = CCArray::create();
    rune->addObject(CCString::create("5"));
    first->setObject(rune, "rune");
    list->addObject(first);
    list->addObject(card(nullptr, "7", "7"));
    list->addObject(card("1004", "1", "1"));
    list->addObject(card("1005", "2", "2"));
    player0->setObject(list, "fight_card_list");
    player0->setObject(CCString::create("14"), "commander_id");
    player0->setObject(CCString::create("bob"), "user_name");
    player0->setObject(CCString::create("Captain"), "commander_name");

    // The second argument picks the commander's name: 0 takes "commander_name", 1 takes
    // "user_name". The caller owns the returned side, hence the release after the checks.
    CCDictionary* side = CGameBattleFlow::getInstance()->createSideFromFightCards(player0, 0);
    EXPECT_EQ("<array:10>", at(side, "fight_card_list"));
    EXPECT_EQ("1003", at(side, "fight_card_list/0/hero_id"));
    EXPECT_EQ("20", at(side, "fight_card_list/0/hero_level"));
    EXPECT_EQ("<array:1>", at(side, "fight_card_list/0/equip"));
    EXPECT_EQ("41", at(side, "fight_card_list/0/equip/0"));
    EXPECT_EQ("<array:2>", at(side, "fight_card_list/0/fequip"));
    EXPECT_EQ("5", at(side, "fight_card_list/0/rune/0"));
    // A card without a card id is an empty cell.
    EXPECT_EQ("0", at(side, "fight_card_list/1/hero_id"));
    // The input card had level 7, so a missing card id clears the level as well instead of passing
    // it on.
    EXPECT_EQ("0", at(side, "fight_card_list/1/hero_level"));
    EXPECT_EQ("<array:0>", at(side, "fight_card_list/1/rune"));
    // Four cards went in, so cells 4 to 9 are padding. They still need empty arrays under the
    // three list keys, not absent ones.
    for (int i = 4; i < 10; ++i) {
        std::string entry = "fight_card_list/" + std::to_string(i) + "/";
        EXPECT_EQ("0", at(side, entry + "hero_id"));
        EXPECT_EQ("<array:0>", at(side, entry + "rune"));
        EXPECT_EQ("<array:0>", at(side, entry + "equip"));
        EXPECT_EQ("<array:0>", at(side, entry + "fequip"));
    }
    EXPECT_EQ("14", at(side, "commander/commander_id"));
    EXPECT_EQ("Captain", at(side, "commander/commander_name"));
    // The input holds no commander skill level, so 1 is the default.
    EXPECT_EQ("1", at(side, "commander/commander_skill_level"));
    side->release();

    side = CGameBattleFlow::getInstance()->createSideFromFightCards(player0, 1);
    EXPECT_EQ("bob", at(side, "commander/commander_name"));
    side->release();
}

TEST_F(BattleStartTest, EnemySideTakesTheServersOptions) {
    DungeonLevelInfo* level = loadLevelInfo(101);
    ASSERT_NE(nullptr, level);
    CCDictionary* options = CCDictionary::create();
    options->setObject(CCString::create("2.5"), "hp_scale");
    options->setObject(CCString::create("900"), "commander_init_hp");
    CCArray* hps = CCArray::create();
    // The list is indexed by cell, not by position among the monsters. The second monster reads
    // index 3, the one holding -5, while index 1 would have given 101.
    for (int i = 0; i < 11; ++i) hps->addObject(CCString::createWithFormat("%d", i == 3 ? -5 : 100 + i));
    options->setObject(hps, "hero_hps");
    CCDictionary* remote = MapDungeonRegistry::getInstance()->createEnemyTeamInfo(level, options);
    EXPECT_EQ("2.500000", at(remote, "hp_scale"));
    EXPECT_EQ("900", at(remote, "commander/commander_init_hp"));
    EXPECT_EQ("100", at(remote, "fight_card_list/0/hero_init_hp"));
    // A negative HP of the server's list means full HP.
    EXPECT_EQ("-1", at(remote, "fight_card_list/1/hero_init_hp"));
    EXPECT_EQ("<array:6>", at(remote, "fight_card_list/0/equip"));
    EXPECT_EQ(nullptr, MapDungeonRegistry::getInstance()->createEnemyTeamInfo(nullptr, options));
}

// One row of the table. The name becomes the test's suffix, so it must be unique and hold only
// letters, digits or underscores.
struct OffsetCase {
    const char* name;
    int levelId;
    std::vector<std::pair<int, int>> scores;  // level id, score
    int failedLevel;                          // 0 none
    float offset;
    float min;  // 99 unchanged
};

class DifficultyTest : public BattleStartTest, public ::testing::WithParamInterface<OffsetCase> {};

// Table: 101 (1, -1), 102 (0.4, -0.4), 103 (0.5, -0.2), 104 (1, -1); dungeon 2's level 201 lies
// outside it and never counts.
TEST_P(DifficultyTest, OffsetFromEarlierScores) {
    const OffsetCase& c = GetParam();
    // The dungeon id is the level id divided by 100 as integers: 101 gives 1 and 201 gives 2.
    for (auto [level, score] : c.scores) player->findLevelProgress(level / 100, level)->score = score;
    if (c.failedLevel) player->findLevelProgress(c.failedLevel / 100, c.failedLevel)->failed = true;
    // 99 lies outside the table's range of -1 to 1, so finding it afterwards proves that the call
    // never wrote the minimum.
    float min = 99;
    // With earlier scores only, the expected values fit (average - 50) / 50, held between the
    // level's two limits. A score of 45 gives -0.1. A score of 10 gives -0.8, raised to -0.4 for
    // level 102. Scores 90 and 80 average 85 and give 0.7, cut to 0.5 for level 103.
    EXPECT_FLOAT_EQ(c.offset, CGameBattleFlow::getInstance()->getDifficultyOffset(c.levelId, &min));
    EXPECT_FLOAT_EQ(c.min, min);
}

INSTANTIATE_TEST_SUITE_P(Levels, DifficultyTest,
                         ::testing::ValuesIn(std::vector<OffsetCase>{
                             {"FirstLevel", 101, {{101, 90}}, 0, 0, 99},
                             {"NotInTable", 555, {{101, 90}}, 0, 0, 99},
                             {"AverageFifty", 102, {{101, 50}}, 0, 0, -0.4f},
                             {"BelowAverage", 102, {{101, 45}}, 0, -0.1f, -0.4f},
                             {"ClampedBelow", 102, {{101, 10}}, 0, -0.4f, -0.4f},
                             {"ClampedAbove", 103, {{101, 90}, {102, 80}, {201, 500}}, 0, 0.5f, -0.2f},
                             {"ScoredLevelIsNotAdjusted", 103, {{101, 90}, {103, 1}}, 0, 0, 0},
                             {"FailedLevelGetsTheMinimum", 103, {{101, 90}}, 103, -0.2f, -0.2f},
                             // Later levels of the table count too once the walk passes the level itself.
                             {"LaterLevelsCount", 102, {{101, 20}, {104, 60}}, 0, 0.4f, -0.4f},
                         }),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
