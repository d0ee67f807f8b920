/*
 * Fills two hooks of the shared seams object with factories that return plain CCNode pointers, so
 * the hooks' signatures name neither view class.
 */
#include "map/view/MapViewInstall.h"

#include "map/MapViewSeams.h"
#include "map/view/DungeonDescPanel.h"
#include "map/view/DungeonEffectNode.h"

USING_NS_CC;

void installMapViews() {
    MapViewSeams& seams = mapViewSeams();
    seams.descPanel = [](MapDungeonArea* dungeon, const CCSize& size) -> CCNode* {
        return DungeonDescPanel::create(dungeon, size);
    };
    seams.closeUpEffects = [](int dungeonId) -> CCNode* { return DungeonEffectNode::create(dungeonId); };
}
