#pragma once
// Small builders the PvP panels share: a label in a localised font, and a sprite that stands in
// empty when its picture is missing, each added to a parent.
#include <string>

#include "cocos2d.h"

namespace pvpnodes {
// fontKey names the localised font ("text.font", "title.font", "number.font").
cocos2d::CCLabelTTF* addLabel(cocos2d::CCNode* parent, const std::string& text, const char* fontKey, float size,
                              const cocos2d::CCPoint& at, int z = 1);
cocos2d::CCSprite* addSprite(cocos2d::CCNode* parent, const char* image, const cocos2d::CCPoint& at, int z = 0);
}  // namespace pvpnodes
