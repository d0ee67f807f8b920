#pragma once
#include <map>
#include <string>

#include "cocoa/CCObject.h"

NS_CC_BEGIN

class CCAnimation;
class CCDictionary;

// Named animations, added by code or read from animation property lists ("animations" and
// "properties", formats 1 and 2) whose frames come from the sprite-frame cache.
class CCAnimationCache {
public:
    static CCAnimationCache* sharedAnimationCache();
    static void purgeSharedAnimationCache();
    ~CCAnimationCache();

    void addAnimation(CCAnimation* animation, const char* name);
    void removeAnimationByName(const char* name);
    CCAnimation* animationByName(const char* name);
    void addAnimationsWithDictionary(CCDictionary* dictionary);
    void addAnimationsWithFile(const char* plist);
    unsigned int count() const { return unsigned(m_animations.size()); }

private:
    CCAnimationCache() = default;
    void parseAnimations(CCDictionary* animations, int version);

    std::map<std::string, CCAnimation*> m_animations;
};

NS_CC_END
