/*
 * Draws an image as a three by three grid, so that it can be resized while its corners keep their
 * size. The initialisers find a texture, wrap it in a batch node and pass it to
 * updateWithBatchNode, which cuts the rectangle at the cap insets and builds nine sprites under
 * that batch. setContentSize then leads to updatePositions, which places the pieces and scales
 * only the middle column and row. Changing the insets or the frame rebuilds the pieces. A sprite
 * made without an image is valid and simply has no pieces.
 */
#include "GUI/CCControlExtension/CCScale9Sprite.h"

#include <algorithm>
#include "support/ccCreate.h"
#include "textures/CCPlaceholderImage.h"

NS_CC_EXT_BEGIN

namespace {
// Nine pieces, drawn from one batch of the image's texture.
constexpr unsigned int kPieceCapacity = 9;

// An all-zero rectangle stands for one that was not given: the whole texture for an image
// rectangle, thirds for the insets.
bool isZeroRect(const CCRect& r) {
    return r.origin.x == 0 && r.origin.y == 0 && r.size.width == 0 && r.size.height == 0;
}

// A piece's rectangle, given in the image's own top-left space, in the texture. A frame packed
// rotated lies turned a quarter clockwise: its left edge runs along the top of its region.
CCRect textureRectOf(const CCRect& frame, bool rotated, float px, float py, float pw, float ph) {
    if (!rotated) return CCRectMake(frame.origin.x + px, frame.origin.y + py, pw, ph);
    return CCRectMake(frame.origin.x + frame.size.height - py - ph, frame.origin.y + px, pw, ph);
}
}  // namespace

CCScale9Sprite::CCScale9Sprite()
    : m_bSpritesGenerated(false),
      m_bSpriteFrameRotated(false),
      m_positionsAreDirty(false),
      m_scale9Image(nullptr),
      m_pieces{},
      m_bIsOpacityModifyRGB(false),
      m_insetLeft(0),
      m_insetTop(0),
      m_insetRight(0),
      m_insetBottom(0) {}

// The pieces and the batch node hold references of their own here, besides those of their parents.
CCScale9Sprite::~CCScale9Sprite() {
    for (CCSprite*& piece : m_pieces) CC_SAFE_RELEASE_NULL(piece);
    CC_SAFE_RELEASE(m_scale9Image);
}

bool CCScale9Sprite::init() {
    return initWithBatchNode(nullptr, CCRectZero, CCRectZero);
}

bool CCScale9Sprite::initWithBatchNode(CCSpriteBatchNode* batchnode, CCRect rect, CCRect capInsets) {
    return initWithBatchNode(batchnode, rect, false, capInsets);
}

// A null batch gives an empty sprite and counts as success, but a batch without a texture fails.
bool CCScale9Sprite::initWithBatchNode(CCSpriteBatchNode* batchnode, CCRect rect, bool rotated,
                                       CCRect capInsets) {
    if (!CCNodeRGBA::init()) return false;
    if (batchnode && !updateWithBatchNode(batchnode, rect, rotated, capInsets)) return false;
    setAnchorPoint(ccp(0.5f, 0.5f));
    return true;
}

