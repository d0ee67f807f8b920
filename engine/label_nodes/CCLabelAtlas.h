#pragma once
#include <string>

#include "CCProtocols.h"
#include "label_nodes/CCAtlasNode.h"

NS_CC_BEGIN

// A label drawn from a character map: one fixed-size cell per character, the map's first cell
// being startCharMap. Its content size is the string's length times the item size.
class CCLabelAtlas : public CCAtlasNode, public CCLabelProtocol {
public:
    static CCLabelAtlas* create(const char* string, const char* charMapFile, unsigned int itemWidth,
                                unsigned int itemHeight, unsigned int startCharMap);
    static CCLabelAtlas* create(const char* string, CCTexture2D* texture, unsigned int itemWidth,
                                unsigned int itemHeight, unsigned int startCharMap);
    // A property list with "textureFilename", "itemWidth", "itemHeight" and "firstChar".
    static CCLabelAtlas* create(const char* string, const char* fntFile);

    bool initWithString(const char* string, const char* charMapFile, unsigned int itemWidth,
                        unsigned int itemHeight, unsigned int startCharMap);
    bool initWithString(const char* string, CCTexture2D* texture, unsigned int itemWidth,
                        unsigned int itemHeight, unsigned int startCharMap);
    bool initWithString(const char* string, const char* fntFile);

    void setString(const char* label) override;
    const char* getString() override { return m_sString.c_str(); }
    void updateAtlasValues() override;

protected:
    std::string m_sString;
    unsigned int m_uMapStartChar = 0;
};

NS_CC_END
