#pragma once
// Reads the dungeons of one map with their levels from static data into the registry.
#include <vector>

class MapDungeonArea;

void loadMapDungeons(int mapId);
// The playable levels in level order and the corps levels in their order; nothing for null.
void loadDungeonLevels(MapDungeonArea* dungeon);
// The unlock experience of every dungeon by id order (entry i: the i-th row), as the entrance
// tutorials read it.
std::vector<int> loadDungeonUnlockExps();
