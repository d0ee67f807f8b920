/*
 * Turns a texture, a rectangle of it, flips and colour into one quad of vertices, texture
 * coordinates and colours. The creators funnel into the three-argument initWithTexture, and later
 * changes of rect, frame or flip go through the three-argument setTextureRect, which rebuilds the
 * geometry from the stored state. Colour and opacity changes go through updateColor. A sprite on
 * its own draws its quad; one in a batch node only keeps it up to date, and the batch node draws
 * it using the batch's texture.
 */
#include "sprite_nodes/CCSprite.h"

#include <utility>

#include "CCDirector.h"
#include "CCRenderer.h"
#include "platform/CCImage.h"
#include "sprite_nodes/CCAnimation.h"
#include "sprite_nodes/CCAnimationCache.h"
#include "sprite_nodes/CCSpriteBatchNode.h"
#include "sprite_nodes/CCSpriteFrame.h"
#include "sprite_nodes/CCSpriteFrameCache.h"
#include "textures/CCTexture2D.h"
#include "textures/CCTextureCache.h"

NS_CC_BEGIN

const char* CCSprite::kWhiteTextureKey = "/cc_2x2_white_image";

namespace {
// Shared by the creators: a sprite whose init fails is deleted and null returned, while a good one
// comes back autoreleased.
template <class Init>
CCSprite* make(Init init) {
    auto* sprite = new CCSprite();
    if (init(sprite)) {
        sprite->autorelease();
        return sprite;
    }
    delete sprite;
    return nullptr;
}

// Built once and then found in the texture cache under its key. The 2 x 2 picture has four bytes a
// pixel, 16 in all, each 255, which makes it opaque white.
CCTexture2D* whiteTexture() {
    CCTextureCache* cache = CCTextureCache::sharedTextureCache();
    if (CCTexture2D* t = cache->textureForKey(CCSprite::kWhiteTextureKey)) return t;
    CCImage image;
    unsigned char white[2 * 2 * 4];
    for (unsigned char& c : white) c = 255;
    image.initWithImageData(white, sizeof white, CCImage::kFmtRawData, 2, 2);
    return cache->addUIImage(&image, CCSprite::kWhiteTextureKey);
}
}  // namespace

CCSprite::CCSprite() {
    m_sQuad = {};
}

CCSprite::~CCSprite() {
    CC_SAFE_RELEASE(m_pobTexture);
}

CCSprite* CCSprite::create() {
    return make([](CCSprite* s) { return s->init(); });
}
CCSprite* CCSprite::create(const char* pszFileName) {
    return make([&](CCSprite* s) { return s->initWithFile(pszFileName); });
}
CCSprite* CCSprite::create(const char* pszFileName, const CCRect& rect) {
    return make([&](CCSprite* s) { return s->initWithFile(pszFileName, rect); });
}
CCSprite* CCSprite::createWithTexture(CCTexture2D* pTexture) {
    return make([&](CCSprite* s) { return s->initWithTexture(pTexture); });
}
CCSprite* CCSprite::createWithTexture(CCTexture2D* pTexture, const CCRect& rect) {
    return make([&](CCSprite* s) { return s->initWithTexture(pTexture, rect); });
}
CCSprite* CCSprite::createWithSpriteFrame(CCSpriteFrame* pSpriteFrame) {
    return make([&](CCSprite* s) { return s->initWithSpriteFrame(pSpriteFrame); });
}
CCSprite* CCSprite::createWithSpriteFrameName(const char* pszSpriteFrameName) {
    return make([&](CCSprite* s) { return s->initWithSpriteFrameName(pszSpriteFrameName); });
}

// Gives an empty rectangle over the white texture; it has no area until a rect or frame is set.
bool CCSprite::init() {
    return initWithTexture(nullptr, CCRectZero);
}

// Null fails here because the size comes from the texture, whereas the overloads with a rect
// accept null and show white.
bool CCSprite::initWithTexture(CCTexture2D* pTexture) {
    if (!pTexture) return false;
    CCRect rect(0, 0, pTexture->getContentSize().width, pTexture->getContentSize().height);
    return initWithTexture(pTexture, rect);
}

bool CCSprite::initWithTexture(CCTexture2D* pTexture, const CCRect& rect) {
    return initWithTexture(pTexture, rect, false);
}

