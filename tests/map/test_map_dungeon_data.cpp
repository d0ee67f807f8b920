// The world map's dungeon data from the sample static data: the map objects, their levels and
// outlines, the unlock and completion rules, the experience table and the corps levels.
#include <algorithm>
#include <map>

#include "support/StaticDataFixture.h"
#include "player/CGamePlayerInfoManager.h"
#include "home/HomeCard.h"
#include "map/model/DungeonLevelInfo.h"
#include "map/model/MapDungeonLoader.h"
#include "map/model/MapDungeonRegistry.h"
#include "map/model/MapGeometry.h"
#include "map/model/UserLevelTable.h"
#include "gamedata/text/LocalizedFormat.h"

USING_NS_CC;

namespace {

class MapDungeonDataTest : public StaticDataTest {
protected:
    void SetUp() override {
        StaticDataTest::SetUp();
        CCFileUtils::sharedFileUtils()->setResourceRoot(QOR_SOURCE_DIR "/data/resources");
        player = CGamePlayerInfoManager::getInstance();
        loadMapDungeons(1);
        player->buildDungeonProgress(1);
    }
    void TearDown() override {
        MapDungeonRegistry::purge();
        CGamePlayerInfoManager::purge();
        StaticDataTest::TearDown();
    }
    static MapDungeonArea* dungeon(int id) { return MapDungeonRegistry::getInstance()->findDungeon(id); }

