#include "sprite_nodes/CCSpriteFrameCache.h"

#include <cmath>
#include <vector>

#include "cocoa/CCArray.h"
#include "cocoa/CCDictionary.h"
#include "cocoa/CCString.h"
#include "sprite_nodes/CCSpriteFrame.h"
#include "support/CCFileUtils.h"
#include "textures/CCTextureCache.h"

NS_CC_BEGIN

namespace {
CCSpriteFrameCache* s_sharedSpriteFrameCache = nullptr;

float num(CCDictionary* d, const char* key) {
    return d->valueForKey(key)->floatValue();
}
const char* text(CCDictionary* d, const char* key) {
    return d->valueForKey(key)->getCString();
}

// One frame's entry in the sheet's own format; false when the entry is not one.
bool readFrame(CCDictionary* d, int format, CCRect& rect, bool& rotated, CCPoint& offset, CCSize& original) {
    // Formats 0 and 1 have no rotation key, so this default stands for them.
    rotated = false;
    switch (format) {
        case 0:
            rect = CCRect(num(d, "x"), num(d, "y"), num(d, "width"), num(d, "height"));
            offset = CCPoint(num(d, "offsetX"), num(d, "offsetY"));
            // Some packers write the original size negative.
            original = CCSize(std::fabs(num(d, "originalWidth")), std::fabs(num(d, "originalHeight")));
            return true;
        case 1:
        case 2:
            rect = CCRectFromString(text(d, "frame"));
            if (format == 2) rotated = d->valueForKey("rotated")->boolValue();
            offset = CCPointFromString(text(d, "offset"));
            original = CCSizeFromString(text(d, "sourceSize"));
            return true;
        case 3: {
            CCSize size = CCSizeFromString(text(d, "spriteSize"));
            CCRect tex = CCRectFromString(text(d, "textureRect"));
            // The place comes from textureRect but the size from spriteSize. With textureRect
            // {{10,20},{30,50}} and spriteSize {50,30} the result is (10,20,50,30).
            rect = CCRect(tex.origin.x, tex.origin.y, size.width, size.height);
            rotated = d->valueForKey("textureRotated")->boolValue();
            offset = CCPointFromString(text(d, "spriteOffset"));
            original = CCSizeFromString(text(d, "spriteSourceSize"));
            return true;
        }
        default:
            return false;
    }
}
// The folder of a sheet's path with its final '/', or empty.
std::string folderOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

CCTexture2D* ownPlaceholder(const std::string& picture, const CCSize& size) {
    // The size has to be set before the picture is asked for, because placeholderFor is given the
    // name alone.
    CCTextureCache::setPlaceholderSize(picture, size);
    return CCTextureCache::sharedTextureCache()->placeholderFor(picture.c_str());
}
}  // namespace

CCSpriteFrameCache* CCSpriteFrameCache::sharedSpriteFrameCache() {
    if (!s_sharedSpriteFrameCache) s_sharedSpriteFrameCache = new CCSpriteFrameCache();
    return s_sharedSpriteFrameCache;
}

void CCSpriteFrameCache::purgeSharedSpriteFrameCache() {
    // The destructor releases the frames first. The next call for the shared cache then starts an
    // empty one, with no aliases, loaded paths or missing sheets.
    delete s_sharedSpriteFrameCache;
    s_sharedSpriteFrameCache = nullptr;
}

CCSpriteFrameCache::~CCSpriteFrameCache() {
    removeSpriteFrames();
}

std::string CCSpriteFrameCache::fullPlistPath(const char* plist) {
    return CCFileUtils::sharedFileUtils()->fullPathForFilename(plist ? plist : "");
}