bool CCSprite::initWithTexture(CCTexture2D* pTexture, const CCRect& rect, bool rotated) {
    if (!CCNodeRGBA::init()) return false;
    // Cleared before setTexture, which would refuse a texture other than that of a batch node
    // still recorded here.
    m_pobBatchNode = nullptr;
    m_bOpacityModifyRGB = true;
    m_sBlendFunc = {CC_BLEND_SRC, CC_BLEND_DST};
    m_bFlipX = m_bFlipY = false;
    setAnchorPoint(CCPoint(0.5f, 0.5f));
    m_obOffsetPosition = CCPointZero;
    m_obUnflippedOffsetPositionFromCenter = CCPointZero;
    m_sQuad = {};
    ccColor4B white = {255, 255, 255, 255};
    m_sQuad.bl.colors = m_sQuad.br.colors = m_sQuad.tl.colors = m_sQuad.tr.colors = white;
    // The texture comes before the rect, because texture coordinates are fractions of the
    // texture's size.
    setTexture(pTexture);
    setTextureRect(rect, rotated, rect.size);
    setBatchNode(nullptr);
    return true;
}

bool CCSprite::initWithSpriteFrame(CCSpriteFrame* pSpriteFrame) {
    if (!pSpriteFrame) return false;
    if (!initWithTexture(pSpriteFrame->getTexture(), pSpriteFrame->getRect())) return false;
    // The init above only set up a plain rect; this adds the frame's offset, rotation and
    // untrimmed size.
    setDisplayFrame(pSpriteFrame);
    return true;
}

// An unknown name gives a null frame, which initWithSpriteFrame turns into a failure.
bool CCSprite::initWithSpriteFrameName(const char* pszSpriteFrameName) {
    if (!pszSpriteFrameName) return false;
    return initWithSpriteFrame(
        CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(pszSpriteFrameName));
}

bool CCSprite::initWithFile(const char* pszFilename) {
    CCTexture2D* texture = CCTextureCache::sharedTextureCache()->addImage(pszFilename);
    return texture && initWithTexture(texture);
}

bool CCSprite::initWithFile(const char* pszFilename, const CCRect& rect) {
    CCTexture2D* texture = CCTextureCache::sharedTextureCache()->addImage(pszFilename);
    return texture && initWithTexture(texture, rect);
}

// In a batch the texture cannot change: a different one, null included, is refused, and the
// batch's own changes nothing. Outside a batch a new texture also resets the blend function, so a
// custom one must be set afterwards.
void CCSprite::setTexture(CCTexture2D* texture) {
    if (m_pobBatchNode && texture != m_pobBatchNode->getTexture()) {
        CCLog("CCSprite: a batched sprite must use its batch node's texture");
        return;
    }
    if (!texture) texture = whiteTexture();
    if (!m_pobBatchNode && m_pobTexture != texture) {
        CC_SAFE_RETAIN(texture);
        CC_SAFE_RELEASE(m_pobTexture);
        m_pobTexture = texture;
        updateBlendFunc();
    }
}

void CCSprite::updateBlendFunc() {
    // Premultiplied pictures blend with (ONE, ONE_MINUS_SRC_ALPHA); the others with SRC_ALPHA.
    if (!m_pobTexture || !m_pobTexture->hasPremultipliedAlpha()) {
        m_sBlendFunc = {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};
        setOpacityModifyRGB(false);
    } else {
        m_sBlendFunc = {CC_BLEND_SRC, CC_BLEND_DST};
        setOpacityModifyRGB(true);
    }
}

void CCSprite::setTextureRect(const CCRect& rect) {
    setTextureRect(rect, false, rect.size);
}

// Places the trimmed rect inside the untrimmed size. A 40 x 30 rect in a 50 x 50 size with offset
// (2, -3) starts at (2 + 5, -3 + 10) = (7, 7) and ends at (47, 37). Flipped in x, the offset
// becomes -2, so it spans 3 to 43 across.
void CCSprite::setTextureRect(const CCRect& rect, bool rotated, const CCSize& untrimmedSize) {
    // Stored first because setTextureCoords reads the member to choose its layout.
    m_bRectRotated = rotated;
    setContentSize(untrimmedSize);
    setVertexRect(rect);
    setTextureCoords(rect);

    // The frame's offset is measured from the centre, so a flip only changes its sign. The stored
    // value stays unflipped, which lets flips be undone without drift.
    CCPoint relativeOffset = m_obUnflippedOffsetPositionFromCenter;
    if (m_bFlipX) relativeOffset.x = -relativeOffset.x;
    if (m_bFlipY) relativeOffset.y = -relativeOffset.y;
    // Turns the centre-based offset into the rect's bottom-left corner by adding half the trimmed
    // margin.
    m_obOffsetPosition.x = relativeOffset.x + (m_obContentSize.width - m_obRect.size.width) / 2;
    m_obOffsetPosition.y = relativeOffset.y + (m_obContentSize.height - m_obRect.size.height) / 2;

    float x1 = m_obOffsetPosition.x, y1 = m_obOffsetPosition.y;
    float x2 = x1 + m_obRect.size.width, y2 = y1 + m_obRect.size.height;
    m_sQuad.bl.vertices = vertex3(x1, y1, 0);
    m_sQuad.br.vertices = vertex3(x2, y1, 0);
    m_sQuad.tl.vertices = vertex3(x1, y2, 0);
    m_sQuad.tr.vertices = vertex3(x2, y2, 0);
    if (m_pobBatchNode) m_bDirty = true;
}

