#pragma once
// The invisible hit area of one dungeon entrance in the tile strip: the dungeon and its outline.
#include "cocos2d.h"

class MapDungeonArea;

class MapViewObj : public cocos2d::CCSprite {
public:
    static MapViewObj* create();
    ~MapViewObj() override;
    bool init() override;

    // Kept only when it has more than two points (fewer enclose nothing).
    void setPolygon(cocos2d::CCPointArray* polygon);
    cocos2d::CCPointArray* getPolygon() const { return m_polygon; }
    void setDungeon(MapDungeonArea* dungeon) { m_dungeon = dungeon; }
    MapDungeonArea* getDungeon() const { return m_dungeon; }

private:
    MapDungeonArea* m_dungeon = nullptr;  // the registry keeps it for the run
    cocos2d::CCPointArray* m_polygon = nullptr;
};
