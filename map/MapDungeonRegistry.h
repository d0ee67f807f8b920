#pragma once
// The dungeons of the loaded map, in registration order, as the map loader registers them.
#include <vector>

#include "cocos2d.h"

class DungeonLevelInfo;

class MapDungeonArea : public cocos2d::CCObject {
public:
    static MapDungeonArea* create(int dungeonId, int mapId, int type, const std::vector<int>& levelIds);
    ~MapDungeonArea() override = default;

    int getLevelCount() const { return int(m_levelIds.size()); }
    // -1 for an index out of range.
    int getLevelIdAt(int index) const;
    bool isUnlocked() const { return m_unlocked; }
    void setUnlocked(bool unlocked) { m_unlocked = unlocked; }

    int dungeonId = 0;
    int mapId = 0;
    int type = 0;  // 1 normal chapter, 2 and 5 wild and boss, 3 the PvP entrance

protected:
    void setUp(int dungeonId, int mapId, int type, const std::vector<int>& levelIds);

private:
    std::vector<int> m_levelIds;
    bool m_unlocked = false;
};

// The wild and world-boss dungeons (types 2 and 5): a fight costs the energy of their WildConf row.
class MapWildDungeon : public MapDungeonArea {
public:
    static MapWildDungeon* create(int dungeonId, int mapId, int type);
    int getEnergyCost() const { return m_energyCost; }
    // Values below 1 are ignored.
    void setEnergyCost(int cost);

private:
    int m_energyCost = 0;
};

class MapDungeonRegistry {
public:
    static MapDungeonRegistry* getInstance();
    static void purge();

    void registerDungeon(MapDungeonArea* area);
    int getCount() const { return int(m_areas.size()); }
    MapDungeonArea* getDungeonAt(int index) const;
    MapDungeonArea* findDungeon(int dungeonId) const;
    // The opponents' side of a dungeon battle from a level record. options (may be null) are the
    // server's battle data: "hp_scale", "commander_init_hp" and a "hero_hps" array by slot.
    cocos2d::CCDictionary* createEnemyTeamInfo(DungeonLevelInfo* level, cocos2d::CCDictionary* options);
    ~MapDungeonRegistry();

private:
    MapDungeonRegistry() = default;
    std::vector<MapDungeonArea*> m_areas;  // retained
};