// A batched sprite measures against the batch's texture. With no texture or a zero size the old
// coordinates stay, which avoids dividing by zero.
void CCSprite::setTextureCoords(const CCRect& rect) {
    CCTexture2D* tex = m_pobBatchNode ? m_pobBatchNode->getTexture() : m_pobTexture;
    if (!tex || tex->getPixelsWide() == 0 || tex->getPixelsHigh() == 0) return;
    float w = float(tex->getPixelsWide()), h = float(tex->getPixelsHigh());
    float left, right, top, bottom;
    if (m_bRectRotated) {
        // Stored turned clockwise: the rect's width runs down the sheet.
        left = rect.origin.x / w;
        // Width and height change places on the sheet. For a 40 x 30 rect at (10, 20) in a 100 x
        // 100 texture, left to right is 0.1 to 0.4 and top to bottom 0.2 to 0.6, so the sprite's
        // bottom edge runs from (0.1, 0.2) to (0.1, 0.6).
        right = (rect.origin.x + rect.size.height) / w;
        top = rect.origin.y / h;
        bottom = (rect.origin.y + rect.size.width) / h;
        // The sprite's x axis runs along the sheet's y axis here, so a horizontal flip swaps top
        // and bottom.
        if (m_bFlipX) std::swap(top, bottom);
        if (m_bFlipY) std::swap(left, right);
        m_sQuad.bl.texCoords = tex2(left, top);
        m_sQuad.br.texCoords = tex2(left, bottom);
        m_sQuad.tl.texCoords = tex2(right, top);
        m_sQuad.tr.texCoords = tex2(right, bottom);
    } else {
        left = rect.origin.x / w;
        right = (rect.origin.x + rect.size.width) / w;
        top = rect.origin.y / h;
        bottom = (rect.origin.y + rect.size.height) / h;
        if (m_bFlipX) std::swap(left, right);
        if (m_bFlipY) std::swap(top, bottom);
        // Texture rows count downwards while the sprite's y grows upwards, so the bottom corners
        // take the larger coordinate.
        m_sQuad.bl.texCoords = tex2(left, bottom);
        m_sQuad.br.texCoords = tex2(right, bottom);
        m_sQuad.tl.texCoords = tex2(left, top);
        m_sQuad.tr.texCoords = tex2(right, top);
    }
}

// The offset must be stored before setTextureRect, which computes the vertices from it.
void CCSprite::setDisplayFrame(CCSpriteFrame* pNewFrame) {
    if (!pNewFrame) return;
    m_obUnflippedOffsetPositionFromCenter = pNewFrame->getOffset();
    CCTexture2D* newTexture = pNewFrame->getTexture();
    if (newTexture != m_pobTexture) setTexture(newTexture);
    m_bRectRotated = pNewFrame->isRotated();
    setTextureRect(pNewFrame->getRect(), m_bRectRotated, pNewFrame->getOriginalSize());
}

// Rotation and untrimmed size play no part in the comparison.
bool CCSprite::isFrameDisplayed(CCSpriteFrame* pFrame) {
    // Headless every texture's GL name is 0, so textures compare as objects.
    return pFrame && pFrame->getRect().equals(m_obRect) && pFrame->getTexture() == m_pobTexture &&
           pFrame->getOffset().equals(m_obUnflippedOffsetPositionFromCenter);
}

// The content size is passed as the untrimmed size, so handing the frame back to setDisplayFrame
// restores the same trimming.
CCSpriteFrame* CCSprite::displayFrame() {
    return CCSpriteFrame::createWithTexture(m_pobTexture, m_obRect, m_bRectRotated,
                                            m_obUnflippedOffsetPositionFromCenter, m_obContentSize);
}

