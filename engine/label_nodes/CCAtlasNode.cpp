#include "label_nodes/CCAtlasNode.h"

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
    if (!texture || tileWidth == 0 || tileHeight == 0 || !CCNodeRGBA::init()) return false;
    m_uItemWidth = tileWidth;
    m_uItemHeight = tileHeight;
    setTexture(texture);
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
    m_tBlendFunc = premultiplied ? ccBlendFunc{CC_BLEND_SRC, CC_BLEND_DST}
                                 : ccBlendFunc{GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};
    m_bIsOpacityModifyRGB = premultiplied;
}

NS_CC_END
