/*
 * Turns the static rows of one map into map objects with their levels and passes them to the
 * registry. The type of a row picks the class, the fields are filled, and loadDungeonLevels then
 * adds the playable levels, the corps levels and, for type 2, the energy cost. That function also
 * works alone on an area whose dungeonId and type are set. The table of unlock experience is read
 * separately and does not touch the registry.
 */
#include "MapDungeonLoader.h"

#include <string>

#include "gamedata/CGameSceneDataManager.h"
#include "MapDungeonRegistry.h"
#include "MapGeometry.h"
#include "StaticRow.h"

USING_NS_CC;
using staticrow::floatAt;
using staticrow::intAt;
using staticrow::textAt;

namespace {

// Columns of "Dungeons"; column 7 is not read.
enum DungeonColumn : unsigned {
    // These positions match the table's own column order, because the query selects *; a column
    // inserted in the table shifts them.
    kId = 0,
    kPolygon = 1,
    kPosition = 2,
    kMapId = 3,
    kUnlockExp = 4,
    kType = 5,
    kScale = 6,
    kAnchor = 8,
    kPrevious = 9,
};

}  // namespace

void loadMapDungeons(int mapId) {
    MapDungeonRegistry* registry = MapDungeonRegistry::getInstance();
    CCArray* rows = staticrow::query("select * from Dungeons where MapID = ?1", {std::to_string(mapId)});
    CCObject* row = nullptr;
    CCARRAY_FOREACH(rows, row) {
        // The type is needed before anything else, since the class of the object cannot change
        // later.
        MapDungeonArea* area = MapDungeonArea::createForType(intAt(row, kType));
        area->dungeonId = intAt(row, kId);
        // Must come before setPolygon, which adds the position to the points of the outline.
        area->position = CCPointFromString(textAt(row, kPosition));
        area->mapId = intAt(row, kMapId);
        area->unlockExp = intAt(row, kUnlockExp);
        // Must come before loadDungeonLevels, which reads the type to decide whether to fetch an
        // energy cost.
        area->type = intAt(row, kType);
        area->scale = floatAt(row, kScale);
        area->previousDungeonId = intAt(row, kPrevious);
        area->setPolygon(parsePointList(textAt(row, kPolygon)));
        area->closeUpAnchor = CCPointFromString(textAt(row, kAnchor));
        loadDungeonLevels(area);
        // A later load of the same map makes objects that the registry drops.
        registry->addDungeon(area);
    }
}

void loadDungeonLevels(MapDungeonArea* dungeon) {
    if (!dungeon) return;
    // Clearing both lists lets a second call replace the levels instead of appending them again.
    dungeon->levelIdList.clear();
    dungeon->teamLevels.clear();
    const std::string id = std::to_string(dungeon->dungeonId);
    CCObject* row = nullptr;
    CCArray* levels =
        staticrow::query("select * from DungeonLevels where DungeonID = ?1 order by LevelOrder ASC", {id});
    CCARRAY_FOREACH(levels, row) {
        // A row counts as playable when its fourth column is 1; others are left out, so list
        // indexes can differ from LevelOrder.
        if (intAt(row, 3) == 1) dungeon->levelIdList.push_back(intAt(row, 0));
    }
    // "order" quoted as an identifier: in single quotes it would be a constant and sort nothing.
    CCArray* team = staticrow::query(
        "select LevelID,level_type,CommanderID,power,energy,hero_HP,drop_rate from TeamDungeonLevels "
        "where DungeonsID = ?1 order by \"order\" ASC",
        {id});
    CCARRAY_FOREACH(team, row) {
        TeamLevelRecord r;
        r.levelId = intAt(row, 0);
        r.levelType = intAt(row, 1);
        r.commanderId = intAt(row, 2);
        r.power = intAt(row, 3);
        r.energy = intAt(row, 4);
        r.heroHp = floatAt(row, 5);
        // Stored as a percentage: 25 becomes 0.25.
        r.dropRate = floatAt(row, 6) / 100;
        dungeon->teamLevels.push_back(r);
    }
    if (dungeon->type == 2) {
        // The type is a public field and may disagree with the object's class, so the cast is
        // checked.
        if (auto* wild = dynamic_cast<MapWildDungeon*>(dungeon)) {
            int energy = 0;
            CGameSceneDataManager::getInstance()->queryInt("select energy from WildConf where id = ?1", &energy, {id});
            // An energy still at 0 is ignored by setEnergyCost, which keeps the cost set earlier.
            wild->setEnergyCost(energy);
        }
    }
}

std::map<int, int> loadDungeonUnlockExps() {
    // Keyed by id: the ids have gaps, so a row's position names no dungeon.
    CCArray* rows = staticrow::query("select ID, UnlockExp from Dungeons", {});
    std::map<int, int> exps;
    CCObject* row = nullptr;
    // Should an id occur twice, the later row wins.
    CCARRAY_FOREACH(rows, row) exps[intAt(row, 0)] = intAt(row, 1);
    return exps;
}
