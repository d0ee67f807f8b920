#pragma once
// The world map of the map hub (its child with tag 100): the dungeon entrances and the panel of
// the selected dungeon.
#include "cocos2d.h"

class GameMapLayer : public cocos2d::CCLayer {
public:
    CREATE_FUNC(GameMapLayer);

    // The map-ready mark: set once the map may open dungeons (the status bar sets it before it
    // asks for one).
    static void setMapReady(bool ready);
    static bool isMapReady();

    // Selects a dungeon and opens its panel at a level (-1 none); nothing while a tutorial step
    // runs, before the map is ready or for an id below 1.
    void openDungeon(int dungeonId, int levelIndex, int flag);
    int getSelectedDungeon() const { return m_selected; }
    int getSelectedLevelIndex() const { return m_levelIndex; }

private:
    int m_selected = 0;
    int m_levelIndex = -1;
};
