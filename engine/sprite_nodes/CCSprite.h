#pragma once
#include <string>

#include "CCProtocols.h"
#include "base_nodes/CCNode.h"
#include "cocoa/ccTypes.h"

NS_CC_BEGIN

class CCSpriteBatchNode;
class CCSpriteFrame;
class CCTexture2D;

// A textured rectangle: a texture, the rect of it shown (possibly stored rotated in a sheet),
// flips, colour and opacity, and a blend function. The quad it keeps (vertices in its own
// space, texture coordinates, colours) is what the renderer draws.
class CCSprite : public CCNodeRGBA, public CCTextureProtocol {
public:
    CCSprite();
    ~CCSprite() override;

    static CCSprite* create();
    // Null when the image cannot be loaded (unless placeholders are enabled).
    static CCSprite* create(const char* pszFileName);
    static CCSprite* create(const char* pszFileName, const CCRect& rect);
    static CCSprite* createWithTexture(CCTexture2D* pTexture);
    static CCSprite* createWithTexture(CCTexture2D* pTexture, const CCRect& rect);
    static CCSprite* createWithSpriteFrame(CCSpriteFrame* pSpriteFrame);
    static CCSprite* createWithSpriteFrameName(const char* pszSpriteFrameName);

    bool init() override;
    virtual bool initWithTexture(CCTexture2D* pTexture);
    virtual bool initWithTexture(CCTexture2D* pTexture, const CCRect& rect);
    virtual bool initWithTexture(CCTexture2D* pTexture, const CCRect& rect, bool rotated);
    virtual bool initWithSpriteFrame(CCSpriteFrame* pSpriteFrame);
    virtual bool initWithSpriteFrameName(const char* pszSpriteFrameName);
    virtual bool initWithFile(const char* pszFilename);
    virtual bool initWithFile(const char* pszFilename, const CCRect& rect);

    // --- Texture and rect ---
    CCTexture2D* getTexture() override { return m_pobTexture; }
    // A null texture shows plain white (a 2 x 2 white texture).
    void setTexture(CCTexture2D* texture) override;
    virtual void setTextureRect(const CCRect& rect);
    // untrimmedSize becomes the content size; the rect sits in it by the frame's offset.
    virtual void setTextureRect(const CCRect& rect, bool rotated, const CCSize& untrimmedSize);
    virtual void setVertexRect(const CCRect& rect) { m_obRect = rect; }
    const CCRect& getTextureRect() const { return m_obRect; }
    bool isTextureRectRotated() const { return m_bRectRotated; }
    // Where the shown rect's bottom-left corner sits in the content (trimmed margins).
    const CCPoint& getOffsetPosition() const { return m_obOffsetPosition; }

    virtual void setDisplayFrame(CCSpriteFrame* pNewFrame);
    virtual bool isFrameDisplayed(CCSpriteFrame* pFrame);
    // A new frame describing what the sprite shows now.
    virtual CCSpriteFrame* displayFrame();
    virtual void setDisplayFrameWithAnimationName(const char* animationName, int frameIndex);

    // --- Flips ---
    void setFlipX(bool bFlipX);
    bool isFlipX() const { return m_bFlipX; }
    void setFlipY(bool bFlipY);
    bool isFlipY() const { return m_bFlipY; }

    // --- Blending and colour ---
    void setBlendFunc(ccBlendFunc blendFunc) override { m_sBlendFunc = blendFunc; }
    ccBlendFunc getBlendFunc() override { return m_sBlendFunc; }
    void setColor(const ccColor3B& color3) override;
    void updateDisplayedColor(const ccColor3B& parentColor) override;
    void setOpacity(GLubyte opacity) override;
    void updateDisplayedOpacity(GLubyte parentOpacity) override;
    // With premultiplied textures the vertex colour is scaled by the opacity too.
    void setOpacityModifyRGB(bool modify) override;
    bool isOpacityModifyRGB() override { return m_bOpacityModifyRGB; }

    const ccV3F_C4B_T2F_Quad& getQuad() const { return m_sQuad; }

    // --- Batch node membership ---
    CCSpriteBatchNode* getBatchNode() const { return m_pobBatchNode; }
    virtual void setBatchNode(CCSpriteBatchNode* pobSpriteBatchNode);
    unsigned int getAtlasIndex() const { return m_uAtlasIndex; }
    void setAtlasIndex(unsigned int uAtlasIndex) { m_uAtlasIndex = uAtlasIndex; }
    bool isDirty() const { return m_bDirty; }
    void setDirty(bool bDirty) { m_bDirty = bDirty; }
    virtual void updateTransform();

    // Children of a batched sprite must be sprites of the same texture.
    void addChild(CCNode* pChild, int zOrder, int tag) override;
    using CCNodeRGBA::addChild;

    void draw() override;

    // Key under which the plain white texture is cached.
    static const char* kWhiteTextureKey;

protected:
    void updateColor();
    void setTextureCoords(const CCRect& rect);
    void updateBlendFunc();

    CCTexture2D* m_pobTexture = nullptr;
    CCSpriteBatchNode* m_pobBatchNode = nullptr;
    unsigned int m_uAtlasIndex = 0;
    bool m_bDirty = false;

    ccBlendFunc m_sBlendFunc = {CC_BLEND_SRC, CC_BLEND_DST};
    CCRect m_obRect;
    bool m_bRectRotated = false;
    CCPoint m_obOffsetPosition;
    CCPoint m_obUnflippedOffsetPositionFromCenter;
    ccV3F_C4B_T2F_Quad m_sQuad;
    bool m_bOpacityModifyRGB = false;
    bool m_bFlipX = false;
    bool m_bFlipY = false;
};

NS_CC_END
