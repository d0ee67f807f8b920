#pragma once
// The panel of the world-boss dungeon, at the right of the opened map. For now its frame and its
// dungeon.
#include "map/DungeonPanelBase.h"

class BossDungeonLevelLayer : public DungeonPanelBase {
public:
    // Null for a null dungeon. tab is the tab shown first.
    static BossDungeonLevelLayer* create(MapObject* dungeon, int tab) {
        return make<BossDungeonLevelLayer>(dungeon, tab);
    }
};
