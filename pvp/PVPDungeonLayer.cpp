#include "pvp/PVPDungeonLayer.h"

#include "map/DungeonPanelFrame.h"

USING_NS_CC;

PVPDungeonLayer* PVPDungeonLayer::create(MapDungeonArea* entrance) {
    if (!entrance) return nullptr;
    PVPDungeonLayer* panel = new PVPDungeonLayer();
    if (!panel->initWithEntrance(entrance)) {
        delete panel;
        return nullptr;
    }
    panel->autorelease();
    return panel;
}

bool PVPDungeonLayer::initWithEntrance(MapDungeonArea* entrance) {
    if (!CCLayer::init()) return false;
    m_entrance = entrance;
    addDungeonPanelFrame(this);
    return true;
}