// True means the sheet was accepted, not that each entry became a frame: entries that are no
// dictionary or whose name is taken are passed over. False leaves the cache unchanged.
bool CCSpriteFrameCache::addFrames(CCDictionary* dict, CCTexture2D* texture, const std::string& source,
                                   const std::string& folder) {
    auto* frames = dict ? dynamic_cast<CCDictionary*>(dict->objectForKey("frames")) : nullptr;
    if (!frames) {
        CCLog("CCSpriteFrameCache: %s has no frames", source.c_str());
        return false;
    }
    // A sheet without metadata is read as format 0.
    int format = 0;
    if (auto* meta = dynamic_cast<CCDictionary*>(dict->objectForKey("metadata")))
        format = meta->valueForKey("format")->intValue();
    // Checked before the loop, so readFrame is not called with a format it would refuse and its
    // result needs no test there.
    if (format < 0 || format > 3) {
        CCLog("CCSpriteFrameCache: %s has unsupported format %d", source.c_str(), format);
        return false;
    }
    const bool placeholderSheet = CCTextureCache::isPlaceholder(texture);
    CCDICT_FOREACH(frames, el) {
        auto* fd = dynamic_cast<CCDictionary*>(el->getObject());
        std::string name = el->getStrKey();
        if (!fd) {
            CCLog("CCSpriteFrameCache: %s: frame %s is not a dictionary", source.c_str(), name.c_str());
            continue;
        }
        if (m_frames.count(name)) continue;  // the first sheet to name a frame keeps it
        CCRect rect;
        bool rotated;
        CCPoint offset;
        CCSize original;
        readFrame(fd, format, rect, rotated, offset, original);
        // Aliases map to the frame's real name, not to the frame, so they own no reference and can
        // outlive it. If two frames claim one alias, the one read later wins.
        if (format == 3)
            if (auto* aliases = dynamic_cast<CCArray*>(fd->objectForKey("aliases")))
                for (CCObject* a : aliases->items())
                    if (auto* alias = dynamic_cast<CCString*>(a)) m_aliases[alias->m_sString] = name;
        // The reference from new passes to m_frames below, which is why there is neither a retain
        // nor an autorelease here.
        auto* frame = new CCSpriteFrame();
        // The sheet's picture is missing: the frame gets a stand-in of its own, of the size the
        // sheet gives it, so it shows whole and named rather than as a piece of the sheet's.
        CCTexture2D* own = placeholderSheet ? ownPlaceholder(folder + name, original.width >= 1 && original.height >= 1
                                                                                ? original
                                                                                : rect.size)
                                            : nullptr;
        if (own)
            frame->initWithTexture(own, CCRect(0, 0, own->getContentSize().width, own->getContentSize().height),
                                   false, CCPointZero, own->getContentSize());
        else
            frame->initWithTexture(texture, rect, rotated, offset, original);
        m_frames[name] = frame;
    }
    return true;
}

void CCSpriteFrameCache::addSpriteFramesWithDictionary(CCDictionary* pobDictionary, CCTexture2D* pobTexture) {
    addFrames(pobDictionary, pobTexture, "dictionary", "");
}

// Logs the failure and, with placeholders enabled, remembers the sheet for placeholderFrame.
// "ui/icons.plist" is stored with folder "ui/" and stem "icons", under its full path so that
// removeSpriteFramesFromFile can find it.
void CCSpriteFrameCache::noteMissingSheet(const char* plist, const std::string& full) {
    CCLog("CCSpriteFrameCache: cannot read sprite sheet %s", plist ? plist : "");
    if (!CCTextureCache::isPlaceholdersEnabled() || !plist || !*plist) return;
    std::string asked = plist;
    MissingSheet sheet;
    sheet.folder = folderOf(asked);
    sheet.stem = asked.substr(sheet.folder.size());
    if (size_t dot = sheet.stem.rfind('.'); dot != std::string::npos && dot > 0) sheet.stem.erase(dot);
    // An empty stem, as from a path ending in '/', would match the start of any frame name, so it
    // is not stored.
    if (!sheet.stem.empty()) m_missingSheets[full] = sheet;
}

CCSpriteFrame* CCSpriteFrameCache::placeholderFrame(const std::string& name) {
    if (auto it = m_placeholderFrames.find(name); it != m_placeholderFrames.end()) return it->second;
    // The sheet whose name is the longest start of the frame's: "b_boss_slime_ani" for
    // "b_boss_slime_ani_016.png", never "b_boss_slime" when both are missing.
    const MissingSheet* owner = nullptr;
    for (const auto& [path, sheet] : m_missingSheets)
        if (name.compare(0, sheet.stem.size(), sheet.stem) == 0 && (!owner || sheet.stem.size() > owner->stem.size()))
            owner = &sheet;
    // Two sheets with the same stem in different folders tie, and the strict comparison above
    // keeps the one whose full path sorts first.
    if (!owner) return nullptr;
    std::string picture = owner->folder + name;
    CCTexture2D* texture = CCTextureCache::sharedTextureCache()->addImage(picture.c_str());
    if (!texture) return nullptr;
    const CCSize size = texture->getContentSize();
    auto* frame = new CCSpriteFrame();
    frame->initWithTexture(texture, CCRect(0, 0, size.width, size.height), false, CCPointZero, size);
    m_placeholderFrames[name] = frame;
    return frame;
}

