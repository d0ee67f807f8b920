#pragma once
// The world map's badges as "notify_map" carries them: a count per dungeon, in dungeon order,
// and whether the PvP arena's daily window is open.
#include <map>

#include "cocos2d.h"

class MapBadge : public cocos2d::CCObject {
public:
    static MapBadge* create();
    bool init() { return true; }

    std::map<int, int> values;  // dungeon id -> count
    int window = 0;             // 1 while the PvP window is open
};
