/*
 * Keeps animations under their names and fills itself from property lists. A file is read into a
 * dictionary, its sprite sheets are loaded into the sprite-frame cache, and then each entry is
 * turned into an animation by looking its frames up there by name. The map owns one reference to
 * each animation, taken when it is added and given back on replacement, removal or destruction.
 */
#include "sprite_nodes/CCAnimationCache.h"

#include "cocoa/CCArray.h"
#include "cocoa/CCDictionary.h"
#include "cocoa/CCString.h"
#include "sprite_nodes/CCAnimation.h"
#include "sprite_nodes/CCSpriteFrame.h"
#include "sprite_nodes/CCSpriteFrameCache.h"
#include "support/CCFileUtils.h"

NS_CC_BEGIN

namespace {
CCAnimationCache* s_sharedAnimationCache = nullptr;
}

// Created on first use; after a purge the next call starts again with an empty cache.
CCAnimationCache* CCAnimationCache::sharedAnimationCache() {
    if (!s_sharedAnimationCache) s_sharedAnimationCache = new CCAnimationCache();
    return s_sharedAnimationCache;
}

void CCAnimationCache::purgeSharedAnimationCache() {
    delete s_sharedAnimationCache;
    s_sharedAnimationCache = nullptr;
}

CCAnimationCache::~CCAnimationCache() {
    for (auto& [name, animation] : m_animations) animation->release();
}

// The name is copied into the map's string key, so the caller's text need not outlive the call. A
// name already in use gets the new animation.
void CCAnimationCache::addAnimation(CCAnimation* animation, const char* name) {
    if (!animation || !name) return;
    // Retained before the old entry is released, so adding the same animation again under its name
    // cannot destroy it.
    animation->retain();
    auto it = m_animations.find(name);
    if (it != m_animations.end()) it->second->release();
    m_animations[name] = animation;
}

void CCAnimationCache::removeAnimationByName(const char* name) {
    if (!name) return;
    auto it = m_animations.find(name);
    if (it == m_animations.end()) return;
    it->second->release();
    m_animations.erase(it);
}

// The pointer is lent, not retained for the caller: one who needs it after a removal or purge must
// retain it.
CCAnimation* CCAnimationCache::animationByName(const char* name) {
    if (!name) return nullptr;
    auto it = m_animations.find(name);
    return it == m_animations.end() ? nullptr : it->second;
}

// A bad entry is logged and skipped, and the remaining ones are still read.
void CCAnimationCache::parseAnimations(CCDictionary* animations, int version) {
    CCSpriteFrameCache* frameCache = CCSpriteFrameCache::sharedSpriteFrameCache();
    CCDICT_FOREACH(animations, el) {
        auto* anim = dynamic_cast<CCDictionary*>(el->getObject());
        auto* list = anim ? dynamic_cast<CCArray*>(anim->objectForKey("frames")) : nullptr;
        if (!list) {
            CCLog("CCAnimationCache: animation '%s' has no frames", el->getStrKey());
            continue;
        }
        // Version 1 lists frame names of one unit each; version 2 lists frame dictionaries.
        CCArray* frames = CCArray::create();
        for (CCObject* o : list->items()) {
            auto* entry = dynamic_cast<CCDictionary*>(o);
            auto* name = dynamic_cast<CCString*>(o);
            // An element of the wrong type for the version yields a null name and is dropped
            // below.
            const char* frameName = version == 1 ? (name ? name->getCString() : nullptr)
                                    : entry      ? entry->valueForKey("spriteframe")->getCString()
                                                 : nullptr;
            CCSpriteFrame* f = frameName ? frameCache->spriteFrameByName(frameName) : nullptr;
            // A frame missing from the cache shortens the animation: four names with one unknown
            // give three frames. Past this point a version 2 entry cannot be null, because f was
            // found through it, so the reads below may use it.
            if (!f) continue;
            float units = version == 1 ? 1 : entry->valueForKey("delayUnits")->floatValue();
            auto* info =
                version == 1 ? nullptr : dynamic_cast<CCDictionary*>(entry->objectForKey("notification"));
            frames->addObject(CCAnimationFrame::create(f, units, info));
        }
        // Nothing is added for this name, so an animation already cached under it stays.
        if (frames->count() == 0) {
            CCLog("CCAnimationCache: none of the frames of '%s' are in the sprite-frame cache",
                  el->getStrKey());
            continue;
        }
        const CCString* loopsText = anim->valueForKey("loops");
        // Version 1, or an empty loops text, plays one round.
        unsigned loops = version == 2 && loopsText->length() ? unsigned(loopsText->intValue()) : 1;
        float delay = anim->valueForKey(version == 1 ? "delay" : "delayPerUnit")->floatValue();
        CCAnimation* animation = CCAnimation::create(frames, delay, loops);
        animation->setRestoreOriginalFrame(version == 2 &&
                                           anim->valueForKey("restoreOriginalFrame")->boolValue());
        addAnimation(animation, el->getStrKey());
    }
}

void CCAnimationCache::addAnimationsWithDictionary(CCDictionary* dictionary) {
    auto* animations =
        dictionary ? dynamic_cast<CCDictionary*>(dictionary->objectForKey("animations")) : nullptr;
    if (!animations) {
        CCLog("CCAnimationCache: no animations found");
        return;
    }
    // Without a properties dictionary the list is read as version 1.
    int version = 1;
    if (auto* props = dynamic_cast<CCDictionary*>(dictionary->objectForKey("properties"))) {
        version = props->valueForKey("format")->intValue();
        // The sheets must be loaded before parseAnimations runs, since it finds frames only by
        // name in the sprite-frame cache.
        if (auto* sheets = dynamic_cast<CCArray*>(props->objectForKey("spritesheets")))
            for (CCObject* o : sheets->items())
                if (auto* s = dynamic_cast<CCString*>(o))
                    CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile(s->getCString());
    }
    if (version == 1 || version == 2)
        parseAnimations(animations, version);
    else
        CCLog("CCAnimationCache: unsupported animation format %d", version);
}

void CCAnimationCache::addAnimationsWithFile(const char* plist) {
    CCDictionary* dict =
        CCFileUtils::sharedFileUtils()->createCCDictionaryWithContentsOfFile(plist ? plist : "");
    if (!dict) {
        CCLog("CCAnimationCache: cannot read %s", plist ? plist : "");
        return;
    }
    addAnimationsWithDictionary(dict);
}

NS_CC_END