// Valid indices run from 0 to the frame count minus one; an unknown name or another index is
// logged and the picture stays as it was.
void CCSprite::setDisplayFrameWithAnimationName(const char* animationName, int frameIndex) {
    CCAnimation* a = CCAnimationCache::sharedAnimationCache()->animationByName(animationName);
    if (!a || frameIndex < 0 || unsigned(frameIndex) >= a->getFrames()->count()) {
        CCLog("CCSprite: no frame %d in animation '%s'", frameIndex, animationName ? animationName : "");
        return;
    }
    auto* frame = static_cast<CCAnimationFrame*>(a->getFrames()->objectAtIndex(unsigned(frameIndex)));
    setDisplayFrame(frame->getSpriteFrame());
}

void CCSprite::setFlipX(bool bFlipX) {
    if (m_bFlipX == bFlipX) return;
    m_bFlipX = bFlipX;
    // A flip alters both the texture coordinates and the trimmed offset, so the whole quad is
    // rebuilt from the stored rect.
    setTextureRect(m_obRect, m_bRectRotated, m_obContentSize);
}

void CCSprite::setFlipY(bool bFlipY) {
    if (m_bFlipY == bFlipY) return;
    m_bFlipY = bFlipY;
    setTextureRect(m_obRect, m_bRectRotated, m_obContentSize);
}

// Works from the displayed values, which include what the parents pass down. When opacity scales
// the colour, (200, 100, 50) at opacity 128 becomes (100, 50, 25) with alpha 128; the products are
// computed as int, so they do not overflow a byte.
void CCSprite::updateColor() {
    ccColor4B c = {_displayedColor.r, _displayedColor.g, _displayedColor.b, _displayedOpacity};
    if (m_bOpacityModifyRGB) {
        c.r = GLubyte(c.r * _displayedOpacity / 255);
        c.g = GLubyte(c.g * _displayedOpacity / 255);
        c.b = GLubyte(c.b * _displayedOpacity / 255);
    }
    m_sQuad.bl.colors = m_sQuad.br.colors = m_sQuad.tl.colors = m_sQuad.tr.colors = c;
    if (m_pobBatchNode) m_bDirty = true;
}

// The base class must run first here and in the three overrides below, since updateColor reads the
// displayed values it sets.
void CCSprite::setColor(const ccColor3B& color3) {
    CCNodeRGBA::setColor(color3);
    updateColor();
}

void CCSprite::updateDisplayedColor(const ccColor3B& parentColor) {
    CCNodeRGBA::updateDisplayedColor(parentColor);
    updateColor();
}

void CCSprite::setOpacity(GLubyte opacity) {
    CCNodeRGBA::setOpacity(opacity);
    updateColor();
}

void CCSprite::updateDisplayedOpacity(GLubyte parentOpacity) {
    CCNodeRGBA::updateDisplayedOpacity(parentOpacity);
    updateColor();
}

void CCSprite::setOpacityModifyRGB(bool modify) {
    if (m_bOpacityModifyRGB == modify) return;
    m_bOpacityModifyRGB = modify;
    updateColor();
}

// The batch node is not retained. Leaving a batch resets the index and the dirty flag; joining one
// recomputes the texture coordinates against the batch's texture.
void CCSprite::setBatchNode(CCSpriteBatchNode* pobSpriteBatchNode) {
    m_pobBatchNode = pobSpriteBatchNode;
    if (!m_pobBatchNode) {
        m_uAtlasIndex = 0;
        m_bDirty = false;
    } else {
        m_bDirty = true;
        setTextureCoords(m_obRect);
    }
}

// Only clears the flag: the batch node works out the transformed vertices itself on every draw.
void CCSprite::updateTransform() {
    m_bDirty = false;
}

void CCSprite::addChild(CCNode* pChild, int zOrder, int tag) {
    if (!pChild) return;
    if (m_pobBatchNode) {
        auto* sprite = dynamic_cast<CCSprite*>(pChild);
        if (!sprite || sprite->getTexture() != m_pobBatchNode->getTexture()) {
            CCLog("CCSprite: children of a batched sprite must be sprites of the batch's texture");
            return;
        }
        // Also marks the child's own sprite descendants as batched, so a whole subtree can be
        // attached at once.
        m_pobBatchNode->appendChild(sprite);
    }
    CCNodeRGBA::addChild(pChild, zOrder, tag);
}

void CCSprite::draw() {
    // A batched sprite is drawn by its batch node.
    if (m_pobBatchNode) return;
    if (CCRenderer* renderer = CCDirector::sharedDirector()->getRenderer())
        renderer->drawQuads(m_pobTexture, m_sBlendFunc, &m_sQuad, 1);
}

NS_CC_END
