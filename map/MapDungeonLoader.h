#pragma once
// Reads the dungeons of one map with their playable levels from static data into the registry.
void loadMapDungeons(int mapId);
