#pragma once
// The PvP arena panel that the world map opens from a PvP entrance. For now its frame and its
// entrance: the arena's standing, search and rewards come with the arena screens.
#include "cocos2d.h"

class MapDungeonArea;

class PVPDungeonLayer : public cocos2d::CCLayer {
public:
    // Null for a null entrance.
    static PVPDungeonLayer* create(MapDungeonArea* entrance);
    bool initWithEntrance(MapDungeonArea* entrance);
    MapDungeonArea* getEntrance() const { return m_entrance; }

private:
    MapDungeonArea* m_entrance = nullptr;  // the registry keeps it for the run
};
