// A property list as a downloaded resource holds it (XML or binary): read as a dictionary and
// as an array, a dictionary written back and read again, and the same file read as a sprite
// sheet and as an animation list.
#include "cocos2d.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/FuzzTarget.h"

USING_NS_CC;

QOR_FUZZ_TARGET(property_list) {
    const std::string bytes = qorfuzz::text(data, size);
    CCFileUtils* files = CCFileUtils::sharedFileUtils();
    qorfuzz::writeFile(qorfuzz::resourceDir() + "fuzz.plist", bytes);
    CCDictionary* dict = files->createCCDictionaryWithData(bytes.data(), bytes.size());
    if (dict) {
        const std::string again = qorfuzz::writableDir() + "again.plist";
        if (files->writeToFile(dict, again)) {
            CCDictionary* read = CCDictionary::createWithContentsOfFile(again.c_str());
            if (!read) __builtin_trap();  // what the engine writes it reads
        }
    }
    CCArray::createWithContentsOfFile("fuzz.plist");
    qorfuzz::runningScene();
    CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile("fuzz.plist", "fuzz.png");
    CCSpriteFrameCache::purgeSharedSpriteFrameCache();
    CCAnimationCache::sharedAnimationCache()->addAnimationsWithFile("fuzz.plist");
    CCAnimationCache::purgeSharedAnimationCache();
    qorfuzz::endInput();
}