void CCSpriteFrameCache::dropPlaceholderFrames(const std::string& stem) {
    for (auto it = m_placeholderFrames.begin(); it != m_placeholderFrames.end();) {
        if (it->first.compare(0, stem.size(), stem) == 0) {
            it->second->release();
            it = m_placeholderFrames.erase(it);
        } else {
            ++it;
        }
    }
}

// Neither consults nor fills the set of loaded paths, so each call reads the plist again; frames
// already present are kept by addFrames.
void CCSpriteFrameCache::addSpriteFramesWithFile(const char* pszPlist, CCTexture2D* pobTexture) {
    std::string full = fullPlistPath(pszPlist);
    CCDictionary* dict = CCFileUtils::sharedFileUtils()->createCCDictionaryWithContentsOfFile(full);
    if (!dict) {
        noteMissingSheet(pszPlist, full);
        return;
    }
    addFrames(dict, pobTexture, full, folderOf(pszPlist ? pszPlist : ""));
}

void CCSpriteFrameCache::addSpriteFramesWithFile(const char* plist, const char* textureFileName) {
    CCTexture2D* texture = CCTextureCache::sharedTextureCache()->addImage(textureFileName);
    // The texture comes first: without it the plist is not opened, and so is not noted as missing
    // either.
    if (!texture) {
        CCLog("CCSpriteFrameCache: cannot load texture %s for %s", textureFileName ? textureFileName : "",
              plist ? plist : "");
        return;
    }
    addSpriteFramesWithFile(plist, texture);
}

void CCSpriteFrameCache::addSpriteFramesWithFile(const char* pszPlist) {
    std::string full = fullPlistPath(pszPlist);
    // The full path is the key, so different spellings that resolve to one file count as one
    // sheet.
    if (m_loadedFileNames.count(full)) return;
    CCFileUtils* fu = CCFileUtils::sharedFileUtils();
    CCDictionary* dict = fu->createCCDictionaryWithContentsOfFile(full);
    if (!dict) {
        noteMissingSheet(pszPlist, full);
        return;
    }
    std::string texturePath;
    if (auto* meta = dynamic_cast<CCDictionary*>(dict->objectForKey("metadata"))) {
        texturePath = meta->valueForKey("textureFileName")->m_sString;
        if (texturePath.empty()) texturePath = meta->valueForKey("realTextureFileName")->m_sString;
    }
    if (!texturePath.empty()) {
        // The name in the metadata is taken relative to the plist's own place.
        texturePath = fu->fullPathFromRelativeFile(texturePath.c_str(), full.c_str());
    } else {
        texturePath = full;
        size_t dot = texturePath.rfind('.');
        // A dot counts as an extension just when no '/' follows it: "art/hero.plist" becomes
        // "art/hero.png", while "art.v2/hero" keeps its folder and becomes "art.v2/hero.png".
        if (dot != std::string::npos && texturePath.find('/', dot) == std::string::npos)
            texturePath.erase(dot);
        texturePath += ".png";
    }
    // The sheet tells its picture's size, which a missing picture's placeholder takes.
    if (auto* meta = dynamic_cast<CCDictionary*>(dict->objectForKey("metadata")))
        CCTextureCache::setPlaceholderSize(texturePath, CCSizeFromString(meta->valueForKey("size")->getCString()));
    CCTexture2D* texture = CCTextureCache::sharedTextureCache()->addImage(texturePath.c_str());
    if (!texture) {
        CCLog("CCSpriteFrameCache: cannot load texture %s for %s", texturePath.c_str(), full.c_str());
        return;
    }
    // The path is recorded just on success, so a sheet that failed on its texture or its contents
    // can be tried again.
    if (addFrames(dict, texture, full, folderOf(pszPlist ? pszPlist : ""))) m_loadedFileNames.insert(full);
}

// Unlike a sheet's entry, a frame given here replaces one of the same name. The cache takes its
// own reference; giving the same frame again changes nothing.
void CCSpriteFrameCache::addSpriteFrame(CCSpriteFrame* pobFrame, const char* pszFrameName) {
    if (!pobFrame || !pszFrameName) return;
    auto it = m_frames.find(pszFrameName);
    if (it != m_frames.end()) {
        if (it->second == pobFrame) return;
        it->second->release();
    }
    pobFrame->retain();
    m_frames[pszFrameName] = pobFrame;
}

