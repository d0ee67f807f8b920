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
// With the texture cache's placeholders enabled, frames stand in for missing art: a sheet whose
// picture is missing gives each frame a placeholder of its own, of the frame's size; a sheet
// that cannot be read at all gives each frame asked for by a name beginning with the sheet's
// own name a placeholder picture beside the sheet ("Boss/slime/b_boss_slime_ani_016.png" for
// "b_boss_slime_ani_016.png" of "Boss/slime/b_boss_slime_ani.plist"), sized as the texture
// cache sizes missing pictures.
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
    // Frames standing in for those of sheets that cannot be read.
    unsigned int placeholderCount() const { return unsigned(m_placeholderFrames.size()); }

private:
    CCSpriteFrameCache() = default;
    // folder: the sheet's folder as asked, which its frames' stand-ins are named in.
    bool addFrames(CCDictionary* dict, CCTexture2D* texture, const std::string& source, const std::string& folder);
    static std::string fullPlistPath(const char* plist);
    void noteMissingSheet(const char* plist, const std::string& full);
    CCSpriteFrame* placeholderFrame(const std::string& name);
    void dropPlaceholderFrames(const std::string& stem);

    std::map<std::string, CCSpriteFrame*> m_frames;
    std::map<std::string, std::string> m_aliases;
    std::set<std::string> m_loadedFileNames;
    // Sheets that could not be read, by full path: the folder and name their frames' stand-ins take.
    struct MissingSheet {
        std::string folder;  // as asked, with its final '/', or empty
        std::string stem;    // the file name without ".plist"
    };
    std::map<std::string, MissingSheet> m_missingSheets;
    std::map<std::string, CCSpriteFrame*> m_placeholderFrames;
};

NS_CC_END
