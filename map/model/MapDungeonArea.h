#pragma once
// The map objects of the world map: one per row of "Dungeons", made by the dungeon's type.
#include <vector>

#include "cocos2d.h"

// A corps (team) level of a dungeon, as the levels panel lists it.
struct TeamLevelRecord {
    int levelId = 0;
    int commanderId = 0;
    int reserved = 0;
    int levelType = 0;
    int energy = 0;
    int power = 0;
    float heroHp = 0;
    float dropRate = 0;
};

class MapObject : public cocos2d::CCObject {
public:
    virtual bool init() { return true; }
};

class MapDungeonArea : public MapObject {
public:
    // The object of a dungeon type: wild for 2 and 5, PvP for 3, a plain area otherwise.
    static MapDungeonArea* createForType(int type);
    // An area with its identity and levels alone, as a test or a loader without geometry makes it.
    static MapDungeonArea* create(int dungeonId, int mapId, int type, const std::vector<int>& levelIds);
    ~MapDungeonArea() override;

    int getLevelCount() const { return int(levelIdList.size()); }
    // -1 for an index out of range.
    int getLevelIdAt(int index) const;
    // -1 when absent or when this is not a normal dungeon.
    int indexOfLevel(int levelId) const;
    // An empty record when out of range or absent.
    TeamLevelRecord getTeamLevelAt(int index) const;
    TeamLevelRecord findTeamLevel(int levelId) const;

    // The outline relative to position (set position first); null is ignored.
    void setPolygon(cocos2d::CCPointArray* relative);
    cocos2d::CCPointArray* getPolygon() const { return m_polygon; }

    // By the player's experience and, for a normal dungeon, by the dungeon before it.
    bool isUnlocked() const;
    bool isCompleted() const;

    int dungeonId = 0;
    int type = 0;  // 1 normal, 2 wild, 3 PvP arena, 4 supply, 5 world boss
    int unlockExp = 0;  // -1: never opens from the map
    int mapId = 0;
    int previousDungeonId = 0;
    cocos2d::CCPoint position;
    float scale = 1.0f;
    cocos2d::CCPoint closeUpAnchor;
    std::vector<int> levelIdList;
    std::vector<TeamLevelRecord> teamLevels;

private:
    cocos2d::CCPointArray* m_polygon = nullptr;  // retained, in map coordinates
};

// The wild and world-boss dungeons (types 2 and 5): a fight costs the energy of their WildConf row.
class MapWildDungeon : public MapDungeonArea {
public:
    static MapWildDungeon* create(int dungeonId, int mapId, int type);
    virtual int getEnergyCost() const { return m_energyCost; }
    // Values below 1 are ignored.
    virtual void setEnergyCost(int cost);
    virtual bool hasActiveBoss() const { return m_activeBoss; }
    virtual void setHasActiveBoss(bool active) { m_activeBoss = active; }

private:
    int m_energyCost = 0;
    bool m_activeBoss = false;
};

struct PVPDungeonRecord {
    int a = 0;
    int b = 0;
    int c = 0;
    std::string name;
};

// The PvP arena's entrance. Its record lists are carried for the arena panel; the map reads none.
class MapPVPDungeon : public MapDungeonArea {
public:
    MapPVPDungeon();
    std::vector<PVPDungeonRecord> firstList;
    std::vector<PVPDungeonRecord> secondList;
    std::vector<PVPDungeonRecord> thirdList;
};
