/*
 * Creates the boss dungeon panel for a MapDungeonArea, storing dungeon and tab before the frame is
 * added, and yields null for a null or other MapObject.
 */
#include "map/BossDungeonLevelLayer.h"

#include "map/DungeonPanelFrame.h"
#include "map/MapDungeonArea.h"

USING_NS_CC;

BossDungeonLevelLayer* BossDungeonLevelLayer::create(MapObject* dungeon, int tab) {
    auto* area = dynamic_cast<MapDungeonArea*>(dungeon);
    if (!area) return nullptr;
    BossDungeonLevelLayer* panel = new BossDungeonLevelLayer();
    // Until autorelease, create is the sole owner, so a failed init deletes the panel.
    if (!panel->initWithDungeon(area, tab)) {
        delete panel;
        return nullptr;
    }
    panel->autorelease();
    return panel;
}

bool BossDungeonLevelLayer::initWithDungeon(MapDungeonArea* dungeon, int tab) {
    if (!CCLayer::init()) return false;
    m_dungeon = dungeon;
    m_tab = tab;
    addDungeonPanelFrame(this);
    return true;
}
