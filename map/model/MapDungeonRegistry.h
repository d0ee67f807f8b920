#pragma once
// The map objects of every loaded map, kept for the whole run in registration order.
#include <vector>

#include "cocos2d.h"
#include "MapDungeonArea.h"

class DungeonLevelInfo;

class MapDungeonRegistry {
public:
    static MapDungeonRegistry* getInstance();
    static void purge();

    // Appends and retains, unless an object of the same dungeon and map is already registered.
    void addDungeon(MapDungeonArea* area);
    void registerDungeon(MapDungeonArea* area) { addDungeon(area); }
    int getCount() const { return int(m_areas.size()); }
    MapDungeonArea* getDungeonAt(int index) const;
    MapDungeonArea* findDungeon(int dungeonId) const;
    // Why a dungeon is closed, for its lock hint; null when nothing is to be said.
    cocos2d::CCString* getUnlockHint(int dungeonId) const;
    // The opponents' side of a dungeon battle from a level record. options (may be null) are the
    // server's battle data: "hp_scale", "commander_init_hp" and a "hero_hps" array by slot.
    cocos2d::CCDictionary* createEnemyTeamInfo(DungeonLevelInfo* level, cocos2d::CCDictionary* options);
    ~MapDungeonRegistry();

private:
    MapDungeonRegistry() = default;
    std::vector<MapDungeonArea*> m_areas;  // retained
};
