#pragma once
// The panel of the world-boss dungeon, at the right of the opened map. For now its frame and its dungeon.
#include "cocos2d.h"

class MapObject;
class MapDungeonArea;

class BossDungeonLevelLayer : public cocos2d::CCLayer {
public:
    // Null for a null dungeon. tab is the tab shown first.
    static BossDungeonLevelLayer* create(MapObject* dungeon, int tab);
    bool initWithDungeon(MapDungeonArea* dungeon, int tab);
    MapDungeonArea* getDungeon() const { return m_dungeon; }
    int getTab() const { return m_tab; }

private:
    MapDungeonArea* m_dungeon = nullptr;  // the registry keeps it for the run
    int m_tab = 0;
};
