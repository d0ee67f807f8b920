#pragma once
// The point texts of the map tables and the touch test of a dungeon's outline.
#include <string>
#include <vector>

#include "cocos2d.h"

// Cuts at every delimiter, keeping empty pieces and the piece after the last delimiter.
void splitString(const std::string& text, const std::string& delimiter, std::vector<std::string>& out);
// "{x,y}" pieces joined by "_"; a piece not of that form gives (0, 0). Autoreleased.
cocos2d::CCPointArray* parsePointList(const char* text);
// Even-odd rule; fewer than three points contain nothing.
bool isPointInPolygon(const cocos2d::CCPoint& p, cocos2d::CCPointArray* polygon);
cocos2d::CCRect getPolygonBounds(cocos2d::CCPointArray* polygon);