// Rebuilds everything that depends on the image. The rectangles are taken by value, so
// setCapInsets can pass in the members that are overwritten here. On failure nothing has been
// changed yet.
bool CCScale9Sprite::updateWithBatchNode(CCSpriteBatchNode* batchnode, CCRect rect, bool rotated,
                                         CCRect capInsets) {
    if (!batchnode || !batchnode->getTexture()) return false;
    // New pieces start white and opaque, so the present look is saved here and put back at the
    // end.
    GLubyte opacity = getOpacity();
    ccColor3B color = getColor();

    for (CCSprite*& piece : m_pieces) {
        if (piece) piece->removeFromParentAndCleanup(true);
        CC_SAFE_RELEASE_NULL(piece);
    }
    // setCapInsets passes the batch already in use, which then stays in place and only gets new
    // children.
    if (m_scale9Image != batchnode) {
        if (m_scale9Image) m_scale9Image->removeFromParentAndCleanup(true);
        CC_SAFE_RETAIN(batchnode);
        CC_SAFE_RELEASE(m_scale9Image);
        m_scale9Image = batchnode;
        addChild(m_scale9Image);
    }
    m_scale9Image->removeAllChildrenWithCleanup(true);

    m_capInsets = capInsets;
    if (isZeroRect(rect)) {
        CCSize textureSize = m_scale9Image->getTexture()->getContentSize();
        rect = CCRectMake(0, 0, textureSize.width, textureSize.height);
    }
    m_spriteRect = rect;
    m_bSpriteFrameRotated = rotated;
    m_originalSize = rect.size;
    // The preferred size starts again at the size of the image rectangle, and so does the content
    // size below.
    m_preferredSize = m_originalSize;
    m_capInsetsInternal = capInsets;

    const float w = rect.size.width;
    const float h = rect.size.height;
    if (isZeroRect(m_capInsetsInternal)) m_capInsetsInternal = CCRectMake(w / 3, h / 3, w / 3, h / 3);
    // Columns and rows of the image, left to right and top to bottom in its own space.
    const float left = m_capInsetsInternal.origin.x;
    const float centreW = m_capInsetsInternal.size.width;
    const float top = m_capInsetsInternal.origin.y;
    const float centreH = m_capInsetsInternal.size.height;
    // With insets (10, 12, 40, 20) in a 64 by 48 image the columns start at 0, 10 and 50 and are
    // 10, 40 and 14 wide; the rows from the bottom up start at 32, 12 and 0 and are 16, 20 and 12
    // high. Insets reaching past the far edge leave a last column or bottom row of zero size,
    // never a negative one.
    const float xs[3] = {0, left, left + centreW};
    const float ws[3] = {left, centreW, std::max(0.0f, w - left - centreW)};
    // Listed from the bottom up because node coordinates grow upwards while image coordinates grow
    // downwards. Row 0 is thus the bottom row, as updatePositions expects.
    const float ys[3] = {top + centreH, top, 0};  // bottom, centre, top rows
    const float hs[3] = {std::max(0.0f, h - top - centreH), centreH, top};

    CCTexture2D* texture = m_scale9Image->getTexture();
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            CCRect pieceRect = textureRectOf(rect, rotated, xs[col], ys[row], ws[col], hs[row]);
            CCSprite* piece = new CCSprite();
            piece->initWithTexture(texture, pieceRect, rotated);
            // Anchored at the bottom left, so that a piece grows right and up from its position
            // when it is scaled.
            piece->setAnchorPoint(ccp(0, 0));
            m_scale9Image->addChild(piece, 0, row * 3 + col);
            // The reference from new is kept by the array; the batch node holds another as the
            // parent.
            m_pieces[row * 3 + col] = piece;
        }
    }
    // Must be set before setContentSize, since updatePositions returns early without it and the
    // pieces would stay unplaced.
    m_bSpritesGenerated = true;
    setContentSize(rect.size);
    if (opacity != 255) setOpacity(opacity);
    if (color.r != 255 || color.g != 255 || color.b != 255) setColor(color);
    return true;
}

