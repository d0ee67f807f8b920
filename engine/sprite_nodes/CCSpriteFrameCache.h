#pragma once
#include <map>
#include <set>
#include <string>

#include "cocoa/CCObject.h"

NS_CC_BEGIN

class CCDictionary;
class CCSpriteFrame;
class CCTexture2D;

// Named sprite frames, mostly read from sprite-sheet property lists ("frames" and "metadata",
// formats 0 to 3 as texture packers write them). A sheet read once is not read again until
// its frames are removed. A malformed sheet adds nothing and says so in the log.
class CCSpriteFrameCache {
public:
    static CCSpriteFrameCache* sharedSpriteFrameCache();
    static void purgeSharedSpriteFrameCache();
    ~CCSpriteFrameCache();

    // The texture is the metadata's "textureFileName" beside the plist, else the plist's own
    // name with ".png".
    void addSpriteFramesWithFile(const char* pszPlist);
    void addSpriteFramesWithFile(const char* plist, const char* textureFileName);
    void addSpriteFramesWithFile(const char* pszPlist, CCTexture2D* pobTexture);
    void addSpriteFramesWithDictionary(CCDictionary* pobDictionary, CCTexture2D* pobTexture);
    void addSpriteFrame(CCSpriteFrame* pobFrame, const char* pszFrameName);

    CCSpriteFrame* spriteFrameByName(const char* pszName);

    void removeSpriteFrames();
    // Drops frames that nothing but the cache holds.
    void removeUnusedSpriteFrames();
    void removeSpriteFrameByName(const char* pszName);
    void removeSpriteFramesFromFile(const char* plist);
    void removeSpriteFramesFromDictionary(CCDictionary* dictionary);
    void removeSpriteFramesFromTexture(CCTexture2D* texture);

    unsigned int count() const { return unsigned(m_frames.size()); }

private:
    CCSpriteFrameCache() = default;
    bool addFrames(CCDictionary* dict, CCTexture2D* texture, const std::string& source);
    static std::string fullPlistPath(const char* plist);

    std::map<std::string, CCSpriteFrame*> m_frames;
    std::map<std::string, std::string> m_aliases;
    std::set<std::string> m_loadedFileNames;
};

NS_CC_END
