#pragma once
#include "cocos2d.h"

// A picture of the result screen, or an empty sprite when it cannot be loaded, so a missing
// file leaves a gap rather than a screen that cannot be built.
inline cocos2d::CCSprite* resultSprite(const char* path) {
    cocos2d::CCSprite* sprite = path ? cocos2d::CCSprite::create(path) : nullptr;
    return sprite ? sprite : cocos2d::CCSprite::create();
}