void CCScale9Sprite::updatePositions() {
    m_positionsAreDirty = false;
    if (!m_bSpritesGenerated) return;
    const CCSize size = getContentSize();
    // Two opposite corners are enough: the bottom-left one gives the left width and bottom height,
    // the top-right one the right width and top height.
    const CCSize leftSize = m_pieces[kBottomLeft]->getContentSize();
    const CCSize rightSize = m_pieces[kTopRight]->getContentSize();
    const CCSize centre = m_pieces[kCentre]->getContentSize();

    // A size smaller than the corners squeezes the middle to nothing, never to a mirror image.
    const float stretchW = std::max(0.0f, size.width - leftSize.width - rightSize.width);
    const float stretchH = std::max(0.0f, size.height - leftSize.height - rightSize.height);
    // The 64 by 48 image with insets (10, 12, 40, 20), resized to 116 by 34, leaves 116 - 10 - 14
    // = 92 and 34 - 16 - 12 = 6 for the middle, so the scales are 92 / 40 = 2.3 and 6 / 20 = 0.3.
    // An empty centre gets scale 0 instead of a division by zero.
    const float scaleX = centre.width > 0 ? stretchW / centre.width : 0;
    const float scaleY = centre.height > 0 ? stretchH / centre.height : 0;

    // In that example the columns start at 0, 10 and 102 and the rows at 0, 16 and 22.
    const float xs[3] = {0, leftSize.width, leftSize.width + stretchW};
    const float ys[3] = {0, leftSize.height, leftSize.height + stretchH};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            CCSprite* piece = m_pieces[row * 3 + col];
            piece->setPosition(ccp(xs[col], ys[row]));
            piece->setScaleX(col == 1 ? scaleX : 1.0f);
            piece->setScaleY(row == 1 ? scaleY : 1.0f);
        }
    }
}

// Every change of size passes through here, so the pieces follow at once.
void CCScale9Sprite::setContentSize(const CCSize& size) {
    CCNodeRGBA::setContentSize(size);
    updatePositions();
}

void CCScale9Sprite::visit() {
    // Pending positions have to be settled before the base class draws the children.
    if (m_positionsAreDirty) updatePositions();
    CCNodeRGBA::visit();
}

CCScale9Sprite* CCScale9Sprite::create() {
    CCScale9Sprite* s = new CCScale9Sprite();
    return ccAutoreleased(s, s->init());
}
CCScale9Sprite* CCScale9Sprite::create(const char* file, CCRect rect, CCRect capInsets) {
    CCScale9Sprite* s = new CCScale9Sprite();
    return ccAutoreleased(s, s->initWithFile(file, rect, capInsets));
}
CCScale9Sprite* CCScale9Sprite::create(const char* file, CCRect rect) {
    CCScale9Sprite* s = new CCScale9Sprite();
    return ccAutoreleased(s, s->initWithFile(file, rect));
}
// The order of the arguments chooses the meaning: a rectangle before the file holds the cap
// insets, one after it the part of the image to use. Swapping them still compiles.
CCScale9Sprite* CCScale9Sprite::create(CCRect capInsets, const char* file) {
    CCScale9Sprite* s = new CCScale9Sprite();
    return ccAutoreleased(s, s->initWithFile(capInsets, file));
}
CCScale9Sprite* CCScale9Sprite::create(const char* file) {
    CCScale9Sprite* s = new CCScale9Sprite();
    return ccAutoreleased(s, s->initWithFile(file));
}
CCScale9Sprite* CCScale9Sprite::createWithSpriteFrame(CCSpriteFrame* spriteFrame, CCRect capInsets) {
    CCScale9Sprite* s = new CCScale9Sprite();
    return ccAutoreleased(s, s->initWithSpriteFrame(spriteFrame, capInsets));
}
CCScale9Sprite* CCScale9Sprite::createWithSpriteFrame(CCSpriteFrame* spriteFrame) {
    CCScale9Sprite* s = new CCScale9Sprite();
    return ccAutoreleased(s, s->initWithSpriteFrame(spriteFrame));
}
CCScale9Sprite* CCScale9Sprite::createWithSpriteFrameName(const char* spriteFrameName, CCRect capInsets) {
    CCScale9Sprite* s = new CCScale9Sprite();
    return ccAutoreleased(s, s->initWithSpriteFrameName(spriteFrameName, capInsets));
}
CCScale9Sprite* CCScale9Sprite::createWithSpriteFrameName(const char* spriteFrameName) {
    CCScale9Sprite* s = new CCScale9Sprite();
    return ccAutoreleased(s, s->initWithSpriteFrameName(spriteFrameName));
}

