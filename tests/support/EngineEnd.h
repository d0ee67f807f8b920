#pragma once
// What the director's purge at the game's end takes away, in its order, for the teardowns of the
// fixtures: first the scenes end (their exits may still reach the game's managers), then the
// engine's caches go (textures with the sizes their stand-ins were made at, sprite frames,
// animations, shaders); the game's own teardown comes after both, and the notification centre
// last. Placeholder sizes and the file roots are settings of the process: the purge keeps them.
#include "cocos2d.h"

namespace testsupport {

inline void endScenes() {
    cocos2d::CCDirector::purgeSharedDirector();
    cocos2d::CCPoolManager::sharedPoolManager()->pop();
}

inline void purgeEngineCaches() {
    cocos2d::CCAnimationCache::purgeSharedAnimationCache();
    cocos2d::CCSpriteFrameCache::purgeSharedSpriteFrameCache();
    cocos2d::CCTextureCache::purgeSharedTextureCache();
    cocos2d::CCShaderCache::purgeSharedShaderCache();
    cocos2d::CCPoolManager::sharedPoolManager()->pop();
}

}  // namespace testsupport