// The frame returned is borrowed: a caller that keeps it past a removal must retain it.
CCSpriteFrame* CCSpriteFrameCache::spriteFrameByName(const char* pszName) {
    if (!pszName) return nullptr;
    auto it = m_frames.find(pszName);
    if (it == m_frames.end()) {
        auto alias = m_aliases.find(pszName);
        if (alias != m_aliases.end()) it = m_frames.find(alias->second);
    }
    if (it != m_frames.end()) return it->second;
    if (CCTextureCache::isPlaceholdersEnabled())
        if (CCSpriteFrame* stand = placeholderFrame(pszName)) return stand;
    CCLog("CCSpriteFrameCache: frame '%s' not found", pszName);
    return nullptr;
}

// Forgets missing sheets and loaded paths too, so sheets must be added again before their names
// resolve. Frames retained elsewhere live on.
void CCSpriteFrameCache::removeSpriteFrames() {
    for (auto& [name, frame] : m_frames) frame->release();
    m_frames.clear();
    for (auto& [name, frame] : m_placeholderFrames) frame->release();
    m_placeholderFrames.clear();
    m_missingSheets.clear();
    m_aliases.clear();
    m_loadedFileNames.clear();
}

void CCSpriteFrameCache::removeUnusedSpriteFrames() {
    bool removed = false;
    for (auto it = m_frames.begin(); it != m_frames.end();) {
        // A count of 1 is the cache's own reference. A frame added under two names counts 2 and
        // therefore stays.
        if (it->second->retainCount() == 1) {
            it->second->release();
            it = m_frames.erase(it);
            removed = true;
        } else {
            ++it;
        }
    }
    for (auto it = m_placeholderFrames.begin(); it != m_placeholderFrames.end();) {
        if (it->second->retainCount() == 1) {
            it->second->release();
            it = m_placeholderFrames.erase(it);
        } else {
            ++it;
        }
    }
    // Which sheets lost frames is not known, so every sheet may be read again.
    if (removed) m_loadedFileNames.clear();
}

void CCSpriteFrameCache::removeSpriteFrameByName(const char* pszName) {
    if (!pszName) return;
    std::string name = pszName;
    auto alias = m_aliases.find(name);
    // Removing by alias removes the real frame, so its real name stops resolving as well.
    if (alias != m_aliases.end()) {
        name = alias->second;
        m_aliases.erase(alias);
    }
    auto it = m_frames.find(name);
    if (it == m_frames.end()) return;
    it->second->release();
    m_frames.erase(it);
    // The frame's sheet is not known here, so all paths are forgotten. Reading a sheet again fills
    // in just the names that are absent.
    m_loadedFileNames.clear();
}

void CCSpriteFrameCache::removeSpriteFramesFromDictionary(CCDictionary* dictionary) {
    auto* frames = dictionary ? dynamic_cast<CCDictionary*>(dictionary->objectForKey("frames")) : nullptr;
    if (!frames) return;
    // Goes by name alone, so a frame of the same name counts even if another sheet supplied it.
    // Names no longer cached are skipped.
    CCDICT_FOREACH(frames, el) {
        auto it = m_frames.find(el->getStrKey());
        if (it == m_frames.end()) continue;
        it->second->release();
        m_frames.erase(it);
    }
}

void CCSpriteFrameCache::removeSpriteFramesFromFile(const char* plist) {
    std::string full = fullPlistPath(plist);
    if (auto missing = m_missingSheets.find(full); missing != m_missingSheets.end()) {
        // Its stand-ins go as its frames would; whoever holds one keeps it.
        dropPlaceholderFrames(missing->second.stem);
        m_missingSheets.erase(missing);
        return;
    }
    CCDictionary* dict = CCFileUtils::sharedFileUtils()->createCCDictionaryWithContentsOfFile(full);
    if (!dict) {
        CCLog("CCSpriteFrameCache: cannot read sprite sheet %s", plist ? plist : "");
        return;
    }
    removeSpriteFramesFromDictionary(dict);
    m_loadedFileNames.erase(full);
}

void CCSpriteFrameCache::removeSpriteFramesFromTexture(CCTexture2D* texture) {
    for (auto it = m_frames.begin(); it != m_frames.end();) {
        if (it->second->getTexture() == texture) {
            it->second->release();
            it = m_frames.erase(it);
        } else {
            ++it;
        }
    }
}

NS_CC_END
