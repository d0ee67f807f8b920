#pragma once
// The frame the dungeon panels share: a column of background strips between two side frames,
// the 485-point-wide strip along the right edge of the screen.
#include "cocos2d.h"

constexpr float kDungeonPanelWidth = 485;

// Sizes and places the panel at the right edge and adds its frame behind everything else.
void addDungeonPanelFrame(cocos2d::CCLayer* panel);
