#pragma once
// Reads the dungeons of one map with their levels from static data into the registry.
#include <map>
#include <vector>

class MapDungeonArea;

void loadMapDungeons(int mapId);
// The playable levels in level order and the corps levels in their order; nothing for null.
void loadDungeonLevels(MapDungeonArea* dungeon);
// The unlock experience of every dungeon of the table, by dungeon id; a dungeon without a row
// has no entry.
std::map<int, int> loadDungeonUnlockExps();
