#pragma once
// The panel of a wild dungeon, at the right of the opened map. For now its frame and its dungeon.
#include "map/DungeonPanelBase.h"

class WildeDungeonLevelLayer : public DungeonPanelBase {
public:
    // Null for a null dungeon. tab is the tab shown first.
    static WildeDungeonLevelLayer* create(MapObject* dungeon, int tab) {
        return make<WildeDungeonLevelLayer>(dungeon, tab);
    }
};
