#pragma once
// The scroll bar every list of the home screens, the depot and the gallery shows: the slide bar
// picture as a faint track and as the thumb.
#include "cocos2d.h"

namespace homelist {
cocos2d::CCNode* createScrollTrack();
cocos2d::CCNode* createScrollThumb();
}  // namespace homelist
