#pragma once
// The frame drawn round the game's search and name fields: the nine-slice of the search box
// picture at the field's size, with the field itself on a blank background over it.
#include "cocos-ext.h"

enum class SearchFrameStretch {
    kThirds,       // the picture's middle third stretches
    kCentreCross,  // only the one-pixel cross at the picture's centre stretches
};

// Null when the picture cannot be loaded.
cocos2d::extension::CCScale9Sprite* createSearchFrame(const cocos2d::CCSize& size,
                                                      SearchFrameStretch stretch = SearchFrameStretch::kThirds);
