#pragma once
// The map's views that the world map shows.
#include "cocos2d_base.h"

namespace cocos2d {
class CCLayer;
}  // namespace cocos2d

class MapDungeonArea;

class MapViewService {
public:
    virtual ~MapViewService() = default;
    // A dungeon's description, its close-up effects, the arena's panel.
    virtual cocos2d::CCNode* dungeonDescPanel(MapDungeonArea* dungeon, const cocos2d::CCSize& size) = 0;
    virtual cocos2d::CCNode* closeUpEffects(int dungeonId) = 0;
    virtual cocos2d::CCLayer* pvpPanel(MapDungeonArea* entrance) = 0;
};