bool CCScale9Sprite::initWithFile(const char* file, CCRect rect, CCRect capInsets) {
    if (!file) return false;
    CCSpriteBatchNode* batch = CCSpriteBatchNode::create(file, kPieceCapacity);
    if (!batch) return false;
    // A missing picture smaller than the slices it is cut into would have its outline stretched
    // over the whole box: it stands in at the size the rectangle (or, without one, the insets with
    // margins as wide on the far sides) asks for.
    CCTexture2D* texture = batch->getTexture();
    if (texture && CCTextureCache::isPlaceholder(texture)) {
        const CCSize own = texture->getContentSize();
        // Insets (10, 12, 40, 20) without a rectangle ask for 50 + 10 = 60 by 32 + 12 = 44. A
        // rectangle (5, 5, 64, 48) asks for 69 by 53, as it must lie inside the texture together
        // with its offset.
        const CCSize wanted = isZeroRect(rect) ? CCSize(capInsets.getMaxX() + capInsets.getMinX(),
                                                        capInsets.getMaxY() + capInsets.getMinY())
                                               : CCSize(rect.getMaxX(), rect.getMaxY());
        if (wanted.width > own.width || wanted.height > own.height) {
            const CCSize size(std::max(own.width, wanted.width), std::max(own.height, wanted.height));
            if (CCTexture2D* sized = CCPlaceholderImage::texture(file, size))
                if (CCSpriteBatchNode* fitted = CCSpriteBatchNode::createWithTexture(sized, kPieceCapacity))
                    batch = fitted;
        }
    }
    return initWithBatchNode(batch, rect, capInsets);
}
bool CCScale9Sprite::initWithFile(const char* file, CCRect rect) {
    return initWithFile(file, rect, CCRectZero);
}
bool CCScale9Sprite::initWithFile(CCRect capInsets, const char* file) {
    return initWithFile(file, CCRectZero, capInsets);
}
bool CCScale9Sprite::initWithFile(const char* file) {
    return initWithFile(file, CCRectZero);
}

// The frame's rotation goes along with its rectangle; without it the pieces of a rotated frame
// would be cut from the wrong places.
bool CCScale9Sprite::initWithSpriteFrame(CCSpriteFrame* spriteFrame, CCRect capInsets) {
    if (!spriteFrame || !spriteFrame->getTexture()) return false;
    CCSpriteBatchNode* batch =
        CCSpriteBatchNode::createWithTexture(spriteFrame->getTexture(), kPieceCapacity);
    return batch && initWithBatchNode(batch, spriteFrame->getRect(), spriteFrame->isRotated(), capInsets);
}
bool CCScale9Sprite::initWithSpriteFrame(CCSpriteFrame* spriteFrame) {
    return initWithSpriteFrame(spriteFrame, CCRectZero);
}

bool CCScale9Sprite::initWithSpriteFrameName(const char* spriteFrameName, CCRect capInsets) {
    if (!spriteFrameName) return false;
    CCSpriteFrame* frame = CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(spriteFrameName);
    return initWithSpriteFrame(frame, capInsets);
}
bool CCScale9Sprite::initWithSpriteFrameName(const char* spriteFrameName) {
    return initWithSpriteFrameName(spriteFrameName, CCRectZero);
}

// Takes over the texture, rectangle and rotation, but not the present size, colour or opacity.
// Returns null when this sprite has no image.
CCScale9Sprite* CCScale9Sprite::resizableSpriteWithCapInsets(CCRect capInsets) {
    if (!m_scale9Image) return nullptr;
    // A batch of its own: the pieces of two sprites must not share one.
    CCSpriteBatchNode* batch =
        CCSpriteBatchNode::createWithTexture(m_scale9Image->getTexture(), kPieceCapacity);
    if (!batch) return nullptr;
    CCScale9Sprite* s = new CCScale9Sprite();
    return ccAutoreleased(s, s->initWithBatchNode(batch, m_spriteRect, m_bSpriteFrameRotated, capInsets));
}

