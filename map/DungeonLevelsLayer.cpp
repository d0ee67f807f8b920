#include "map/DungeonLevelsLayer.h"

#include "map/DungeonPanelFrame.h"
#include "map/MapDungeonArea.h"

USING_NS_CC;

DungeonLevelsLayer* DungeonLevelsLayer::create(MapObject* dungeon, int tab) {
    auto* area = dynamic_cast<MapDungeonArea*>(dungeon);
    if (!area) return nullptr;
    DungeonLevelsLayer* panel = new DungeonLevelsLayer();
    if (!panel->initWithDungeon(area, tab)) {
        delete panel;
        return nullptr;
    }
    panel->autorelease();
    return panel;
}

bool DungeonLevelsLayer::initWithDungeon(MapDungeonArea* dungeon, int tab) {
    if (!CCLayer::init()) return false;
    m_dungeon = dungeon;
    m_tab = tab;
    addDungeonPanelFrame(this);
    return true;
}

void DungeonLevelsLayer::selectLevel(int index) {
    if (index < 0 || index >= m_dungeon->getLevelCount()) return;
    m_selectedIndex = index;
}
