// Dungeon progress records: building from the map's dungeons, the transitions of a level by
// battle result, and the unlock test.
#include "player/PlayerTestSupport.h"
#include "map/model/MapDungeonRegistry.h"

USING_NS_CC;

namespace {

class DungeonProgressTest : public playertest::PlayerStateTest {
protected:
    void SetUp() override {
        PlayerStateTest::SetUp();
        MapDungeonRegistry* registry = MapDungeonRegistry::getInstance();
        registry->registerDungeon(MapDungeonArea::create(1, 1, 1, {101, 102, 103}));
        registry->registerDungeon(MapDungeonArea::create(2, 1, 2, {}));
        registry->registerDungeon(MapDungeonArea::create(9, 2, 1, {901}));
        player->buildDungeonProgress(1);
    }
    void TearDown() override {
        MapDungeonRegistry::purge();
        PlayerStateTest::TearDown();
    }
    LevelProgress* level(int id) { return player->findLevelProgress(1, id); }
    // Records a result of level 101 with a score.
    void fight(int rank, int score) {
        player->setBattleLevel(1, 101, score);
        player->updateLevelProgress(rank);
    }
};

TEST_F(DungeonProgressTest, RecordsForTheMapsDungeons) {
    ASSERT_NE(nullptr, player->findDungeonProgress(1));
    EXPECT_EQ(3u, player->findDungeonProgress(1)->levels.size());
    EXPECT_TRUE(player->findDungeonProgress(2)->levels.empty());  // not a normal dungeon
    EXPECT_EQ(nullptr, player->findDungeonProgress(9));           // another map
    EXPECT_EQ(nullptr, player->findLevelProgress(1, 999));
    // A rebuild for another map appends; lookups keep the first record.
    level(101)->rank = 3;
    player->buildDungeonProgress(2);
    EXPECT_NE(nullptr, player->findDungeonProgress(9));
    EXPECT_EQ(3, level(101)->rank);
    player->reset();
    EXPECT_EQ(nullptr, player->findDungeonProgress(1));
}

TEST_F(DungeonProgressTest, LevelTransitionsByResult) {
    struct Case {
        const char* what;
        int storedRank;
        bool storedFailed;
        int rank;
        int expectedRank;
        bool expectedFailed;
        int expectedScore;
        bool nextOpened;
        int maxCleared;
    } cases[] = {
        {"first win", 0, false, 3, 3, false, 70, true, 101},
        {"better win later keeps the score", 3, false, 1, 1, false, 5, true, 0},
        {"first defeat", 0, false, 8, 8, true, 5, false, 0},
        {"win after a defeat", 8, true, 2, 2, false, 70, true, 101},
        {"defeat after a defeat", 8, true, 8, 8, true, 70, false, 0},
        {"defeat after a win keeps the rank", 2, false, 8, 2, false, 5, false, 0},
    };
    for (const Case& c : cases) {
        LevelProgress* l = level(101);
        *l = LevelProgress{101, true, c.storedFailed, c.storedRank, 5};
        level(102)->opened = false;
        player->setMaxClearedLevelId(0);
        fight(c.rank, 70);
        EXPECT_EQ(c.expectedRank, l->rank) << c.what;
        EXPECT_EQ(c.expectedFailed, l->failed) << c.what;
        EXPECT_EQ(c.expectedScore, l->score) << c.what;
        EXPECT_EQ(c.nextOpened, level(102)->opened) << c.what;
        EXPECT_EQ(c.maxCleared, player->getMaxClearedLevelId()) << c.what;
    }
    // The last level opens nothing; an unknown level changes nothing.
    player->setBattleLevel(1, 103, 0);
    player->updateLevelProgress(1);
    EXPECT_EQ(1, level(103)->rank);
    player->setBattleLevel(1, 555, 0);
    player->updateLevelProgress(1);
}

TEST_F(DungeonProgressTest, UnlockTest) {
    EXPECT_TRUE(player->isUnlocked(3, 0));
    EXPECT_FALSE(player->isUnlocked(7, 1));
    EXPECT_TRUE(player->isUnlocked(2, 2));
    MapDungeonRegistry::getInstance()->findDungeon(1)->unlockExp = -1;
    EXPECT_FALSE(player->isUnlocked(4, 1));  // registered but locked
    EXPECT_FALSE(player->isUnlocked(5, 77));
    EXPECT_FALSE(player->isUnlocked(1, 101));  // no DungeonLevels table: no dungeon
    // Type 9 opens with the player level of home feature 303 (level 3 here).
    player->setExp(249);
    EXPECT_FALSE(player->isUnlocked(9, 0));
    player->setExp(250);
    EXPECT_TRUE(player->isUnlocked(9, 0));
}

}  // namespace