// The sprite takes the size of the new frame and is cut into thirds, so a caller that wants
// another size or other insets sets them afterwards.
void CCScale9Sprite::setSpriteFrame(CCSpriteFrame* spriteFrame) {
    if (!spriteFrame || !spriteFrame->getTexture()) return;
    CCSpriteBatchNode* batch =
        CCSpriteBatchNode::createWithTexture(spriteFrame->getTexture(), kPieceCapacity);
    updateWithBatchNode(batch, spriteFrame->getRect(), spriteFrame->isRotated(), CCRectZero);
    // These belonged to the former image; left in place, the next single inset setter would
    // combine them with the new one.
    m_insetLeft = m_insetTop = m_insetRight = m_insetBottom = 0;
}

void CCScale9Sprite::setPreferredSize(CCSize preferredSize) {
    setContentSize(preferredSize);
    m_preferredSize = preferredSize;
}

// The insets are in the image's own top-left space. The rebuild resets the content size to the
// image rectangle, so the present size is saved and restored around it.
void CCScale9Sprite::setCapInsets(CCRect capInsets) {
    if (!m_scale9Image) return;
    CCSize contentSize = getContentSize();
    updateWithBatchNode(m_scale9Image, m_spriteRect, m_bSpriteFrameRotated, capInsets);
    setContentSize(contentSize);
}

// Turns four edge distances into the rectangle that setCapInsets takes. In a 64 by 48 image left
// 10, top 12, right 14 and bottom 16 give (10, 12, 40, 20). With all four at zero the rectangle
// stays empty and the image is cut into thirds.
void CCScale9Sprite::updateCapInset() {
    CCRect insets;
    if (m_insetLeft != 0 || m_insetTop != 0 || m_insetRight != 0 || m_insetBottom != 0) {
        insets = CCRectMake(m_insetLeft, m_insetTop, m_spriteRect.size.width - m_insetLeft - m_insetRight,
                            m_spriteRect.size.height - m_insetTop - m_insetBottom);
    }
    setCapInsets(insets);
}

// Each of the four setters rebuilds the pieces at once, using the other three distances as they
// stand.
void CCScale9Sprite::setInsetLeft(float value) {
    m_insetLeft = value;
    updateCapInset();
}
void CCScale9Sprite::setInsetTop(float value) {
    m_insetTop = value;
    updateCapInset();
}
void CCScale9Sprite::setInsetRight(float value) {
    m_insetRight = value;
    updateCapInset();
}
void CCScale9Sprite::setInsetBottom(float value) {
    m_insetBottom = value;
    updateCapInset();
}

void CCScale9Sprite::setOpacityModifyRGB(bool bValue) {
    m_bIsOpacityModifyRGB = bValue;
    forEachPiece([&](CCSprite* piece) { piece->setOpacityModifyRGB(bValue); });
}

// The pieces are children of the batch node, not of this node, so opacity and colour are handed to
// them one by one.
void CCScale9Sprite::setOpacity(GLubyte opacity) {
    CCNodeRGBA::setOpacity(opacity);
    forEachPiece([&](CCSprite* piece) { piece->setOpacity(opacity); });
}

void CCScale9Sprite::setColor(const ccColor3B& color) {
    CCNodeRGBA::setColor(color);
    forEachPiece([&](CCSprite* piece) { piece->setColor(color); });
}

// The pieces already hold this sprite's own opacity, so they receive the parent's value and
// combine the two themselves: 128 under a parent at 128 shows as 64. The colour below follows the
// same path.
void CCScale9Sprite::updateDisplayedOpacity(GLubyte parentOpacity) {
    CCNodeRGBA::updateDisplayedOpacity(parentOpacity);
    forEachPiece([&](CCSprite* piece) { piece->updateDisplayedOpacity(parentOpacity); });
}

void CCScale9Sprite::updateDisplayedColor(const ccColor3B& parentColor) {
    CCNodeRGBA::updateDisplayedColor(parentColor);
    forEachPiece([&](CCSprite* piece) { piece->updateDisplayedColor(parentColor); });
}

NS_CC_EXT_END
