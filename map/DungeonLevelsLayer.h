#pragma once
// The level list of a normal or supply dungeon, at the right of the opened map. For now its
// frame, its dungeon and the row the map asks it to select.
#include "cocos2d.h"

class MapObject;
class MapDungeonArea;

class DungeonLevelsLayer : public cocos2d::CCLayer {
public:
    // Null for a null dungeon. tab is the tab shown first.
    static DungeonLevelsLayer* create(MapObject* dungeon, int tab);
    bool initWithDungeon(MapDungeonArea* dungeon, int tab);
    MapDungeonArea* getDungeon() const { return m_dungeon; }
    int getTab() const { return m_tab; }
    // Selects the row of a level index; an index outside the dungeon's list is ignored.
    void selectLevel(int index);
    int getSelectedIndex() const { return m_selectedIndex; }

private:
    MapDungeonArea* m_dungeon = nullptr;  // the registry keeps it for the run
    int m_tab = 0;
    int m_selectedIndex = -1;
};
