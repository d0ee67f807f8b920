#pragma once
// The level list of a normal or supply dungeon, at the right of the opened map. For now its
// frame, its dungeon and the row the map asks it to select.
#include "map/DungeonPanelBase.h"

class DungeonLevelsLayer : public DungeonPanelBase {
public:
    // Null for a null dungeon. tab is the tab shown first.
    static DungeonLevelsLayer* create(MapObject* dungeon, int tab) {
        return make<DungeonLevelsLayer>(dungeon, tab);
    }
    // Selects the row of a level index; an index outside the dungeon's list is ignored.
    void selectLevel(int index);
    int getSelectedIndex() const { return m_selectedIndex; }

private:
    int m_selectedIndex = -1;
};
