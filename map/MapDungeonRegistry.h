#pragma once
// The dungeons of the loaded map, in registration order, as the map loader registers them.
#include <vector>

#include "cocos2d.h"

class MapDungeonArea : public cocos2d::CCObject {
public:
    static MapDungeonArea* create(int dungeonId, int mapId, int type, const std::vector<int>& levelIds);

    int getLevelCount() const { return int(m_levelIds.size()); }
    // -1 for an index out of range.
    int getLevelIdAt(int index) const;
    bool isUnlocked() const { return m_unlocked; }
    void setUnlocked(bool unlocked) { m_unlocked = unlocked; }

    int dungeonId = 0;
    int mapId = 0;
    int type = 0;  // 1 normal chapter, 2 and 5 wild and boss, 3 the PvP entrance

private:
    std::vector<int> m_levelIds;
    bool m_unlocked = false;
};

class MapDungeonRegistry {
public:
    static MapDungeonRegistry* getInstance();
    static void purge();

    void registerDungeon(MapDungeonArea* area);
    int getCount() const { return int(m_areas.size()); }
    MapDungeonArea* getDungeonAt(int index) const;
    MapDungeonArea* findDungeon(int dungeonId) const;
    ~MapDungeonRegistry();

private:
    MapDungeonRegistry() = default;
    std::vector<MapDungeonArea*> m_areas;  // retained
};
