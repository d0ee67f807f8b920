#pragma once
// The ancestor touch gate and the visibility test every touch widget of the game asks first.
#include "cocos2d.h"

// False when any ancestor of node, from its parent upwards, has children-touch-enabled cleared.
bool ancestorsAllowTouch(cocos2d::CCNode* node);
// The node and its parent (if any) are both visible.
bool visibleWithParent(cocos2d::CCNode* node);
// A release inside a tap area (an empty area takes nothing, nor does a missing touch).
bool touchInArea(const cocos2d::CCRect& area, cocos2d::CCTouch* touch);
