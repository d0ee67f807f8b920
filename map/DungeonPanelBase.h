#pragma once
// What the dungeon panels that the world map opens share: their dungeon, the tab shown first and
// the frame along the right edge of the screen.
#include "cocos2d.h"
#include "map/model/MapDungeonArea.h"
#include "ui/DungeonPanelFrame.h"

class DungeonPanelBase : public cocos2d::CCLayer {
public:
    ~DungeonPanelBase() override { CC_SAFE_RELEASE(m_dungeon); }
    MapDungeonArea* getDungeon() const { return m_dungeon; }
    int getTab() const { return m_tab; }

protected:
    virtual bool initWithDungeon(MapDungeonArea* dungeon, int tab) {
        if (!CCLayer::init()) return false;
        CC_SAFE_RETAIN(dungeon);
        CC_SAFE_RELEASE(m_dungeon);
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
    // Retained: a reply to the panel's request may come after the registry let the dungeon go
    // (a new login rebuilds the map).
    MapDungeonArea* m_dungeon = nullptr;
    int m_tab = 0;
};