    CGamePlayerInfoManager* player = nullptr;
};

TEST_F(MapDungeonDataTest, MapOneLoadsEveryKindOfDungeon) {
    MapDungeonRegistry* registry = MapDungeonRegistry::getInstance();
    ASSERT_EQ(9, registry->getCount());  // dungeon 9 lies on map 2
    EXPECT_EQ(nullptr, dungeon(9));
    EXPECT_NE(nullptr, dynamic_cast<MapWildDungeon*>(dungeon(3)));
    EXPECT_NE(nullptr, dynamic_cast<MapWildDungeon*>(dungeon(5)));
    EXPECT_NE(nullptr, dynamic_cast<MapPVPDungeon*>(dungeon(6)));
    EXPECT_NE(nullptr, dynamic_cast<MapPVPDungeon*>(dungeon(7)));  // the real-time arena
    EXPECT_NE(nullptr, dynamic_cast<MapPVPDungeon*>(dungeon(19)));  // the ranked arena
    EXPECT_EQ(nullptr, dynamic_cast<MapWildDungeon*>(dungeon(4)));
    EXPECT_EQ(10u, static_cast<MapPVPDungeon*>(dungeon(6))->secondList.size());

    MapDungeonArea* first = dungeon(1);
    EXPECT_EQ(CCPoint(220, 300), first->position);
    EXPECT_FLOAT_EQ(1.6f, first->scale);
    EXPECT_EQ(CCPoint(400, 300), first->closeUpAnchor);
    // Playable levels only, by their order column, whatever the rows' stored order.
    EXPECT_EQ((std::vector<int>{101, 102, 103}), first->levelIdList);
    EXPECT_EQ(1, first->indexOfLevel(102));
    EXPECT_EQ(-1, first->indexOfLevel(199));
    EXPECT_EQ(-1, dungeon(3)->indexOfLevel(301));  // not a normal dungeon
    ASSERT_EQ(4u, first->getPolygon()->count());
    EXPECT_EQ(CCPoint(140, 240), first->getPolygon()->getControlPointAtIndex(0));

    EXPECT_EQ(8, static_cast<MapWildDungeon*>(dungeon(3))->getEnergyCost());
    // The boss dungeon's WildConf row is not read: only the wild type takes its energy.
    EXPECT_EQ(0, static_cast<MapWildDungeon*>(dungeon(5))->getEnergyCost());

    // A second load keeps the first objects.
    MapDungeonArea* before = dungeon(1);
    loadMapDungeons(1);
    EXPECT_EQ(9, registry->getCount());
    EXPECT_EQ(before, dungeon(1));
}

TEST_F(MapDungeonDataTest, CorpsLevelsFollowTheirOrderColumn) {
    MapDungeonArea* supply = dungeon(4);
    ASSERT_EQ(2u, supply->teamLevels.size());
    EXPECT_EQ(40004, supply->getTeamLevelAt(0).levelId);
    TeamLevelRecord r = supply->findTeamLevel(40003);
    EXPECT_EQ(2, r.commanderId);
    EXPECT_EQ(260, r.power);
    EXPECT_EQ(4, r.energy);
    EXPECT_FLOAT_EQ(1.2f, r.heroHp);
    EXPECT_FLOAT_EQ(0.3f, r.dropRate);
    EXPECT_EQ(0, supply->getTeamLevelAt(2).levelId);
    EXPECT_EQ(0, supply->findTeamLevel(1).levelId);
    EXPECT_EQ(600, getTeamLevelCommanderHp(40003));
    EXPECT_EQ(0, getTeamLevelCommanderHp(1));
    EXPECT_EQ(40, getTeamLevelCoin(40003));
    EXPECT_EQ(0, getTeamLevelCoin(1));
}

TEST_F(MapDungeonDataTest, UnlockByExperienceAndThePreviousDungeon) {
    player->setExp(0);
    EXPECT_TRUE(dungeon(1)->isUnlocked());
    EXPECT_FALSE(dungeon(3)->isUnlocked());  // needs 100
    EXPECT_FALSE(dungeon(6)->isUnlocked());  // -1: never from the map
    player->setExp(300);
    EXPECT_TRUE(dungeon(3)->isUnlocked());
    DungeonProgress* one = player->findDungeonProgress(1);
    DungeonProgress* two = player->findDungeonProgress(2);
    two->levels.front().opened = false;
    // Dungeon 2 waits for dungeon 1's last level to be won.
    one->levels.back().rank = 8;
    EXPECT_FALSE(dungeon(1)->isCompleted());
    EXPECT_FALSE(dungeon(2)->isUnlocked());
    EXPECT_FALSE(two->levels.front().opened);
    one->levels.back().rank = 2;
    EXPECT_TRUE(dungeon(2)->isUnlocked());
    EXPECT_TRUE(two->levels.front().opened);
    // A supply dungeon ignores the dungeon before it once its experience is reached.
    player->setExp(450);
    two->levels.back().rank = 0;
    EXPECT_TRUE(dungeon(4)->isUnlocked());
    EXPECT_TRUE(dungeon(4)->isCompleted());
}

TEST_F(MapDungeonDataTest, UnlockHints) {
    MapDungeonRegistry* registry = MapDungeonRegistry::getInstance();
    EXPECT_EQ(nullptr, registry->getUnlockHint(99));
    EXPECT_EQ(nullptr, registry->getUnlockHint(1));  // no experience, no previous dungeon
    ASSERT_NE(nullptr, registry->getUnlockHint(6));
    EXPECT_STREQ(TranslationDirector::getText("gem_name_48"), registry->getUnlockHint(6)->getCString());
    ASSERT_NE(nullptr, registry->getUnlockHint(3));
    EXPECT_EQ(formatLocalized("MapScene.Dungeon.ExpUnlock", 2), registry->getUnlockHint(3)->m_sString);
}

TEST_F(MapDungeonDataTest, ExperienceTable) {
    struct Case {
        int exp;
        int level;
    } forExp[] = {{0, 1}, {99, 1}, {100, 2}, {449, 3}, {1399, 6}, {1400, 79}, {99998, 79}, {99999, 1}};
    for (const Case& c : forExp) EXPECT_EQ(c.level, getLevelForExp(c.exp)) << c.exp;
    EXPECT_EQ(100, getLevelUpExp(1));
    EXPECT_EQ(150, getLevelUpExp(2));
    EXPECT_EQ(400, getLevelUpExp(6));
    EXPECT_EQ(0, getLevelUpExp(7));  // only the row below: no step to give
    EXPECT_EQ(getLevelUpExp(100), getLevelUpExp(150));
    EXPECT_EQ(450, getTotalExpForLevel(3));
    EXPECT_EQ(0, getTotalExpForLevel(50));
    // Keyed by dungeon id: the ids have gaps (8, 10 to 17).
    EXPECT_EQ((std::map<int, int>{{1, 0}, {2, 250}, {3, 100}, {4, 450}, {5, 700}, {6, -1}, {7, 0}, {9, 1000},
                                  {18, 0}, {19, 0}}),
              loadDungeonUnlockExps());
}

TEST_F(MapDungeonDataTest, LevelDropsAreLootOrHeroCards) {
    EXPECT_EQ(nullptr, loadLevelDrops(nullptr));
    struct Case {
        int levelId;
        std::vector<int> itemTypes;  // in any order
    } cases[] = {
        {101, {3, 4}},   // a material and a potion
        {102, {}},       // three of its four, checked below
        {103, {}},       // no loot and a boss commander: no hero cards
        {301, {15}},     // no loot: the hero of its guanka_card row
    };
    for (const Case& c : cases) {
        DungeonLevelInfo* level = loadLevelDrops(loadLevelInfo(c.levelId));
        ASSERT_NE(nullptr, level) << c.levelId;
        std::vector<int> types;
        for (const LevelDrop& drop : level->drops) {
            ASSERT_NE(nullptr, drop.item) << c.levelId;
            types.push_back(drop.item->getItemType());
        }
        std::sort(types.begin(), types.end());
        if (c.levelId == 102) {
            EXPECT_EQ(3u, types.size());
        } else {
            EXPECT_EQ(c.itemTypes, types) << c.levelId;
        }
    }
    DungeonLevelInfo* heroes = loadLevelDrops(loadLevelInfo(301));
    ASSERT_EQ(1u, heroes->drops.size());  // the empty hero columns give nothing
    EXPECT_EQ(20, heroes->drops[0].weight);
    EXPECT_EQ(2, heroes->drops[0].level);
    EXPECT_EQ(1002, static_cast<HomeCard*>(heroes->drops[0].item)->getHeroId());
    EXPECT_EQ(101, loadLevelDrops(loadLevelInfo(101))->drops[0].level);
}

TEST(MapGeometryTest, PointListsAndPolygons) {
    std::vector<std::string> pieces;
    splitString("a__b_", "_", pieces);
    EXPECT_EQ((std::vector<std::string>{"a", "", "b", ""}), pieces);
    CCPointArray* points = parsePointList("{1,2}_nonsense_{3.5,-4}");
    ASSERT_EQ(3u, points->count());
    EXPECT_EQ(CCPoint(0, 0), points->getControlPointAtIndex(1));
    EXPECT_EQ(CCPoint(3.5f, -4), points->getControlPointAtIndex(2));

    CCPointArray* square = parsePointList("{0,0}_{10,0}_{10,10}_{0,10}");
    struct Case {
        CCPoint p;
        bool inside;
    } cases[] = {{{5, 5}, true}, {{11, 5}, false}, {{-1, 5}, false}, {{5, 10}, true}, {{5, 0}, true},
                 {{10, 5}, false}, {{0, 5}, true}};
    for (const Case& c : cases) EXPECT_EQ(c.inside, isPointInPolygon(c.p, square)) << c.p.x << "," << c.p.y;
    EXPECT_FALSE(isPointInPolygon(CCPoint(0, 0), parsePointList("{0,0}_{10,10}")));
    EXPECT_FALSE(isPointInPolygon(CCPoint(0, 0), nullptr));
    CCRect bounds = getPolygonBounds(parsePointList("{3,-1}_{-2,4}_{0,0}"));
    EXPECT_TRUE(bounds.equals(CCRect(-2, -1, 5, 5)));
    CCPoolManager::sharedPoolManager()->pop();
}

}  // namespace
