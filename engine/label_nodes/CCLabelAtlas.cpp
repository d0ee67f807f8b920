/*
 * Shows a string by mapping each byte to a cell of a grid texture. The create() forms all end in
 * the texture-based initWithString(), which sets up the grid through the base class and then calls
 * setString(). That rebuilds the cell rects in updateAtlasValues() and resizes the node, and the
 * base class's draw() later turns the rects into quads.
 */
#include "label_nodes/CCLabelAtlas.h"

#include "cocoa/CCDictionary.h"
#include "cocoa/CCString.h"
#include "support/CCFileUtils.h"
#include "textures/CCTexture2D.h"
#include "textures/CCTextureCache.h"

NS_CC_BEGIN

namespace {
template <class Init>
CCLabelAtlas* make(Init init) {
    auto* label = new CCLabelAtlas();
    // A label whose init fails is deleted at once and null is returned; a good one is handed over
    // autoreleased.
    if (init(label)) {
        label->autorelease();
        return label;
    }
    delete label;
    return nullptr;
}
}  // namespace

CCLabelAtlas* CCLabelAtlas::create(const char* string, const char* charMapFile, unsigned int itemWidth,
                                   unsigned int itemHeight, unsigned int startCharMap) {
    return make([&](CCLabelAtlas* l) {
        return l->initWithString(string, charMapFile, itemWidth, itemHeight, startCharMap);
    });
}

CCLabelAtlas* CCLabelAtlas::create(const char* string, CCTexture2D* texture, unsigned int itemWidth,
                                   unsigned int itemHeight, unsigned int startCharMap) {
    return make([&](CCLabelAtlas* l) {
        return l->initWithString(string, texture, itemWidth, itemHeight, startCharMap);
    });
}

CCLabelAtlas* CCLabelAtlas::create(const char* string, const char* fntFile) {
    return make([&](CCLabelAtlas* l) { return l->initWithString(string, fntFile); });
}

bool CCLabelAtlas::initWithString(const char* string, const char* charMapFile, unsigned int itemWidth,
                                  unsigned int itemHeight, unsigned int startCharMap) {
    CCTexture2D* texture = CCTextureCache::sharedTextureCache()->addImage(charMapFile);
    return texture && initWithString(string, texture, itemWidth, itemHeight, startCharMap);
}

bool CCLabelAtlas::initWithString(const char* string, CCTexture2D* texture, unsigned int itemWidth,
                                  unsigned int itemHeight, unsigned int startCharMap) {
    std::string s = string ? string : "";
    if (!initWithTexture(texture, itemWidth, itemHeight, unsigned(s.size()))) return false;
    // Must be set before setString(), which subtracts it from each byte to find the cell.
    m_uMapStartChar = startCharMap;
    // Forgetting the old text makes setString() rebuild the rects for the same non-empty string,
    // as the texture or start character may have changed.
    m_sString.clear();
    setString(s.c_str());
    return true;
}

bool CCLabelAtlas::initWithString(const char* string, const char* fntFile) {
    CCFileUtils* fu = CCFileUtils::sharedFileUtils();
    std::string path = fu->fullPathForFilename(fntFile ? fntFile : "");
    CCDictionary* dict = fu->createCCDictionaryWithContentsOfFile(path);
    if (!dict || dict->valueForKey("version")->intValue() != 1) {
        CCLog("CCLabelAtlas: %s is not a version 1 character map description", fntFile ? fntFile : "");
        return false;
    }
    // The texture's name is taken relative to the description file, so the two can be moved
    // together.
    std::string texture =
        fu->fullPathFromRelativeFile(dict->valueForKey("textureFilename")->getCString(), path.c_str());
    return initWithString(string, texture.c_str(), unsigned(dict->valueForKey("itemWidth")->intValue()),
                          unsigned(dict->valueForKey("itemHeight")->intValue()),
                          unsigned(dict->valueForKey("firstChar")->intValue()));
}

void CCLabelAtlas::setString(const char* label) {
    std::string s = label ? label : "";
    // Unchanged text is skipped only once rects exist, so a first call still does the layout.
    if (s == m_sString && !m_itemRects.empty()) return;
    m_sString = s;
    updateAtlasValues();
    // Width counts bytes, shown or not: 3 bytes with 16-pixel items give 48.
    setContentSize(CCSize(float(s.size() * m_uItemWidth), float(m_uItemHeight)));
    m_uQuadsToDraw = unsigned(s.size());
}

void CCLabelAtlas::updateAtlasValues() {
    m_itemRects.clear();
    unsigned cells = m_uItemsPerRow * m_uItemsPerColumn;
    // Bytes are read as unsigned, so values from 0x80 up do not turn negative. A multi-byte UTF-8
    // character takes one cell per byte.
    for (unsigned char c : m_sString) {
        int index = int(c) - int(m_uMapStartChar);
        if (index < 0 || unsigned(index) >= cells) {
            // The empty rect keeps rect i matched to byte i, which leaves a blank space in the
            // drawn text.
            m_itemRects.push_back(CCRectZero);
            continue;
        }
        // With start 32, 16 cells per row and 8x12 items, 'A' (65) has index 33, so row 2, column
        // 1 and a rect at (8, 24). A grid without cells never gets here, so the divisor is not
        // zero.
        unsigned row = unsigned(index) / m_uItemsPerRow, col = unsigned(index) % m_uItemsPerRow;
        m_itemRects.emplace_back(float(col * m_uItemWidth), float(row * m_uItemHeight), float(m_uItemWidth),
                                 float(m_uItemHeight));
    }
}

NS_CC_END
