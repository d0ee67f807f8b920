/*
 * Creates the level panel of a wild dungeon: it keeps the dungeon and the chosen tab, then adds
 * the panel frame.
 */
#include "map/WildeDungeonLevelLayer.h"

#include "map/DungeonPanelFrame.h"
#include "map/MapDungeonArea.h"

USING_NS_CC;

WildeDungeonLevelLayer* WildeDungeonLevelLayer::create(MapObject* dungeon, int tab) {
    auto* area = dynamic_cast<MapDungeonArea*>(dungeon);
    // The cast gives null for a null object as well as for another kind, so neither gets a panel.
    if (!area) return nullptr;
    WildeDungeonLevelLayer* panel = new WildeDungeonLevelLayer();
    if (!panel->initWithDungeon(area, tab)) {
        delete panel;
        return nullptr;
    }
    panel->autorelease();
    return panel;
}

bool WildeDungeonLevelLayer::initWithDungeon(MapDungeonArea* dungeon, int tab) {
    if (!CCLayer::init()) return false;
    m_dungeon = dungeon;
    m_tab = tab;
    addDungeonPanelFrame(this);
    return true;
}
