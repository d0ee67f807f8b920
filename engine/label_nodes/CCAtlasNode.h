#pragma once
#include <vector>

#include "CCProtocols.h"
#include "base_nodes/CCNode.h"

NS_CC_BEGIN

class CCTexture2D;

// A node drawing cells of a grid texture (items of a fixed size, row by row from the top
// left). Subclasses say which cell each quad shows.
class CCAtlasNode : public CCNodeRGBA, public CCTextureProtocol {
public:
    ~CCAtlasNode() override;
    static CCAtlasNode* create(const char* tile, unsigned int tileWidth, unsigned int tileHeight,
                               unsigned int itemsToRender);
    bool initWithTileFile(const char* tile, unsigned int tileWidth, unsigned int tileHeight,
                          unsigned int itemsToRender);
    bool initWithTexture(CCTexture2D* texture, unsigned int tileWidth, unsigned int tileHeight,
                         unsigned int itemsToRender);

    virtual void updateAtlasValues() {}

    CCTexture2D* getTexture() override { return m_pTexture; }
    void setTexture(CCTexture2D* texture) override;
    void setBlendFunc(ccBlendFunc blendFunc) override { m_tBlendFunc = blendFunc; }
    ccBlendFunc getBlendFunc() override { return m_tBlendFunc; }
    void setOpacityModifyRGB(bool value) override { m_bIsOpacityModifyRGB = value; }
    bool isOpacityModifyRGB() override { return m_bIsOpacityModifyRGB; }

    unsigned int getItemsPerRow() const { return m_uItemsPerRow; }
    unsigned int getItemsPerColumn() const { return m_uItemsPerColumn; }
    unsigned int getItemWidth() const { return m_uItemWidth; }
    unsigned int getItemHeight() const { return m_uItemHeight; }
    unsigned int getQuadsToDraw() const { return m_uQuadsToDraw; }
    void setQuadsToDraw(unsigned int n) { m_uQuadsToDraw = n; }
    // The texture rect each quad shows, in pixels; empty for characters outside the map.
    const std::vector<CCRect>& getItemRects() const { return m_itemRects; }

    void draw() override;

protected:
    CCTexture2D* m_pTexture = nullptr;
    unsigned int m_uItemsPerRow = 0;
    unsigned int m_uItemsPerColumn = 0;
    unsigned int m_uItemWidth = 0;
    unsigned int m_uItemHeight = 0;
    unsigned int m_uQuadsToDraw = 0;
    ccBlendFunc m_tBlendFunc = {CC_BLEND_SRC, CC_BLEND_DST};
    bool m_bIsOpacityModifyRGB = true;
    std::vector<CCRect> m_itemRects;
    std::vector<ccV3F_C4B_T2F_Quad> m_quads;
};

NS_CC_END
