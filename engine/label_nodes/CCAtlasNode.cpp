/*
 * Draws a row of equal-sized cells cut from one texture. Initialisation stores the cell size,
 * takes the texture and works out how many cells fit in it; a subclass then fills m_itemRects, and
 * draw() turns those rects into quads each time it runs. The texture is retained while the node
 * uses it, and its alpha format decides both the blend function and how colours are prepared.
 */
#include "label_nodes/CCAtlasNode.h"

#include "CCDirector.h"
#include "CCRenderer.h"
#include "textures/CCTexture2D.h"
#include "textures/CCTextureCache.h"

NS_CC_BEGIN

CCAtlasNode::~CCAtlasNode() {
    CC_SAFE_RELEASE(m_pTexture);
}

CCAtlasNode* CCAtlasNode::create(const char* tile, unsigned int tileWidth, unsigned int tileHeight,
                                 unsigned int itemsToRender) {
    auto* node = new CCAtlasNode();
    if (node->initWithTileFile(tile, tileWidth, tileHeight, itemsToRender)) {
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}

bool CCAtlasNode::initWithTileFile(const char* tile, unsigned int tileWidth, unsigned int tileHeight,
                                   unsigned int itemsToRender) {
    CCTexture2D* texture = CCTextureCache::sharedTextureCache()->addImage(tile);
    return texture && initWithTexture(texture, tileWidth, tileHeight, itemsToRender);
}

bool CCAtlasNode::initWithTexture(CCTexture2D* texture, unsigned int tileWidth, unsigned int tileHeight,
                                  unsigned int itemsToRender) {
    // Zero tile sizes are refused here because the divisions below would fail on them.
    if (!texture || tileWidth == 0 || tileHeight == 0 || !CCNodeRGBA::init()) return false;
    m_uItemWidth = tileWidth;
    m_uItemHeight = tileHeight;
    setTexture(texture);
    // Whole cells only: a texture 100 pixels wide with 32-pixel tiles has 3 per row, and the last
    // 4 pixels are ignored.
    m_uItemsPerRow = texture->getPixelsWide() / tileWidth;
    m_uItemsPerColumn = texture->getPixelsHigh() / tileHeight;
    m_uQuadsToDraw = itemsToRender;
    return true;
}

void CCAtlasNode::setTexture(CCTexture2D* texture) {
    if (texture == m_pTexture) return;
    CC_SAFE_RETAIN(texture);
    CC_SAFE_RELEASE(m_pTexture);
    m_pTexture = texture;
    bool premultiplied = m_pTexture && m_pTexture->hasPremultipliedAlpha();
    // A new texture replaces any blend function set earlier, so a custom one must be set after the
    // texture.
    m_tBlendFunc = premultiplied ? ccBlendFunc{CC_BLEND_SRC, CC_BLEND_DST}
                                 : ccBlendFunc{GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};
    m_bIsOpacityModifyRGB = premultiplied;
}

void CCAtlasNode::draw() {
    CCRenderer* renderer = CCDirector::sharedDirector()->getRenderer();
    if (!renderer || !m_pTexture) return;
    ccColor4B c = {_displayedColor.r, _displayedColor.g, _displayedColor.b, _displayedOpacity};
    // Premultiplied textures need the vertex colour scaled by its alpha too: red 200 at alpha 128
    // becomes 200 * 128 / 255 = 100.
    if (m_bIsOpacityModifyRGB)
        c = {GLubyte(c.r * c.a / 255), GLubyte(c.g * c.a / 255), GLubyte(c.b * c.a / 255), c.a};
    float w = float(m_pTexture->getPixelsWide()), h = float(m_pTexture->getPixelsHigh());
    m_quads.clear();
    // Cell i sits i item widths from the left; rects are in pixels from the texture's top.
    for (size_t i = 0; i < m_itemRects.size() && i < m_uQuadsToDraw; ++i) {
        const CCRect& r = m_itemRects[i];
        // An empty rect draws nothing but still uses up its index, so the cells after it keep
        // their places and a gap shows.
        if (r.size.width <= 0 || r.size.height <= 0) continue;
        // With items 16 wide, cell 2 spans x 32 to 48.
        float x0 = float(i * m_uItemWidth), x1 = x0 + float(m_uItemWidth), y1 = float(m_uItemHeight);
        float u0 = r.origin.x / w, u1 = (r.origin.x + r.size.width) / w;
        // v grows downwards from the texture's top while y grows upwards, so v0 goes with the
        // upper edge y1.
        float v0 = r.origin.y / h, v1 = (r.origin.y + r.size.height) / h;
        m_quads.push_back({{vertex3(x0, y1, 0), c, tex2(u0, v0)},
                           {vertex3(x0, 0, 0), c, tex2(u0, v1)},
                           {vertex3(x1, y1, 0), c, tex2(u1, v0)},
                           {vertex3(x1, 0, 0), c, tex2(u1, v1)}});
    }
    renderer->drawQuads(m_pTexture, m_tBlendFunc, m_quads.data(), unsigned(m_quads.size()));
}

NS_CC_END
