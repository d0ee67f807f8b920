/*
 * Runs one query for the map's dungeons and one more per new dungeon for its level ids, then
 * registers an area built from both. Dungeons are registered in id order and levels keep their Idx
 * order, so a level's position in the list is the index that getLevelIdAt takes.
 */
#include "map/MapDungeonLoader.h"

#include <string>
#include <vector>

#include "app/data/CGameSceneDataManager.h"
#include "map/MapDungeonRegistry.h"

USING_NS_CC;

namespace {

// Reads one column of a row as a number, whether the row is an array of strings or a single bare
// string, which counts as column 0. A missing column or a value of another type gives 0.
int column(CCObject* row, unsigned index) {
    if (CCArray* columns = dynamic_cast<CCArray*>(row)) {
        CCString* text =
            index < columns->count() ? dynamic_cast<CCString*>(columns->objectAtIndex(index)) : nullptr;
        return text ? text->intValue() : 0;
    }
    CCString* text = dynamic_cast<CCString*>(row);
    return text && index == 0 ? text->intValue() : 0;
}

}  // namespace

void loadMapDungeons(int mapId) {
    CGameSceneDataManager* data = CGameSceneDataManager::getInstance();
    MapDungeonRegistry* registry = MapDungeonRegistry::getInstance();
    CCArray* dungeons = CCArray::create();
    data->queryRows("select ID, Type from Dungeons where MapID = ?1 order by ID", dungeons,
                    {std::to_string(mapId)});
    CCObject* row = nullptr;
    CCARRAY_FOREACH(dungeons, row) {
        const int dungeonId = column(row, 0);
        // Loaded again by a later login: the first registration stays.
        if (registry->findDungeon(dungeonId)) continue;
        CCArray* levels = CCArray::create();
        data->queryRows("select LevelID from DungeonLevels where DungeonID = ?1 order by Idx", levels,
                        {std::to_string(dungeonId)});
        std::vector<int> levelIds;
        CCObject* level = nullptr;
        CCARRAY_FOREACH(levels, level) levelIds.push_back(column(level, 0));
        // A dungeon without level rows is still registered, with an empty list. The area is
        // autoreleased; the registry's own retain keeps it.
        registry->registerDungeon(MapDungeonArea::create(dungeonId, mapId, column(row, 1), levelIds));
    }
}
