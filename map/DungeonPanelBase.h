#pragma once
// What the dungeon panels that the world map opens share: their dungeon, the tab shown first and
// the frame along the right edge of the screen.
#include "cocos2d.h"
#include "map/DungeonPanelFrame.h"
#include "map/MapDungeonArea.h"

class DungeonPanelBase : public cocos2d::CCLayer {
public:
    MapDungeonArea* getDungeon() const { return m_dungeon; }
    int getTab() const { return m_tab; }

protected:
    virtual bool initWithDungeon(MapDungeonArea* dungeon, int tab) {
        if (!CCLayer::init()) return false;
        m_dungeon = dungeon;
        m_tab = tab;
        addDungeonPanelFrame(this);
        return true;
    }
    // An autoreleased panel of the dungeon; null for what is not a dungeon or a failed set-up.
    template <class Panel>
    static Panel* make(MapObject* dungeon, int tab) {
        auto* area = dynamic_cast<MapDungeonArea*>(dungeon);
        if (!area) return nullptr;
        Panel* panel = new Panel();
        if (!static_cast<DungeonPanelBase*>(panel)->initWithDungeon(area, tab)) {
            delete panel;
            return nullptr;
        }
        panel->autorelease();
        return panel;
    }

private:
    MapDungeonArea* m_dungeon = nullptr;  // the registry keeps it for the run
    int m_tab = 0;
};
