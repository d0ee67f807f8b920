#pragma once
// Views the world map shows but libraries above it make: the description strip and close-up
// effects of an open dungeon (the map's view library) and the PvP arena panel (the PvP
// library). Each installs its maker at start-up; an empty slot shows nothing.
#include "cocos2d.h"

class MapDungeonArea;

struct MapViewSeams {
    cocos2d::CCNode* (*descPanel)(MapDungeonArea* dungeon, const cocos2d::CCSize& size) = nullptr;
    cocos2d::CCNode* (*closeUpEffects)(int dungeonId) = nullptr;
    cocos2d::CCLayer* (*pvpPanel)(MapDungeonArea* dungeon) = nullptr;
};

MapViewSeams& mapViewSeams();
